// The notice after a save whose VALUE does not read whole as a number: the
// save itself as ever (the text stored as typed), and one line in the
// message area of the screen the workflow goes on to, gone once that part
// of the screen is drawn again.
#include <gtest/gtest.h>

#include "entry_test_support.h"
#include "kardo/entry/entry_screen.h"

namespace {

using namespace entry_testing;

constexpr int kRow = 16;
constexpr int kColumn = 48;

std::string Notice(const KardoHarness& h) { return h.Text(kRow, kColumn, 30); }

std::string Padded30(const std::string& text) { return text + std::string(30 - text.size(), ' '); }

TEST(ValueNotice, TheNextNewEntryTellsWhatTheValueOfTheSavedOneCountsAs) {
  struct Case {
    const char* keys;
    const char* typed;
    const char* notice;  // empty: none
  };
  for (const Case& c : {Case{"1,500", "1,500", "#1 VALUE 1,500 READ AS 1.00"},
                        Case{"$1500", "$1500", "#1 VALUE $1500 READ AS 0.00"},
                        Case{"about Space 20", "about 20", "#1 VALUE about 20 READ AS 0.00"},
                        Case{"1500", "1500", ""}, Case{"12.50", "12.50", ""}, Case{"", "", ""}}) {
    KardoHarness h;
    h.Run(std::string("1 LAMP Enter Enter Enter Enter Enter ") + c.keys + " F5");
    EXPECT_EQ(MainRecord(h, 1), MainRecordBytes({"LAMP", "", "", "", "", c.typed, 1, 1, catalog::kStatusSaved}))
        << "the save stores the text as typed: " << c.typed;
    EXPECT_EQ(h.Text(1, 60, 18), " ENTRY:          2");
    EXPECT_EQ(Notice(h), Padded30(c.notice)) << c.typed;
    // Typing the next entry leaves it standing; the next save draws the
    // page again, and a value that reads whole leaves no notice.
    h.Press("CHAIR");
    EXPECT_EQ(Notice(h), Padded30(c.notice)) << c.typed;
    h.Press("Enter Enter Enter Enter Enter 75 F5");
    EXPECT_EQ(Notice(h), std::string(30, ' ')) << c.typed;
  }
}

TEST(ValueNotice, TheEditPromptAfterASaveTellsIt) {
  KardoHarness h;
  WriteCatalog(h, 1, 3, NumberedEntries(3), 3);
  h.Run("2 2 Enter Enter Enter Enter Enter Enter 2.000,00 F5");
  EXPECT_TRUE(h.Shows("ENTER ENTRY NUMBER TO EDIT: ")) << testing_support::ScreenDump(h.screen());
  EXPECT_EQ(Notice(h), Padded30("#2 VALUE 2.000,00 READ AS 2.00"));
  h.Press("3 Enter");
  EXPECT_EQ(h.Text(1, 60, 18), " ENTRY:          3");
  EXPECT_EQ(Notice(h), std::string(30, ' ')) << "told once";
}

TEST(ValueNotice, ALongTextOrNumberStillFitsTheMessageArea) {
  const std::string main = MainRecordBytes({"X", "", "", "", "", "12345678", 0, 0, catalog::kStatusSaved});
  EXPECT_EQ(kardo::ValueNotice(kardo::EntryNumber{1234567}, main), "") << "eight digits read whole";
  const std::string odd = MainRecordBytes({"X", "", "", "", "", "9999999,", 0, 0, catalog::kStatusSaved});
  EXPECT_EQ(kardo::ValueNotice(kardo::EntryNumber{12}, odd), "#12 VALUE READ AS 9999999.00") << "the typed text goes first";
  EXPECT_EQ(kardo::ValueNotice(kardo::EntryNumber{1234567}, odd), "#1234567 VALUE = 9999999.00");
  EXPECT_EQ(kardo::ValueNotice(kardo::EntryNumber{16777216}, odd), "#16777216 VALUE = 9999999.00");
}

}  // namespace
