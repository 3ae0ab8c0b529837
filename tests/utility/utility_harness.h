// UTILITY on scripted devices in a directory of a test: keys are pressed,
// the program runs until it waits for the next key, hands over or ends, and
// the test looks at the screen and the files. Also small catalogs written
// as KARDO writes them, and Perl's XBase reader for the index files.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "console/clock.h"
#include "console/files.h"
#include "console/hand_over.h"
#include "console/numbers.h"
#include "console/scripted_terminal.h"
#include "catalog/catalog_records.h"
#include "catalog/header_file.h"
#include "catalog/ndx/ndx_test_support.h"
#include "catalog/record_fields.h"
#include "catalog/settings_file.h"
#include "support/driven_terminal.h"
#include "support/kardo_harness.h"
#include "support/screen_text.h"
#include "support/temp_dir.h"
#include "utility/utility_program.h"

namespace utility_test {

using testing_support::TempDir;

// Record files whose reads fail with a chosen code from a chosen record of
// a chosen file on: a disk that gives out in the middle of a run, however
// many records each call to the system asks for.
class FailingReadFileSystem : public testing_support::ForwardingFileSystem {
 public:
  explicit FailingReadFileSystem(const std::string& base) : ForwardingFileSystem(console::FileNaming{base, {}}) {}

  void FailReadsFrom(std::string name, std::uint32_t first_failing_record, int code) {
    name_ = std::move(name);
    first_failing_record_ = first_failing_record;
    code_ = code;
  }

  std::unique_ptr<console::RecordFile> OpenRecords(std::string_view name, std::size_t length) override {
    auto file = ForwardingFileSystem::OpenRecords(name, length);
    if (catalog::TrimRight(name) != name_) return file;
    return std::make_unique<FailingRecords>(std::move(file), *this);
  }

 private:
  // Reads record by record (RecordFile::ReadMany), so that a read of many
  // records brings those before the failing one and the next read fails.
  class FailingRecords : public testing_support::ForwardingRecordFile {
   public:
    FailingRecords(std::unique_ptr<console::RecordFile> real, FailingReadFileSystem& owner)
        : ForwardingRecordFile(std::move(real)), owner_(owner) {}
    std::string Read(std::uint32_t n) override {
      if (n >= owner_.first_failing_record_) throw console::DeviceError(owner_.code_);
      return inner_->Read(n);
    }

   private:
    FailingReadFileSystem& owner_;
  };

  std::string name_;
  std::uint32_t first_failing_record_ = 0;
  int code_ = 0;
};

// UTILITY run on the files of `directory` through any file system, driven
// by keys on its own thread as KARDO is in its tests.
class UtilityRun {
 public:
  explicit UtilityRun(console::FileSystem& files) : files_(files) {}
  UtilityRun(const UtilityRun&) = delete;
  UtilityRun& operator=(const UtilityRun&) = delete;
  ~UtilityRun() { terminal.Stop(); }

  // Starts the program anew (one still running is stopped first) and
  // presses the keys of `script`.
  void Run(const std::string& script) {
    terminal.Start([this] {
      program = std::make_unique<utility::UtilityProgram>(utility::Devices{terminal, files_, clock, hand_over});
      program->Run();
    });
    Press(script);
  }
  // The person goes on pressing `keys` wherever the program waits.
  void Press(const std::string& keys) { ended = terminal.Press(keys) == testing_support::RunState::kEnded; }
  // The run ends where the program waits, as when its terminal closes,
  // and the program is gone with what it held.
  void End() {
    terminal.Stop();
    program.reset();
  }

  const console::Screen& screen() const { return program->utility().con.screen(); }
  std::string Row(int row) const { return testing_support::RowText(screen(), row); }
  std::string Text(int row, int col, int length) const { return testing_support::TextAt(screen(), row, col, length); }
  bool Shows(const std::string& text) const { return testing_support::ScreenShows(screen(), text); }
  const console::Cell& CellAt(int row, int col) const { return screen().CellAt(screen().visible_page(), row, col); }

