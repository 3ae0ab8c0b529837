// KARDO's messages for index failures that only the file device can cause:
// an index file that cannot be opened, and one that refuses a write while
// an entry is saved.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "console/concat.h"
#include "console/device_error.h"
#include "support/kardo_harness.h"

namespace {

// How the index file of a run fails on the device: its opening, or every
// write into it.
enum class Failing { kOpening, kWriting };

// KARDO on a copy of the small fixture catalog, its index file `name`
// failing, run through the keys of `script`.
struct KardoRun : testing_support::KardoHarness {
  KardoRun(const std::string& name, Failing failing, const std::string& script) {
    dir.CopyFrom(BB_FIXTURES_DIR "/catalog-small");
    if (failing == Failing::kOpening) {
      files.FailOpening(name, console::error_code::kDiskMediaError, testing_support::FaultFileSystem::kEvery);
    } else {
      files.FailWrites(name, console::error_code::kDiskFull);
    }
    Run(script);
  }
};

TEST(IndexMessages, AnIndexFileTheDiskCannotOpenIsReported) {
  for (const char* name : {"KARDOX01.NDX", "KARDOX03.NDX"}) {
    SCOPED_TRACE(name);
    KardoRun run(name, Failing::kOpening, "");
    EXPECT_TRUE(run.Shows("CAN'T USE and/or FIND THE INDEXES"));
    EXPECT_TRUE(run.Shows("GO TO THE UTILITIES AND EITHER TURN ON"));
    EXPECT_EQ(run.Row(25).substr(0, 28), "Push any key to continue... ");
    // Indexing stays as configured: only a missing file switches it off.
    EXPECT_TRUE(run.program->kardo().state.catalog.index_in_use);
    // Past the message the catalog opens with the indexes before the
    // failing one open.
    KardoRun past(name, Failing::kOpening, "x");
    ASSERT_TRUE(past.Shows("Select a function:")) << testing_support::ScreenDump(past.screen());
    EXPECT_EQ(past.program->kardo().open_catalog().indexes().handle(1) != 0, std::string(name) != "KARDOX01.NDX");
  }
}

TEST(IndexMessages, AnIndexThatRefusesTheNewKeysIsReportedAfterTheSave) {
  KardoRun run("KARDOX02.NDX", Failing::kWriting,
               "1 ZEBRA Enter M1 Enter ID7 Enter SN Enter NT Enter 12.50 F5");
  EXPECT_EQ(run.Row(1).substr(0, 73), "7470 - INDEXING PROBLEM - ENTRY WAS SAVED IN INVENTORY, BUT NOT IN INDEX.");
  EXPECT_EQ(run.Row(3).substr(0, 25), "INDEXING ERROR CODE  134 ");
  EXPECT_EQ(run.Row(5).substr(0, 25), "Push any key for menu... ");
  EXPECT_EQ(run.Row(3).substr(0, 25),
            console::Concat({"INDEXING ERROR CODE  ", std::to_string(ndx::ResultNumber(ndx::kIoError)), " "}));
  // The entry itself is saved, and its description is in index 1.
  auto& indexes = run.program->kardo().open_catalog().indexes();
  std::string key = catalog::IndexKey("ZEBRA");
  catalog::EntryNumber entry;
  ASSERT_EQ(indexes.Step(1, key, entry, ndx::kStepFind), ndx::kDone);
  EXPECT_EQ(
      run.program->kardo().open_catalog().catalog().ReadMain(entry).substr(catalog::main_record::kDescription.offset, 5),
      "ZEBRA");
}

}  // namespace
