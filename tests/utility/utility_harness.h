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
#include "support/program_harness.h"
#include "support/screen_text.h"
#include "support/temp_dir.h"
#include "utility/utility_program.h"

namespace utility_test {

using testing_support::TempDir;

}  // namespace utility_test

namespace testing_support {

template <>
struct HarnessedProgram<utility::UtilityProgram> {
  // UTILITY prints nothing: the harness's printer stays unused.
  static std::unique_ptr<utility::UtilityProgram> Make(const console::Devices& devices) {
    return std::make_unique<utility::UtilityProgram>(
        utility::Devices{devices.terminal, devices.files, devices.clock, devices.hand_over});
  }
  static const console::Console& ConsoleOf(utility::UtilityProgram& program) { return program.utility().con; }
};

}  // namespace testing_support

namespace utility_test {

// UTILITY on the files of its own directory, or of another device.
using UtilityHarness = testing_support::ProgramHarness<utility::UtilityProgram>;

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
