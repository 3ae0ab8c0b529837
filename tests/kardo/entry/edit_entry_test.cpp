// The edit workflow: the edit number prompt with its echo and history,
// browsing, the delete toggle, F9, and saving without linking.
#include <gtest/gtest.h>

#include "console/concat.h"
#include "console/templates.h"
#include "entry_test_support.h"

namespace {

using namespace entry_testing;

const std::string kPrompt = "ENTER ENTRY NUMBER TO EDIT: ";

void WriteFiftySeven(KardoHarness& h, std::int16_t level = 1) { WriteCatalog(h, level, 57, NumberedEntries(57), 57); }

// The first 2 of each case picks editing from the menu; the rest goes to the prompt. A key that is
// no digit echoes as 0 but is kept as itself: 1 2 A shows 120 and holds 12A. Bksp and Left both
// take back the last key, and Bksp on an empty prompt beeps. Home and PgDn are ignored without a
// beep.
TEST(EditEntry, ThePromptEchoesEachKeyAsADigitAndStepsBackThroughItsHistory) {
  struct Case {
    std::string keys;
    std::string echo;  // at (6, 29)
    std::string typed;
    int beeps;
  };
  // Twenty-two keys are the most the prompt takes: a 23rd beeps and changes neither echo nor
  // history, while Bksp on the full prompt leaves 21 and a blank in the last place.
  const std::string ones(22, '1');
  for (const Case& c : {Case{"2 1 2 A", "120", "12A", 0}, Case{"2 4 2 Bksp", "4  ", "4", 0},
                        Case{"2 4 X Left", "4  ", "4", 0}, Case{"2 Bksp", "   ", "", 1},
                        Case{"2 1 2 3 Bksp Bksp Bksp Bksp 7", "7  ", "7", 1}, Case{"2 - . F2", "000", "-.\xAA", 0},
                        Case{"2 " + ones + "2", ones, ones, 1}, Case{"2 " + ones + " Bksp", ones.substr(1) + " ", ones.substr(1), 0},
                        Case{"2 Home PgDn 5", "5  ", "5", 0}}) {
    KardoHarness h;
    WriteFiftySeven(h);
    h.Run(c.keys);
    EXPECT_EQ(h.Text(6, 1, 28), kPrompt) << c.keys;
    EXPECT_EQ(h.Text(6, 29, c.echo.size()), c.echo) << c.keys;
    EXPECT_EQ(h.state().screen.number_prompt.typed_number, c.typed) << c.keys;
    EXPECT_EQ(h.terminal.beeps(), c.beeps) << c.keys;
  }
}

TEST(EditEntry, ThePromptShowsItsLegendOnACleanScreen) {
  KardoHarness h;
  WriteFiftySeven(h);
  h.Run("2");
  EXPECT_EQ(h.Row(25), std::string(62, ' ') + " F10 - MAIN MENU " + " ");
  EXPECT_EQ(h.CellAt(25, 64).bg, 7);
  EXPECT_EQ(h.Row(1), std::string(80, ' '));
  EXPECT_EQ(h.screen().row(), 6);
  EXPECT_EQ(h.screen().col(), 29);
}

// Reading the number skips a leading blank and stops at the first key that cannot belong to it:
// Space 3 gives 3 and 1 2 A gives 12, but A 3 gives nothing. No number, zero, a negative one and a
// fraction such as 2.5 all lead to a fresh prompt.
TEST(EditEntry, EnterEditsTheNumberTypedOrGivesAFreshPrompt) {
  struct Case {
    const char* keys;
    double entry;  // 0: a fresh prompt
  };
  for (const Case& c : {Case{"2 1 2 A Enter", 12}, Case{"2 4 2 Bksp Enter", 4}, Case{"2 5 7 Enter", 57},
                        Case{"2 Space 3 Enter", 3}, Case{"2 0 Enter", 0}, Case{"2 Enter", 0}, Case{"2 - 3 Enter", 0},
                        Case{"2 2 . 5 Enter", 0}, Case{"2 A 3 Enter", 0}}) {
    KardoHarness h;
    WriteFiftySeven(h);
    h.Run(c.keys);
    if (c.entry > 0) {
      EXPECT_TRUE(h.OnEditScreen()) << c.keys;
      EXPECT_EQ(h.state().screen.current_entry.value(), c.entry) << c.keys;
      EXPECT_EQ(h.Text(1, 18, 22), " EDIT / CHANGE SCREEN ") << c.keys;
      EXPECT_EQ(CellText(h, 4, 14, 53), Padded(console::Concat({"E", std::to_string(static_cast<int>(c.entry))}), 40)) << c.keys;
      EXPECT_EQ(h.Text(25, 1, 16), " F1/2 - BWD/FWD ") << c.keys;
    } else {
      // Forty columns take in the 28 of the prompt and twelve blanks, so a digit left over would
      // show. Row 8 is where the message about too large a number begins; blank, it proves that
      // the input was not answered that way.
      EXPECT_EQ(h.Text(6, 1, 40), kPrompt + std::string(12, ' ')) << c.keys;
      EXPECT_EQ(h.Row(8), std::string(80, ' ')) << c.keys;
      EXPECT_EQ(h.state().screen.number_prompt.typed_keys, 0) << c.keys;
    }
  }
}

TEST(EditEntry, ANumberBeyondTheCatalogIsExplainedAndAskedForAgain) {
  KardoHarness h;
  WriteFiftySeven(h);
  h.Run("2 6 0 Enter");
  EXPECT_EQ(h.Text(6, 29, 5), "   60");
  EXPECT_EQ(h.Text(8, 1, 38), "This number enter is greater than the ");
  EXPECT_EQ(h.Row(9), std::string(80, ' '));
  EXPECT_EQ(h.Text(10, 1, 34), "number of entries so far (   57). ");
  EXPECT_EQ(h.Text(11, 1, 30), "Push any key to start over... ");
  KardoHarness again;
  WriteFiftySeven(again);
  // X only dismisses the message: had it also reached the new prompt, column 29 would show its
  // echo, 0, instead of a blank.
  again.Run("2 6 0 Enter X");
  EXPECT_EQ(again.Row(8), std::string(80, ' '));
  EXPECT_EQ(again.Text(6, 1, 33), kPrompt + "     ");
}

TEST(EditEntry, EscAndF10AtThePromptGoBackToTheMenu) {
  for (const char* leave : {"Esc", "F10"}) {
    KardoHarness h;
    WriteFiftySeven(h);
    h.Run(std::string("2 4 ") + leave);
    EXPECT_EQ(h.Text(4, 28, 22), " <1> Make New Entries ") << leave;
    EXPECT_EQ(h.Text(19, 48, 18), std::string(18, ' ')) << leave;
  }
}

TEST(EditEntry, BrowsingStopsAtTheFirstAndTheLastEntry) {
  struct Case {
    const char* keys;
    int entry;
  };
  // F1 steps back and F2 forward; at entries 1 and 57 a step outwards stays on the same entry. F2
  // F2 F1 from 5 goes 6, 7, 6. With XYZ typed first, F2 F1 loads entry 5 again and shows E5.
  for (const Case& c : {Case{"2 1 Enter F1", 1}, Case{"2 5 7 Enter F2", 57}, Case{"2 5 Enter F2 F2 F1", 6},
                        Case{"2 5 Enter F1", 4}, Case{"2 5 Enter XYZ F2 F1", 5}}) {
    KardoHarness h;
    WriteFiftySeven(h);
    h.Run(c.keys);
    EXPECT_EQ(h.state().screen.current_entry.value(), c.entry) << c.keys;
    EXPECT_EQ(CellText(h, 4, 14, 53), Padded(console::Concat({"E", std::to_string(c.entry)}), 40)) << c.keys;
    // The comma in the template counts as a place of the number, which is thus right-aligned in
    // ten columns and ends in column 77.
    EXPECT_EQ(h.Text(1, 60, 18), console::FormatTemplate(" ENTRY: #########,", c.entry)) << c.keys;
  }
  KardoHarness h;
  WriteFiftySeven(h);
  const std::string before = h.dir.Read("KARDO.DAT");
  h.Run("2 5 Enter XYZ F2 F1");
  EXPECT_EQ(h.dir.Read("KARDO.DAT"), before) << "unsaved typing is lost";
}

TEST(EditEntry, BrowsingAndTheDeleteToggleDiscardOneKeyTypedAhead) {
  for (const char* keys : {"F2", "F1", "F4"}) {
    KardoHarness h;
    WriteFiftySeven(h);
    h.Run(std::string("2 5 Enter ") + keys + " ~X ~Y");
    const int entry = keys[1] == '2' ? 6 : keys[1] == '1' ? 4 : 5;
    EXPECT_EQ(h.state().screen.current_entry.value(), entry) << keys;
    // Y takes the place of the E, giving Y6 after F2. With no key discarded the field would read
    // XY, and with both discarded E6.
    EXPECT_EQ(CellText(h, 4, 14, 53), Padded(console::Concat({"Y", std::to_string(entry)}), 40)) << keys << ": X was discarded";
  }
}

TEST(EditEntry, TheDeleteToggleChangesOnlyTheStatusOfTheMainRecord) {
  struct Case {
    const char* keys;
    std::int16_t status;
    std::string at_4_60;
    bool no_information;
  };
  // F4 switches the status between 9 and 0; it does not bring back the status of a saved entry, so
  // after F4 F4 the entry is shown as holding no information. The words at (4, 60) stay on the
  // screen after the second press, hence the same text in all four cases.
  for (const Case& c : {Case{"F4", 9, " ENTRY DELETED ", false}, Case{"F4 F4", 0, " ENTRY DELETED ", true},
                        Case{"XX F4", 9, " ENTRY DELETED ", false}, Case{"F4 F4 F4", 9, " ENTRY DELETED ", false}}) {
    KardoHarness h;
    WriteFiftySeven(h, 3);
    const std::string second = Padded("OWNER3", 340);
    h.dir.Write("KARDO.DA2", std::string(340 * 2, ' ') + second);
    const std::string main_before = MainRecord(h, 3);
    h.Run(std::string("2 3 Enter ") + c.keys);
    // Only the status bytes of the old record are altered here, so the comparison also catches XX,
    // or anything else, being saved by F4.
    std::string expected = main_before;
    console::PutInt16(expected, catalog::main_record::kStatus, c.status);
    EXPECT_EQ(MainRecord(h, 3), expected) << c.keys;
    EXPECT_EQ(SecondRecord(h, 3), second) << c.keys;
    EXPECT_EQ(h.Text(4, 60, 15), c.at_4_60) << c.keys;
    EXPECT_EQ(h.Text(22, 12, 33) == " NO INFORMATION HAS BEEN ENTERED ", c.no_information) << c.keys;
    EXPECT_EQ(CellText(h, 4, 14, 53), Padded("E3", 40)) << c.keys << ": typing not saved is lost";
  }
}

TEST(EditEntry, SavingADeletedOrUndeletedEntryMakesItASavedEntryAgain) {
  for (const char* keys : {"F4 F5", "F4 F4 F5"}) {
    KardoHarness h;
    WriteFiftySeven(h);
    h.Run(std::string("2 3 Enter ") + keys);
    // F5 sets the saved status whether it finds 9 or 0, and the record comes back byte for byte,
    // links included.
    EXPECT_EQ(MainRecord(h, 3), NumberedEntries(57)[2]) << keys;
    EXPECT_EQ(h.Text(6, 1, 28), kPrompt) << keys;
  }
}

TEST(EditEntry, F9LeavesTheEntryUnchanged) {
  KardoHarness h;
  WriteFiftySeven(h);
  const std::string before = h.dir.Read("KARDO.DAT");
  h.Run("2 3 Enter XX F9");
  EXPECT_EQ(h.Text(6, 1, 28), kPrompt);
  h.Press("3 Enter");
  EXPECT_EQ(CellText(h, 4, 14, 53), Padded("E3", 40));
  EXPECT_EQ(h.dir.Read("KARDO.DAT"), before);
}

TEST(EditEntry, SavingRewritesTheEntryInPlaceWithItsLinksAndANewStamp) {
  for (std::int16_t level : {1, 3, 5}) {
    KardoHarness h;
    auto mains = NumberedEntries(57);
    mains[2][130] = '\x77';  // a reserved byte of the entry itself
    WriteCatalog(h, level, 57, mains, 57);
    // Each record is filled to its full length: 318 + 2 + 20 = 340 bytes here and 124 + 2 = 126
    // below. The length passed to std::string keeps the zero byte, at which the literal would
    // otherwise end.
    h.dir.Write("KARDO.DA2", std::string(340 * 2, ' ') + Padded("OWNER3", 318) + std::string("\x02\x00", 2) + "01-01-1980  00:00:00");
    h.dir.Write("KARDO.DA3", std::string(126 * 2, ' ') + Padded("SHOP", 124) + std::string("\x02\x00", 2));
    const std::string header_before = h.dir.Read("KARDO.INV");
    std::string keys = "2 3 Enter NEW";
    // Bksp in the first cell leaves the O of OWNER3 alone, Right steps over it, and HOME typed
    // over WNER gives OHOME3.
    if (level >= 3) keys += " PgDn Bksp Right HOME";
    if (level == 5) keys += " PgDn MALL";
    h.Run(keys + " F5");
    const std::string what = "level " + std::to_string(level);
    // The old record is the base of the expected one, so the byte at 130 must survive the save; M3
    // and the links 4 and 2 stay as well.
    EXPECT_EQ(MainRecord(h, 3), MainRecordBytes({"NEW", "M3", "", "", "", "", 4, 2, catalog::kStatusSaved}, mains[2]))
        << what;
    EXPECT_EQ(h.dir.Read("KARDO.INV"), header_before) << what;
    if (level >= 3) {
      EXPECT_EQ(SecondRecord(h, 3), Padded("OHOME3", 318) + std::string("\x02\x00", 2) + "06-15-1989  14:03:27") << what;
    } else {
      // At level 1 the save leaves the second record alone, so even its old stamp stays.
      EXPECT_EQ(SecondRecord(h, 3), Padded("OWNER3", 318) + std::string("\x02\x00", 2) + "01-01-1980  00:00:00") << what;
    }
    if (level == 5) {
      EXPECT_EQ(ThirdRecord(h, 3), Padded("MALL", 124) + std::string("\x02\x00", 2)) << what;
    }
    EXPECT_EQ(h.Text(6, 1, 28), kPrompt) << what;
    EXPECT_EQ(CellText(h, 4, 14, 53), "") << what;
    // The prompt belongs to the edit screen: the next number opens it.
    h.Press("3 Enter");
    EXPECT_TRUE(h.OnEditScreen()) << what;
  }
}

}  // namespace
