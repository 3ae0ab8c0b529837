// Entry numbers held as reals (MBF on disk) become the catalog's whole
// numbers in one place; a number that names no record is refused alike by
// the index kit and the catalog's files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <type_traits>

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

using catalog::EntryNumber;

// A real, a whole number of another kind (a page, a criterion, an index
// number) or a count reaches an entry number only on purpose, and an entry
// number is read back as a whole number only through value().
static_assert(!std::is_convertible_v<double, EntryNumber>);
static_assert(!std::is_convertible_v<float, EntryNumber>);
static_assert(!std::is_constructible_v<EntryNumber, double>, "a real goes through ToEntryNumber");
static_assert(!std::is_convertible_v<int, EntryNumber>);
static_assert(!std::is_convertible_v<std::uint32_t, EntryNumber>);
static_assert(!std::is_convertible_v<EntryNumber, int>);
static_assert(!std::is_convertible_v<EntryNumber, std::uint32_t>);
static_assert(!std::is_convertible_v<EntryNumber, double>);
static_assert(!std::is_convertible_v<EntryNumber, bool>);
static_assert(std::is_trivially_copyable_v<EntryNumber> && sizeof(EntryNumber) == sizeof(std::uint32_t));
static_assert(EntryNumber{} == kNoEntry);

TEST(EntryNumber, ItsNeighboursCountsAndText) {
  struct Case {
    EntryNumber entry;
    EntryNumber next;
    EntryNumber previous;
    EntryNumber first;
    std::uint64_t count_from_first;
    const char* text;
  };
  const Case cases[] = {
      {EntryNumber{1}, EntryNumber{2}, kNoEntry, EntryNumber{1}, 1, "1"},
      {EntryNumber{17}, EntryNumber{18}, EntryNumber{16}, EntryNumber{5}, 13, "17"},
      {EntryNumber{5}, EntryNumber{6}, EntryNumber{4}, EntryNumber{6}, 0, "5"},  // before the first: none
      {catalog::kLargestEntry, kNoEntry, EntryNumber{4294967294u}, EntryNumber{1}, 4294967295u, "4294967295"},
      {kNoEntry, EntryNumber{1}, catalog::kLargestEntry, kNoEntry, 1, "0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.entry.Next(), c.next) << c.text;
    EXPECT_EQ(c.entry.Previous(), c.previous) << c.text;
    EXPECT_EQ(c.entry.CountFrom(c.first), c.count_from_first) << c.text;
    EXPECT_EQ(c.entry.ToString(), c.text);
    std::ostringstream shown;
    shown << c.entry;
    EXPECT_EQ(shown.str(), c.text);
  }
  EXPECT_LT(EntryNumber{9}, EntryNumber{10});
  EXPECT_GT(EntryNumber{4000000000u}, EntryNumber{16777216});
  EXPECT_NE(EntryNumber{3}, kNoEntry);
}

// The way back to the files rounds as an MBF single always has: exact to
// 2^24, the nearest single above.
TEST(EntryNumber, StoredAsASingleAndReadBack) {
  for (const std::uint32_t n : {1u, 2001u, 16777216u}) {
    std::string record(4, '\0');
    console::PutSingle(record, 0, catalog::ToStoredSingle(EntryNumber{n}));
    EXPECT_EQ(ToEntryNumber(console::GetSingle(record, 0)), EntryNumber{n}) << n;
  }
  EXPECT_EQ(catalog::ToStoredSingle(EntryNumber{16777217}), 16777216.0f);
}

TEST(EntryNumber, OnlyWholeNumbersFromOneNameAnEntry) {
  struct Case {
    const char* what;
    double stored;
    catalog::EntryNumber entry;
  };
  const Case cases[] = {
      {"0", 0.0, kNoEntry},
      {"1", 1.0, catalog::EntryNumber{1}},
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
  for (const Case& c : {Case{1.0f, catalog::EntryNumber{1}}, Case{16777216.0f, catalog::EntryNumber{16777216}}, Case{2.5f, kNoEntry}, Case{-3.0f, kNoEntry},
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
  EXPECT_EQ(code_of([&] { catalog.ReadMain(catalog::kLargestRecord.Next()); }), console::error_code::kIllegalCall);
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
  EXPECT_EQ(code_of([&] { catalog.NoteBeforeSave(catalog::EntryNumber{2}, catalog::kLargestRecord.Next()); }),
            console::error_code::kIllegalCall);
  EXPECT_EQ(catalog.NoteBeforeSave(catalog::EntryNumber{2}, kNoEntry).linked_entry, kNoEntry.value());
  EXPECT_EQ(catalog.NoteBeforeSave(catalog::EntryNumber{2}, catalog::EntryNumber{1}).linked_entry, 1u);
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
    EXPECT_EQ(kit.AddKey(h, key, ToEntryNumber(damaged).value()), ndx::kBadArgument) << damaged;
    EXPECT_EQ(kit.DeleteKey(h, key, ToEntryNumber(damaged).value()), ndx::kBadArgument) << damaged;
  }
  std::string found;
  std::uint32_t entry = 0;
  EXPECT_EQ(kit.Step(h, found, entry, ndx::kStepFirst), ndx::kNoMoreKeys);
}

}  // namespace
