// The new-entry workflow: saving and linking, the records of each level,
// the free-entry scan, copying an earlier entry, and storing the count.
#include <gtest/gtest.h>

#include "console/templates.h"
#include "entry_test_support.h"

namespace {

using namespace entry_testing;

// Gives the number as the bytes a record holds, in a string that can be compared with a slice of a
// file.
std::string SingleBytes(float v) {
  auto b = console::EncodeMbfSingle(v);
  return std::string(b.begin(), b.end());
}
std::string DoubleBytes(double v) {
  auto b = console::EncodeMbfDouble(v);
  return std::string(b.begin(), b.end());
}

TEST(NewEntry, TheFirstTwoSavesOfANewCatalogAreLinkedAndOnDiskAtOnce) {
  KardoHarness h;
  h.Run("1 LAMP Enter M1 Enter ID7 Enter SN Enter NT Enter 12.50 F5 CHAIR F5");
  // An end of the chain links to itself: entry 1 has none before it, so its previous is 1, and
  // entry 2, the last, has 2 as its next. Entry 1 can get its next of 2 only from the second save.
  MainFields one{"LAMP", "M1", "ID7", "SN", "NT", "12.50", 2, 1, catalog::kStatusSaved};
  MainFields two{"CHAIR", "", "", "", "", "", 2, 1, catalog::kStatusSaved};
  EXPECT_EQ(MainRecord(h, 1), MainRecordBytes(one));
  EXPECT_EQ(MainRecord(h, 2), MainRecordBytes(two));
  EXPECT_EQ(h.dir.Read("KARDO.DAT").size(), 400u);
  // Header record 5 holds the number of the entry saved last at offset 2. Unlike the count in
  // record 1, it is on disk before the workflow is left.
  EXPECT_EQ(HeaderRecord(h, 5), std::string(2, '\0') + SingleBytes(2) + "    " + std::string(4, '\0'));
  EXPECT_EQ(HeaderRecord(h, 1), std::string(14, '\0')) << "the count is stored only when the workflow is left";
  EXPECT_FALSE(h.dir.Exists("KARDO.DA2"));
  // The next number with empty fields.
  EXPECT_EQ(h.Text(1, 60, 18), " ENTRY:          3");
  EXPECT_EQ(h.Row(4).substr(0, 54), Frame("DESCRIPTION ", 40));
  EXPECT_EQ(CellText(h, 4, 14, 53), "");
  EXPECT_EQ(h.state().catalog.last_saved_entry.value(), 2);

  h.Press("Esc");
  EXPECT_EQ(HeaderRecord(h, 1), std::string(2, '\0') + DoubleBytes(2) + std::string(4, '\0'));
  EXPECT_EQ(h.Text(4, 28, 22), " <1> Make New Entries ");
}

TEST(NewEntry, ANewRecordIsBuiltOnTheRecordOfTheEntrySavedBefore) {
  // Entry 1 carries bytes of its own in the reserved places.
  std::string first = MainRecordBytes({"OLD", "", "", "", "", "", 1, 1, catalog::kStatusSaved});
  for (std::size_t at : {129u, 130u, 131u, 132u, 137u, 138u}) first[at] = '\xAA';
  for (std::size_t at = 189; at < 200; ++at) first[at] = '\x55';
  KardoHarness h;
  WriteCatalog(h, 1, 1, {first}, 1);
  h.Run("1 NEW F5");
  std::string relinked = first;
  // Saving entry 2 changes entry 1 only in the four bytes of its next link, at offset 125, which
  // go from 1 to 2.
  relinked.replace(125, 4, SingleBytes(2));
  EXPECT_EQ(MainRecord(h, 1), relinked);
  EXPECT_EQ(MainRecord(h, 2), MainRecordBytes({"NEW", "", "", "", "", "", 2, 1, catalog::kStatusSaved}, first));
}

TEST(NewEntry, AnEntrySavedLastThatCannotPrecedeTheNewOneStartsAChainOfItsOwn) {
  KardoHarness h;
  // The header names 500 as saved last, but there are only two records. Setting a next link in
  // record 500 would stretch the file far beyond the 3 * 200 = 600 bytes expected below.
  WriteCatalog(h, 1, 2, NumberedEntries(2), 500);
  h.Run("1 NEW F5");
  EXPECT_EQ(h.dir.Read("KARDO.DAT").size(), 600u) << "no record beyond the new entry is written";
  // Without a usable predecessor, entry 3 links to itself both ways and is built on zero bytes
  // instead of another entry's record.
  EXPECT_EQ(MainRecord(h, 3), MainRecordBytes({"NEW", "", "", "", "", "", 3, 3, catalog::kStatusSaved}));
  EXPECT_EQ(MainRecord(h, 2), NumberedEntries(2)[1]);
}

TEST(NewEntry, EachLevelWritesItsRecordsWithTheUpdateStamp) {
  const std::string page2 = " PgDn OWN Enter LOC Enter OTH Enter TY Enter 0615 Enter N1 Enter N2 Enter N3";
  const std::string page3 = " PgDn FROM Enter ADDR Enter CITY Enter 99 Enter NOTE Enter LOC";
  struct Case {
    std::int16_t level;
    std::string keys;
  };
  for (const Case& c : {Case{1, "1 A F5"}, Case{3, "1 A" + page2 + " F5"}, Case{5, "1 A" + page2 + page3 + " F5"}}) {
    KardoHarness h;
    WriteCatalog(h, c.level, 0, {});
    h.Run(c.keys);
    const std::string what = "level " + std::to_string(c.level);
    EXPECT_EQ(MainRecord(h, 1), MainRecordBytes({"A", "", "", "", "", "", 1, 1, catalog::kStatusSaved})) << what;
    if (c.level == 1) {
      EXPECT_FALSE(h.dir.Exists("KARDO.DA2")) << what;
    } else {
      std::string second;
      for (const char* text : {"OWN", "LOC", "OTH"}) second += Padded(text, 40);
      second += Padded("TY", 10) + Padded("0615", 8) + Padded("N1", 60) + Padded("N2", 60) + Padded("N3", 60);
      // The fields take 3 * 40 + 10 + 8 + 3 * 60 = 318 bytes; the two-byte number 2, low byte
      // first, and the 20-character stamp complete the 340. The explicit length keeps the zero
      // byte in the string.
      second += std::string("\x02\x00", 2) + "06-15-1989  14:03:27";
      EXPECT_EQ(SecondRecord(h, 1), second) << what;
    }
    if (c.level == 5) {
      // The widths add up to 35 + 35 + 30 + 6 + 14 + 4 = 124, and the two-byte number makes 126.
      // This record carries no stamp.
      const std::string third = Padded("FROM", 35) + Padded("ADDR", 35) + Padded("CITY", 30) + Padded("99", 6) +
                                Padded("NOTE", 14) + Padded("LOC", 4) + std::string("\x02\x00", 2);
      EXPECT_EQ(ThirdRecord(h, 1), third) << what;
    } else {
      EXPECT_FALSE(h.dir.Exists("KARDO.DA3")) << what;
    }
    // Back on page 1 for entry 2, every page's cells empty.
    EXPECT_EQ(h.state().screen.current_page, 1) << what;
    EXPECT_EQ(h.screen().visible_page(), 1) << what;
    EXPECT_EQ(h.state().screen.current_entry.value(), 2) << what;
    EXPECT_EQ(CellText(h, 4, 14, 53) + CellText(h, 1, 11, 50) + CellText(h, 29, 11, 14), "") << what;
  }
}

TEST(NewEntry, TheStartPassesOverRecordsInUseBeyondTheStoredCount) {
  struct Case {
    std::int16_t status11, status12;
    double first_free;
  };
  // The stored count is 10, so the scan begins at entry 11 and stops at the first record not in
  // use. The cases treat 2, 9 and 12 as in use, 0 and 13 as free. With 13 in entry 11 the scan
  // ends there, although entry 12 is in use.
  for (const Case& c : {Case{2, 2, 13}, Case{2, 9, 13}, Case{12, 0, 12}, Case{13, 2, 11}, Case{0, 2, 11}}) {
    auto mains = NumberedEntries(12);
    console::PutInt16(mains[10], catalog::main_record::kStatus, c.status11);
    console::PutInt16(mains[11], catalog::main_record::kStatus, c.status12);
    KardoHarness h;
    WriteCatalog(h, 1, 10, mains, 10);
    h.Run("1");
    const std::string what = std::to_string(c.status11) + "/" + std::to_string(c.status12);
    EXPECT_EQ(h.state().screen.current_entry.value(), c.first_free) << what;
    EXPECT_EQ(h.state().catalog.entry_count.value(), c.first_free - 1) << what;
    EXPECT_EQ(h.Text(1, 68, 10), console::FormatTemplate("#########,", c.first_free)) << what;
    EXPECT_EQ(h.Text(10, 50, 29), std::string(29, ' ')) << what;
    h.Press("Esc");
    EXPECT_EQ(HeaderRecord(h, 1).substr(2, 8), DoubleBytes(c.first_free - 1)) << what;
  }
}

// 19 entries E1..E19, at DETAIL with owners OWNER1..OWNER19 on page 2.
void WriteCopyCatalog(KardoHarness& h, std::int16_t level) {
  WriteCatalog(h, level, 19, NumberedEntries(19), 19);
  std::string second;
  // Each owner is padded to a whole record, so that record n starts at (n - 1) * 340 with the name
  // in its first field.
  for (int n = 1; n <= 19; ++n) second += Padded("OWNER" + std::to_string(n), 340);
  h.dir.Write("KARDO.DA2", second);
}

TEST(NewEntry, CopyOffersTheEntryBeforeTheNewOne) {
  KardoHarness h;
  WriteCopyCatalog(h, 1);
  h.Run("1 F3");
  EXPECT_EQ(h.Text(23, 10, 55), " ENTRY TO COPY:        19  TO CHANGE ENTER NEW NUMBER: ");
  EXPECT_EQ(h.CellAt(23, 10).bg, 7);
  EXPECT_EQ(h.screen().row(), 23);
  // The prompt is 55 characters long from column 10, so the number is typed at column 65.
  EXPECT_EQ(h.screen().col(), 65);
}

TEST(NewEntry, TheCopyPromptChoosesTheEntryToCopy) {
  struct Case {
    std::int16_t level;
    const char* keys;
    const char* copied;  // "" when nothing is copied
    double offered_next;
  };
  // The catalog has 19 entries and the new one is 20. Typing 20 or 19.5 brings up the message,
  // while 25, 0, -3, 3.5 and ABC fall back to the offered 19. F10 serves as Enter here. Enter
  // alone leaves 0 behind at level 3 but 19 at level 1; a typed 7 stays 7 at both.
  for (const Case& c : {Case{3, "F3 Enter", "E19", 0},        Case{1, "F3 Enter", "E19", 19},
                        Case{3, "F3 7 Enter", "E7", 7},        Case{1, "F3 7 Enter", "E7", 7},
                        Case{3, "F3 F10", "E19", 0},           Case{1, "F3 20 Enter", "", 19},
                        Case{1, "F3 19.5 Enter", "", 19},      Case{1, "F3 25 Enter", "E19", 19},
                        Case{1, "F3 0 Enter", "E19", 19},      Case{1, "F3 -3 Enter", "E19", 19},
                        Case{1, "F3 3.5 Enter", "E19", 19},    Case{1, "F3 ABC Enter", "E19", 19},
                        Case{1, "F3 Space 4 Enter", "E4", 4}}) {
    KardoHarness h;
    WriteCopyCatalog(h, c.level);
    h.Run(std::string("1 ") + c.keys);
    const std::string what = std::string(c.keys) + " at level " + std::to_string(c.level);
    const std::string copied = c.copied;
    EXPECT_EQ(CellText(h, 4, 14, 53), copied.empty() ? "" : Padded(copied, 40)) << what;
    EXPECT_EQ(h.state().screen.entry_to_copy.value(), c.offered_next) << what;
    EXPECT_EQ(h.state().screen.current_entry.value(), 20) << what;
    EXPECT_EQ(h.Text(1, 60, 18), " ENTRY:         20") << what;
    if (copied.empty()) {
      EXPECT_EQ(h.Text(23, 10, 63), "THE NUMBER YOU ENTERED IS GREATER THAN THE TOTAL ENTRIES.      ") << what;
    } else {
      EXPECT_EQ(h.Text(23, 1, 78), std::string(78, ' ')) << what;
      EXPECT_EQ(h.Text(4, 14, copied.size()), copied) << what;
    }
    // Dropping the E turns E7 into OWNER7: at level 3 the copy brings the page 2 fields of the
    // same entry along.
    if (c.level == 3 && !copied.empty()) {
      EXPECT_EQ(CellText(h, 1, 11, 50), Padded("OWNER" + copied.substr(1), 40)) << what;
    }
  }
}

TEST(NewEntry, AfterASaveTheCopyPromptOffersByLevel) {
  struct Case {
    std::int16_t level;
    const char* keys;
    const char* offered;
  };
  // Where 0 was left behind, the prompt offers the entry before the new one, which is 20 after the
  // save. A 19 or 7 left behind is offered again.
  for (const Case& c : {Case{3, "F3 Enter F5 F3", "20"}, Case{1, "F3 Enter F5 F3", "19"},
                        Case{3, "F3 7 Enter F5 F3", " 7"}, Case{1, "F3 7 Enter F5 F3", " 7"}}) {
    KardoHarness h;
    WriteCopyCatalog(h, c.level);
    h.Run(std::string("1 ") + c.keys);
    EXPECT_EQ(h.Text(23, 33, 2), c.offered) << c.keys << " at level " << c.level;
    // Index 3 is the character after "F3 ", either the typed 7 or the E of Enter.
    EXPECT_EQ(MainRecord(h, 20).substr(147, 3), c.keys[3] == '7' ? "E7 " : "E19") << c.keys;
  }
}

TEST(NewEntry, ACopiedDeletedEntryIsSavedAsANewSavedEntry) {
  auto mains = NumberedEntries(19);
  console::PutInt16(mains[4], catalog::main_record::kStatus, catalog::kStatusDeleted);
  KardoHarness h;
  WriteCatalog(h, 1, 19, mains, 19);
  h.Run("1 F3 5 Enter");
  EXPECT_EQ(h.Text(4, 60, 15), " ENTRY DELETED ");
  h.Press("F5");
  EXPECT_EQ(MainRecord(h, 5), mains[4]);
  // The field texts come from entry 5, but the base is the record of entry 19, the one saved last.
  // The copy takes over neither the deleted status nor the links of entry 5.
  EXPECT_EQ(MainRecord(h, 20), MainRecordBytes({"E5", "M5", "", "", "", "", 20, 19, catalog::kStatusSaved}, mains[18]));
}

TEST(NewEntry, ASaveDiscardsTwoKeysTypedAheadAndACopyOne) {
  KardoHarness saved;
  saved.Run("1 A F5 ~B ~C ~D");
  EXPECT_EQ(MainRecord(saved, 1).substr(147, 2), "A ");
  EXPECT_EQ(CellText(saved, 4, 14, 53), "D") << "B and C were discarded by the save";
  EXPECT_EQ(saved.state().screen.current_entry.value(), 2);

  KardoHarness copied;
  WriteCopyCatalog(copied, 1);
  copied.Run("1 F3 Enter ~X ~Y");
  // Y overwrites the first character of the copied E19, since the cursor stands at the start of
  // the field after a copy.
  EXPECT_EQ(CellText(copied, 4, 14, 53), Padded("Y19", 40)) << "X was discarded after the copy";
}

TEST(NewEntry, F3OnTheFirstEntryOfACatalogBeepsAndCopiesNothing) {
  KardoHarness h;
  h.Run("1 F3");
  EXPECT_EQ(h.terminal.beeps(), 1);
  EXPECT_EQ(h.Text(23, 1, 79), std::string(79, ' '));
  EXPECT_EQ(h.state().screen.current_entry.value(), 1);
  EXPECT_EQ(h.screen().row(), 4) << "back in the page-1 loop";
}

TEST(NewEntry, TheOfferNeverReachesTheNewEntryOfAnotherCatalog) {
  KardoHarness h;
  WriteCopyCatalog(h, 1);
  std::string house_header(14 * 15, '\0');
  console::PutDouble(house_header, 2, 2);
  h.dir.Write("HOUSE.INV", house_header);
  h.dir.Write("HOUSE.DAT", NumberedEntries(2)[0] + NumberedEntries(2)[1]);
  // At level 1 the chosen 7 is kept for the next offer. HOUSE has two entries, so a 7 carried over
  // would lie beyond its new entry 3; the prompt must offer 2.
  h.Run("1 F3 7 Enter Esc 5 HOUSE Enter 1 F3");
  EXPECT_EQ(h.Text(23, 10, 25), " ENTRY TO COPY:         2");
}

TEST(NewEntry, LeavingWithEscOrF10StoresTheCountButF1DoesNot) {
  for (const char* leave : {"Esc", "F10"}) {
    KardoHarness h;
    WriteCatalog(h, 1, 3, NumberedEntries(3), 3);
    h.Run(std::string("1 A F5 B F5 ") + leave);
    EXPECT_EQ(HeaderRecord(h, 1).substr(2, 8), DoubleBytes(5)) << leave;
    EXPECT_EQ(h.state().catalog.entry_count.value(), 5) << leave << ": reloaded by the settings reload";
  }
  KardoHarness h;
  WriteCatalog(h, 1, 3, NumberedEntries(3), 3);
  h.Run("1 A F5 F1");
  // Entry 4 is already in the main file while the stored count is still 3, so the next start has
  // to find it by scanning and arrive at 5.
  EXPECT_EQ(HeaderRecord(h, 1).substr(2, 8), DoubleBytes(3));
  EXPECT_EQ(h.Text(1, 18, 23), " PRINT / SEARCH SCREEN ");
  // The entry saved is passed over by the next start.
  h.Press("F10 1");
  EXPECT_EQ(h.state().screen.current_entry.value(), 5);
}

}  // namespace

