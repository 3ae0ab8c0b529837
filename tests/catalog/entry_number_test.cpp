// Entry numbers held as reals (MBF on disk) become the catalog's whole
// numbers in one place; a number that names no record is refused alike by
// the index kit and the catalog's files.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "console/device_error.h"
#include "console/files.h"
#include "console/numbers.h"
#include "catalog/catalog.h"
#include "catalog/catalog_records.h"
#include "catalog/entry_keys.h"
#include "catalog/entry_number.h"
#include "catalog/ndx/ndx_builder.h"
#include "catalog/ndx/ndx_kit.h"
#include "support/temp_dir.h"

namespace {

using catalog::kNoEntry;
using catalog::ToEntryNumber;

TEST(EntryNumber, OnlyWholeNumbersFromOneNameAnEntry) {
  struct Case {
    const char* what;
    double stored;
    catalog::EntryNumber entry;
  };
  const Case cases[] = {
      {"0", 0.0, kNoEntry},
      {"1", 1.0, 1},
      {"the largest record number", 4294967295.0, catalog::kLargestEntry},
      {"one past it", 4294967296.0, kNoEntry},
      {"6E+29", 6e29, kNoEntry},
      {"-16", -16.0, kNoEntry},
      {"2.5", 2.5, kNoEntry},
      {"just below 1", 0.999999, kNoEntry},
      {"not a number", std::nan(""), kNoEntry},
      {"infinity", std::numeric_limits<double>::infinity(), kNoEntry},
  };
  for (const Case& c : cases) EXPECT_EQ(ToEntryNumber(c.stored), c.entry) << c.what;
}

TEST(EntryNumber, ALinkReadBackFromItsMbfSingle) {
  // Links are MBF singles: every entry up to 2^24 is exact, and a damaged
  // link decodes to a number that names no entry.
  struct Case {
    float stored;
    catalog::EntryNumber entry;
  };
  for (const Case& c : {Case{1.0f, 1}, Case{16777216.0f, 16777216}, Case{2.5f, kNoEntry}, Case{-3.0f, kNoEntry},
                        Case{6e29f, kNoEntry}}) {
    std::string record(8, '\0');
    console::PutSingle(record, 0, c.stored);
    EXPECT_EQ(ToEntryNumber(console::GetSingle(record, 0)), c.entry) << c.stored;
  }
  // Four zero bytes (a record never written) are MBF zero: no link.
  EXPECT_EQ(ToEntryNumber(console::GetSingle(std::string(4, '\0'), 0)), kNoEntry);
}

TEST(EntryNumber, TheCatalogRefusesANumberThatNamesNoRecordWithCode5) {
  testing_support::TempDir dir;
  console::PosixFileSystem files(console::FileNaming{dir.str(), {}});
  catalog::Catalog catalog(files, catalog::DeriveCatalogNames("HOUSE.DAT"));
  catalog.OpenEntryFiles(catalog::Level::kComplete);
  const std::string record(catalog::main_record::kLength, 'R');
  catalog.WriteMain(catalog::EntryNumber{1}, record);
  EXPECT_EQ(catalog.ReadMain(catalog::EntryNumber{1}), record);
  EXPECT_EQ(catalog.ReadMain(ToEntryNumber(1.0)), record);  // a whole real is the same entry

  auto code_of = [](auto call) {
    try {
      call();
    } catch (const console::DeviceError& error) {
      return error.code();
    }
    return 0;
  };
  EXPECT_EQ(code_of([&] { catalog.ReadMain(kNoEntry); }), console::error_code::kIllegalCall);
  EXPECT_EQ(code_of([&] { catalog.ReadMain(catalog::kLargestRecord + 1); }), console::error_code::kIllegalCall);
  for (const double damaged : {2.5, -16.0, 6e29, 0.0}) {
    const catalog::EntryNumber entry = ToEntryNumber(damaged);
    EXPECT_EQ(code_of([&] { catalog.ReadMain(entry); }), console::error_code::kIllegalCall) << damaged;
    EXPECT_EQ(code_of([&] { catalog.WriteSecond(entry, std::string(catalog::second_record::kLength, 'S')); }),
              console::error_code::kIllegalCall)
        << damaged;
  }
  // The entry a save notes must name a record; a link of kNoEntry is no
  // link, and one past the largest record is refused before anything is
  // noted.
  EXPECT_EQ(code_of([&] { catalog.NoteBeforeSave(kNoEntry, kNoEntry); }), console::error_code::kIllegalCall);
  EXPECT_EQ(code_of([&] { catalog.NoteBeforeSave(2, catalog::kLargestRecord + 1); }),
            console::error_code::kIllegalCall);
  EXPECT_EQ(catalog.NoteBeforeSave(2, kNoEntry).linked_entry, kNoEntry);
  EXPECT_EQ(catalog.NoteBeforeSave(2, 1).linked_entry, 1u);
}

// A damaged number reaches the index kit as kNoEntry, which no key can
// carry: the kit refuses it (135) and the index is left as it was.
TEST(EntryNumber, TheIndexKitRefusesAStoredNumberThatNamesNoEntry) {
  testing_support::TempDir dir;
  console::PosixFileSystem files(console::FileNaming{dir.str(), {}});
  const std::string key(catalog::kIndexKeyLength, 'X');
  ASSERT_EQ(ndx::CreateIndex(files.PathOf("KARDOX01.NDX"), {catalog::kIndexKeyLength, false, "DESCRIPTION"}, &files),
            ndx::kDone);
  ndx::Kit kit(files);
  ndx::Handle h = 0;
  ASSERT_EQ(kit.Open(files.PathOf("KARDOX01.NDX"), catalog::kIndexKeyLength, h), ndx::kDone);
  for (const double damaged : {-1.0, 1.5, 4294967296.0, std::nan("")}) {
    EXPECT_EQ(kit.AddKey(h, key, ToEntryNumber(damaged)), ndx::kBadArgument) << damaged;
    EXPECT_EQ(kit.DeleteKey(h, key, ToEntryNumber(damaged)), ndx::kBadArgument) << damaged;
  }
  std::string found;
  std::uint32_t entry = 0;
  EXPECT_EQ(kit.Step(h, found, entry, ndx::kStepFirst), ndx::kNoMoreKeys);
}

}  // namespace