  testing_support::DrivenTerminal terminal;
  console::FixedClock clock{console::DateTime{1989, 6, 15, 14, 3, 27}};
  console::RecordingHandOver hand_over;
  std::unique_ptr<utility::UtilityProgram> program;
  bool ended = false;  // the program ended by itself

 private:
  console::FileSystem& files_;
};

// A temporary directory with UTILITY on its real files.
class UtilityHarness : public UtilityRun {
 public:
  UtilityHarness() : UtilityRun(files), files(console::FileNaming{dir.str(), {}}) {}
  // The program goes before the files it runs on.
  ~UtilityHarness() { terminal.Stop(); }
  TempDir dir;
  console::PosixFileSystem files;
};

// One entry of a test catalog.
struct Entry {
  std::string description;
  std::string model;
  std::string id_mark;
  std::int16_t status = catalog::kStatusSaved;
};

inline std::string SettingsBytes(std::int16_t fore, std::int16_t back, const std::string& name, std::int16_t flag,
                                 std::int16_t marker) {
  catalog::SettingsRecord one, two;
  one.set_colours(fore, back);
  one.set_data_file_name(name);
  two.set_index_flag(flag);
  two.set_hand_off_marker(marker);
  return one.bytes + two.bytes;
}

// Writes a catalog as KARDO leaves it: settings naming `name` ("HOUSE.DAT"),
// the main records and the header with its level and count.
inline void WriteCatalog(const TempDir& dir, const std::string& name, const std::vector<Entry>& entries,
                         std::int16_t flag = 0, std::int16_t marker = 0, std::int64_t count = -1) {
  dir.Write("KARDO.BMS", SettingsBytes(7, 0, name, flag, marker));
  std::string main;
  for (const Entry& e : entries) {
    std::string record(catalog::main_record::kLength, '\0');
    namespace m = catalog::main_record;
    catalog::PutText(record, m::kDescription.offset, m::kDescription.width, e.description);
    catalog::PutText(record, m::kModel.offset, m::kModel.width, e.model);
    catalog::PutText(record, m::kIdMark.offset, m::kIdMark.width, e.id_mark);
    console::PutInt16(record, m::kStatus, e.status);
    main += record;
  }
  const std::string stem = name.substr(0, name.find('.'));
  dir.Write(name, main);
  console::PosixFileSystem files(console::FileNaming{dir.str(), {}});
  catalog::HeaderFile header(files, stem + ".INV");
  header.WriteLevel(1);
  header.WriteEntryCount(static_cast<catalog::EntryNumber>(count < 0 ? static_cast<std::int64_t>(entries.size()) : count));
}

// Copies a fixture catalog without its index files.
inline void CopyFixtureWithoutIndexes(const TempDir& dir, const std::string& fixture) {
  dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/" + fixture);
  for (const char* n : {"KARDOX01.NDX", "KARDOX02.NDX", "KARDOX03.NDX"}) std::remove((dir / n).c_str());
}

using Keys = std::vector<std::pair<std::string, std::uint32_t>>;

// The keys an index must hold, worked out from the main file on its own:
// each non-blank field of entries 1..count, sorted by key, equal keys in
// entry order.
inline Keys ExpectedKeys(const std::string& main_file, std::uint32_t count, catalog::FieldPlace field) {
  Keys keys;
  for (std::uint32_t n = 1; n <= count; ++n) {
    const std::size_t at = (n - 1) * catalog::main_record::kLength + field.offset;
    std::string text = at + field.width <= main_file.size() ? main_file.substr(at, field.width) : "";
    if (text.find_first_not_of(std::string(" \0", 2)) == std::string::npos) continue;
    keys.emplace_back(text, n);
  }
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return keys;
}

// Perl's XBase reader, shared with the tests of the index component.
using ndx_test::HavePerlReader;
using ndx_test::PerlDump;

inline const char* const kIndexNames[3] = {"KARDOX01.NDX", "KARDOX02.NDX", "KARDOX03.NDX"};
inline constexpr catalog::FieldPlace kIndexFields[3] = {catalog::main_record::kDescription, catalog::main_record::kModel,
                                                      catalog::main_record::kIdMark};

}  // namespace utility_test

namespace utility_test {
using testing_support::ScreenDump;
}  // namespace utility_test