// Loading is forgiving with the header's count too: one that is not a whole
// number from 0 to the main file's records stands for those records, and is
// not written back by the loading.
TEST(NewEntry, ADamagedEntryCountStandsForTheRecordsOfTheMainFile) {
  // With three records in the main file, these are too large, negative, not whole, and one more
  // than the records. Each must count as 3, which makes the new entry 4.
  for (const double stored : {6e29, -16.0, 2.5, 4.0}) {
    KardoHarness h;
    WriteCatalog(h, 1, stored, NumberedEntries(3), 3);
    // Esc stores the count, so the second start runs on what the first visit left in the header.
    h.Run("1 Esc 1");
    const std::string what = std::to_string(stored);
    EXPECT_FALSE(h.state().display.single_page) << what;
    EXPECT_TRUE(h.OnNewEntryScreen()) << what;
    EXPECT_EQ(h.state().screen.current_entry.value(), 4) << what;
    EXPECT_EQ(h.Text(1, 61, 17), "ENTRY:          4") << what;
    EXPECT_EQ(h.Row(2), std::string(80, ' ')) << what;
  }
  KardoHarness loaded;
  WriteCatalog(loaded, 1, 6e29, NumberedEntries(3), 3);
  const std::string header = loaded.dir.Read("KARDO.INV");
  // No Esc here, because leaving the workflow would store the count and change the header.
  loaded.Run("1");
  EXPECT_EQ(loaded.dir.Read("KARDO.INV"), header) << "the loading writes nothing back";
}
