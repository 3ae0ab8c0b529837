// Names of a catalog's files, the header file and the labels.
#include <gtest/gtest.h>

#include <string>

#include "console/device_error.h"
#include "console/files.h"
#include "console/numbers.h"
#include "catalog/catalog.h"
#include "catalog/catalog_names.h"
#include "catalog/header_file.h"
#include "support/temp_dir.h"

namespace {

using catalog::DeriveCatalogNames;

// The main, DA2 and INV names come back blank-padded to 14 characters even when the stored name is
// shorter, as HOUSE.DAT is. The short name drops extension and padding but keeps a drive prefix
// such as B:.
TEST(CatalogNames, DerivedFromTheStoredName) {
  struct Case {
    std::string stored;  // a string, so that the 14 NULs of a never-written record stay 14 bytes
    const char* main;
    const char* da2;
    const char* inv;
    const char* short_name;
  };
  for (const Case& c : {
           Case{"KARDO.DAT     ", "KARDO.DAT     ", "KARDO.DA2     ", "KARDO.INV     ", "KARDO"},
           Case{"B:HOUSE.DAT   ", "B:HOUSE.DAT   ", "B:HOUSE.DA2   ", "B:HOUSE.INV   ", "B:HOUSE"},
           Case{"HOUSE.DAT", "HOUSE.DAT     ", "HOUSE.DA2     ", "HOUSE.INV     ", "HOUSE"},
           // Names that cannot be used fall back to the default catalog as a whole.
           Case{"", "KARDO.DAT     ", "KARDO.DA2     ", "KARDO.INV     ", "KARDO"},
           Case{" HOUSE.DAT    ", "KARDO.DAT     ", "KARDO.DA2     ", "KARDO.INV     ", "KARDO"},
           Case{"HO\xC9SE.DAT    ", "KARDO.DAT     ", "KARDO.DA2     ", "KARDO.INV     ", "KARDO"},
           Case{"HOUSEHOLDSTUFF", "KARDO.DAT     ", "KARDO.DA2     ", "KARDO.INV     ", "KARDO"},
           Case{std::string(14, '\0'), "KARDO.DAT     ", "KARDO.DA2     ", "KARDO.INV     ", "KARDO"},
       }) {
    auto names = DeriveCatalogNames(c.stored);
    EXPECT_EQ(names.data_file_name, c.main) << c.stored;
    EXPECT_EQ(names.da2_name, c.da2) << c.stored;
    // Compares up to the end of the extension, leaving the padding out. For KARDO the dot is at 5,
    // so the first 9 characters, KARDO.DA3, must equal KARDO.DA with a 3 added.
    EXPECT_EQ(names.da3_name.substr(0, names.da2_name.find('.') + 4),
              std::string(c.da2).substr(0, names.da2_name.find('.') + 3) + "3");
    EXPECT_EQ(names.inv_name, c.inv) << c.stored;
    EXPECT_EQ(names.short_name, c.short_name) << c.stored;
  }
}

// The stem is brought to six characters before the two-digit number: HOUSE gains one X, TV gains
// four, ABCDEFGH loses two. A drive prefix is not counted. Stems that agree in their first six
// characters therefore share index names, as ABCDEFGH and ABCDEFZZ do.
TEST(CatalogNames, IndexFilesPadTheStemWithX) {
  struct Case {
    const char* name;
    const char* first;
    const char* third;
  };
  for (const Case& c : {Case{"KARDO.DAT     ", "KARDOX01.NDX", "KARDOX03.NDX"},
                        Case{"B:HOUSE.DAT   ", "B:HOUSEX01.NDX", "B:HOUSEX03.NDX"},
                        Case{"ABCDEFGH.DAT  ", "ABCDEF01.NDX", "ABCDEF03.NDX"},
                        Case{"ABCDEFZZ.DAT  ", "ABCDEF01.NDX", "ABCDEF03.NDX"},
                        Case{"TV.DAT        ", "TVXXXX01.NDX", "TVXXXX03.NDX"}}) {
    auto names = catalog::IndexFileNames(c.name);
    EXPECT_EQ(names[0], c.first) << c.name;
    EXPECT_EQ(names[1], std::string(c.first).replace(std::string(c.first).find("01"), 2, "02")) << c.name;
    EXPECT_EQ(names[2], c.third) << c.name;
  }
  // Only the part before the dot counts: the 2 in HOUSE2 is found, the 4 in the extension D4T is
  // not.
  EXPECT_TRUE(catalog::StemHasDigit("HOUSE2.DAT    "));
  EXPECT_FALSE(catalog::StemHasDigit("HOUSE.D4T     "));
}

TEST(HeaderFile, RecordsOneAndFiveAsWritten) {
  testing_support::TempDir dir;
  console::PosixFileSystem files({dir.str(), {}});
  catalog::HeaderFile header(files, "KARDO.INV");
  header.WriteLevel(3);
  // The count lies in the same record as the level, so this write has to keep the level written
  // just before it.
  header.WriteEntryCount(catalog::EntryNumber{14});
  header.WriteLastSavedEntry(catalog::EntryNumber{14});
  std::string inv = dir.Read("KARDO.INV");
  // Five records of 14 bytes. This stops the test on a shorter file, because taking a substring at
  // 56 throws if the file ends before it.
  ASSERT_EQ(inv.size(), 70u);
  // The level fills the first two bytes, low byte first, and the count follows as an eight-byte
  // double. Record 5 holds the same 14 as a four-byte single, also from offset 2.
  EXPECT_EQ(inv.substr(0, 14), std::string("\x03\x00\x00\x00\x00\x00\x00\x00\x60\x84\x00\x00\x00\x00", 14));
  EXPECT_EQ(inv.substr(56, 14), std::string("\x00\x00\x00\x00\x60\x84    \x00\x00\x00\x00", 14));
  EXPECT_EQ(header.ReadLevel(), 3);
  EXPECT_EQ(header.EntryCount(14), catalog::EntryNumber{14});
  EXPECT_EQ(header.ClaimedEntryCount(), catalog::EntryNumber{14});
  EXPECT_EQ(header.LastSavedEntry(), catalog::EntryNumber{14});
}

// Puts `stored` into the header as its count (record 1) and as the entry
// saved last (record 5), the way a damaged or foreign file may hold them.
void WriteStoredNumbers(catalog::HeaderFile& header, double stored) {
  // Each record is read first and written back whole, so that the bytes around the number, such as
  // the level at the front of record 1, stay as they were.
  std::string one = header.Read(1);
  console::PutDouble(one, 2, stored);
  header.Write(1, one);
  std::string five = header.Read(5);
  console::PutSingle(five, 2, static_cast<float>(stored));
  header.Write(5, five);
}

TEST(HeaderFile, LastSavedEntryIsAtLeastOne) {
  testing_support::TempDir dir;
  console::PosixFileSystem files({dir.str(), {}});
  catalog::HeaderFile header(files, "KARDO.INV");
  EXPECT_EQ(header.LastSavedEntry(), catalog::EntryNumber{1});
  WriteStoredNumbers(header, -3);
  EXPECT_EQ(header.LastSavedEntry(), catalog::EntryNumber{1});
}

// The readings of the header's numbers, for a main file of 3 records:
// KARDO's count (a damaged one stands for the main file's records), the
// count as claimed (UTILITY's: rounded down, unchecked, so that a count
// past the main file shows), and the entry saved last.
TEST(HeaderFile, EachReadingOfADamagedNumber) {
  using E = catalog::EntryNumber;
  struct Case {
    const char* what;
    double stored;
    catalog::EntryNumber count;
    catalog::EntryNumber claimed;
    catalog::EntryNumber last_saved;
  };
  // The count is kept when it is whole and from 0 to 3; otherwise it becomes 3. The claimed count
  // rounds 2.5 down to 2, raises -16 to 0 and stops at kLargestEntry. For the entry saved last,
  // anything below 1 becomes 1, even 0.5, while 2.5 and 6E+29 name no entry; 4 stays, as the main
  // file is not consulted.
  const Case cases[] = {
      {"0", 0.0, E{0}, E{0}, E{1}},
      {"2", 2.0, E{2}, E{2}, E{2}},
      {"as many as the main file", 3.0, E{3}, E{3}, E{3}},
      {"above the main file", 4.0, E{3}, E{4}, E{4}},
      {"2.5", 2.5, E{3}, E{2}, catalog::kNoEntry},
      {"0.5", 0.5, E{3}, E{0}, E{1}},
      {"-16", -16.0, E{3}, E{0}, E{1}},
      {"6E+29", 6e29, E{3}, catalog::kLargestEntry, catalog::kNoEntry},
  };
  for (const Case& c : cases) {
    testing_support::TempDir dir;
    console::PosixFileSystem files({dir.str(), {}});
    catalog::HeaderFile header(files, "KARDO.INV");
    WriteStoredNumbers(header, c.stored);
    EXPECT_EQ(header.EntryCount(3), c.count) << c.what;
    EXPECT_EQ(header.ClaimedEntryCount(), c.claimed) << c.what;
    EXPECT_EQ(header.LastSavedEntry(), c.last_saved) << c.what;
  }
}

TEST(HeaderFile, LabelsWithTheirWidthsAndDefaults) {
  testing_support::TempDir dir;
  // Labels whose bytes stay zero must come back as their defaults, as 3, 5, 7, 9 and 10 do.
  std::string inv(15 * 14, '\0');
  inv.replace(14 + 10, 4, "MEMO");                    // label 1: record 2, C
  inv.replace(2 * 14 + 2, 8, "ROOM    ");             // label 11: record 3, B
  inv.replace(6 * 14, 14, "OWNER NAMES   ");          // label 2: first 8 characters
  inv.replace(8 * 14, 14, "OTHERWISE     ");          // label 4: first 5 characters
  inv.replace(10 * 14, 14, "BOUGHT ON DATE");         // label 6: first 13 characters
  inv.replace(12 * 14, 14, std::string("\x1F") + "CONTROLLED   ");  // label 8: control byte -> default
  dir.Write("KARDO.INV", inv);
  console::PosixFileSystem files({dir.str(), {}});
  catalog::HeaderFile header(files, "KARDO.INV");
  auto labels = header.LoadLabels();
  EXPECT_EQ(labels[1], "MEMO");
  EXPECT_EQ(labels[2], "OWNER NA");
  EXPECT_EQ(labels[3], "LOCATION");
  EXPECT_EQ(labels[4], "OTHER");
  EXPECT_EQ(labels[5], "TYPE");
  EXPECT_EQ(labels[6], "BOUGHT ON DAT");
  EXPECT_EQ(labels[7], "UPDATED");
  // One control byte at the front discards the whole stored text, not just that byte.
  EXPECT_EQ(labels[8], "NOTE  -1");
  EXPECT_EQ(labels[9], "NOTE  -2");
  EXPECT_EQ(labels[10], "NOTE  -3");
  EXPECT_EQ(labels[11], "ROOM    ");
}

TEST(Catalog, EntryNumbersThatNameNoRecordAreRefused) {
  testing_support::TempDir dir;
  console::PosixFileSystem files({dir.str(), {}});
  catalog::Catalog catalog(files, DeriveCatalogNames("KARDO.DAT"));
  catalog.OpenEntryFiles(catalog::Level::kInsurance);
  for (double bad : {0.0, -1.0, 2.5, 1e12}) {
    EXPECT_THROW(catalog.ReadMain(catalog::ToEntryNumber(bad)), console::DeviceError) << bad;
  }
  // Entry 7 is a valid number past the end of the file, so it reads as zero bytes instead of being
  // refused.
  EXPECT_EQ(catalog.ReadMain(catalog::EntryNumber{7}), std::string(200, '\0'));
  // Writing entry 3 first makes the file 3 * 200 = 600 bytes long, with entries 1 and 2 as zero
  // bytes. The size also shows that reading entry 7 did not lengthen the file.
  catalog.WriteMain(catalog::EntryNumber{3}, std::string(200, 'x'));
  EXPECT_EQ(dir.Read("KARDO.DAT").size(), 600u);
  EXPECT_EQ(dir.Read("KARDO.DAT").substr(0, 400), std::string(400, '\0'));
  EXPECT_FALSE(catalog.has_second());
}

}  // namespace
