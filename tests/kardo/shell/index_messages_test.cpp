// KARDO's messages for index failures that only the file device can cause:
// an index file that cannot be opened, and one that refuses a write while
// an entry is saved.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "console/clock.h"
#include "console/concat.h"
#include "console/device_error.h"
#include "console/hand_over.h"
#include "console/scripted_terminal.h"
#include "kardo/program.h"
#include "support/capturing_printer.h"
#include "support/forwarding_files.h"
#include "support/screen_text.h"
#include "support/temp_dir.h"

namespace {

// The index file named `name` fails on the device: its opening, or every
// write into it.
class FailingIndexFile : public testing_support::ForwardingFileSystem {
 public:
  enum class Failing { kOpening, kWriting };
  FailingIndexFile(console::FileNaming naming, std::string name, Failing failing)
      : ForwardingFileSystem(std::move(naming)), name_(std::move(name)), failing_(failing) {}

  std::unique_ptr<console::RandomAccessFile> OpenPath(const std::string& path, console::OpenMode mode) override {
    const bool named = path.ends_with("/" + name_);
    if (named && failing_ == Failing::kOpening) throw console::DeviceError(console::error_code::kDiskMediaError);
    auto file = ForwardingFileSystem::OpenPath(path, mode);
    if (!named) return file;
    return std::make_unique<RefusingWrites>(std::move(file));
  }

 private:
  class RefusingWrites : public testing_support::ForwardingRandomAccessFile {
   public:
    using ForwardingRandomAccessFile::ForwardingRandomAccessFile;
    void WriteAt(std::uint64_t, std::span<const std::uint8_t>) override {
      throw console::DeviceError(console::error_code::kDiskFull);
    }
  };

  std::string name_;
  Failing failing_;
};

// KARDO on a copy of the small fixture catalog, its index file `name`
// failing, run through the keys of `script` until they are used up.
struct KardoRun {
  KardoRun(const std::string& name, FailingIndexFile::Failing failing, const std::string& script)
      : files(console::FileNaming{dir.str(), {}}, name, failing) {
    dir.CopyFrom(BB_FIXTURES_DIR "/catalog-small");
    terminal.Type(script);
    program = std::make_unique<kardo::KardoProgram>(kardo::Devices{terminal, files, printer, clock, hand_over});
    try {
      program->Run();
    } catch (const console::ScriptEnded&) {
    }
  }
  std::string Row(int row) const { return testing_support::RowText(program->kardo().con.screen(), row); }
  bool Shows(const std::string& text) const {
    return testing_support::ScreenShows(program->kardo().con.screen(), text);
  }

  testing_support::TempDir dir;
  console::ScriptedTerminal terminal;
  FailingIndexFile files;
  testing_support::CapturingPrinter printer;
  console::FixedClock clock{console::DateTime{1989, 6, 15, 14, 3, 27}};
  console::RecordingHandOver hand_over;
  std::unique_ptr<kardo::KardoProgram> program;
};

TEST(IndexMessages, AnIndexFileTheDiskCannotOpenIsReported) {
  for (const char* name : {"KARDOX01.NDX", "KARDOX03.NDX"}) {
    SCOPED_TRACE(name);
    KardoRun run(name, FailingIndexFile::Failing::kOpening, "");
    EXPECT_TRUE(run.Shows("CAN'T USE and/or FIND THE INDEXES"));
    EXPECT_TRUE(run.Shows("GO TO THE UTILITIES AND EITHER TURN ON"));
    EXPECT_EQ(run.Row(25).substr(0, 28), "Push any key to continue... ");
    // Indexing stays as configured: only a missing file switches it off.
    EXPECT_TRUE(run.program->kardo().state.catalog.index_in_use);
    EXPECT_EQ(run.program->kardo().indexes.handle(1) != 0, std::string(name) != "KARDOX01.NDX");
  }
}

TEST(IndexMessages, AnIndexThatRefusesTheNewKeysIsReportedAfterTheSave) {
  KardoRun run("KARDOX02.NDX", FailingIndexFile::Failing::kWriting,
               "1 ZEBRA Enter M1 Enter ID7 Enter SN Enter NT Enter 12.50 F5");
  EXPECT_EQ(run.Row(1).substr(0, 73), "7470 - INDEXING PROBLEM - ENTRY WAS SAVED IN INVENTORY, BUT NOT IN INDEX.");
  EXPECT_EQ(run.Row(3).substr(0, 25), "INDEXING ERROR CODE  134 ");
  EXPECT_EQ(run.Row(5).substr(0, 25), "Push any key for menu... ");
  EXPECT_EQ(run.Row(3).substr(0, 25), console::Concat({"INDEXING ERROR CODE  ", std::to_string(ndx::kIoError), " "}));
  // The entry itself is saved, and its description is in index 1.
  auto& indexes = run.program->kardo().indexes;
  std::string key = catalog::IndexKey("ZEBRA");
  catalog::EntryNumber entry = 0;
  ASSERT_EQ(indexes.Step(1, key, entry, ndx::kStepFind), ndx::kDone);
  EXPECT_EQ(run.program->kardo().catalog->ReadMain(entry).substr(catalog::main_record::kDescription.offset, 5),
            "ZEBRA");
}

}  // namespace
