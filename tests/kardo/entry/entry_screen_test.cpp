// The entry screen: the pages each level has, their frames, colours and
// legends, loading an entry, and moving between pages on a four-page and on
// a single-page console.
#include <gtest/gtest.h>

#include "entry_test_support.h"
#include "kardo/entry/entry_screen.h"

namespace {

using namespace entry_testing;

// Texts placed on an 80-column row of blanks.
std::string Placed(std::initializer_list<std::pair<int, std::string>> items) {
  // Columns count from 1. Each text replaces as many blanks as it is long, so the row stays 80
  // wide only while the texts end by column 80.
  std::string row(80, ' ');
  for (const auto& [col, text] : items) row.replace(static_cast<std::size_t>(col - 1), text.size(), text);
  return row;
}

// Only the start of a row is compared, because hints and messages share rows with the fields: row
// 18 of page 2 holds UPDATED and, from column 50, the PgDn hint.
std::string Prefix(const KardoHarness& h, int row, std::size_t length) { return h.Row(row).substr(0, length); }

void ExpectRows(const KardoHarness& h, std::initializer_list<std::pair<int, std::string>> rows, const std::string& what) {
  for (const auto& [row, text] : rows) EXPECT_EQ(Prefix(h, row, text.size()), text) << what << " row " << row;
}

// Both hints are padded to 22 characters, so one read of 22 columns at column 50 finds either of
// them, or 22 blanks where there is none.
const std::string kPgDnHint = " PgDn - NEXT PAGE     ";
const std::string kPgUpHint = " PgUp - PREVIOUS PAGE ";

TEST(EntryScreen, PageOneHasTheSixFieldsAndAHintWhenTheLevelHasMorePages) {
  for (std::int16_t level : {1, 3, 5}) {
    KardoHarness h;
    WriteCatalog(h, level, 0, {});
    h.Run("1");
    const std::string what = "level " + std::to_string(level);
    // Bar and title take 17 + 26 + 16 = 59 columns, which puts ENTRY in the part that starts at
    // column 60. The new entry is number 1 because the catalog is empty.
    EXPECT_EQ(h.Row(1), std::string(17, '\xB2') + " INFORMATION ENTRY SCREEN " + std::string(16, '\xB2') +
                            " ENTRY:          1" + "   ")
        << what;
    ExpectRows(h,
               {{4, Frame("DESCRIPTION ", 40)},
                {6, Frame("MODEL# ", 40)},
                {8, Frame("ID MARK ", 40)},
                {10, Frame("SERIAL NUM. ", 20)},
                {12, Frame("NOTE ", 25)},
                {14, "VALUE \x11$" + Shades(8) + "\x10"}},
               what);
    EXPECT_EQ(h.Text(17, 50, 22), level > 1 ? kPgDnHint : std::string(22, ' ')) << what;
    EXPECT_EQ(h.Row(25), Placed({{1, " F3 - COPY LAST ENTRY "}, {41, " F5 - SAVE "}, {67, " F10 - MENU "}})) << what;
    EXPECT_EQ(h.screen().row(), 4);
    EXPECT_EQ(h.screen().col(), 14);
  }
}

TEST(EntryScreen, PagesTwoAndThreeFollowTheLevel) {
  struct Case {
    std::int16_t level;
    const char* keys;
    int page;
  };
  // Level 1 has one page, level 3 two and level 5 three. PgDn on the last page and PgUp on the
  // first stay where they are.
  for (const Case& c : {Case{1, "1 PgDn", 1}, Case{3, "1 PgDn", 2}, Case{3, "1 PgDn PgDn", 2}, Case{5, "1 PgDn", 2},
                        Case{5, "1 PgDn PgDn", 3}, Case{5, "1 PgDn PgDn PgDn", 3}, Case{3, "1 PgUp", 1}}) {
    KardoHarness h;
    WriteCatalog(h, c.level, 0, {});
    h.Run(c.keys);
    const std::string what = std::string(c.keys) + " at level " + std::to_string(c.level);
    EXPECT_EQ(h.state().screen.current_page, c.page) << what;
    EXPECT_EQ(h.screen().visible_page(), c.page) << what;
    if (c.page == 2) {
      // Rows 4 and 6 repeat page 1 for context; the first field to edit is in row 8, where the
      // cursor is expected. Its caption takes 9 columns and the arrow mark column 10, hence column
      // 11.
      ExpectRows(h,
                 {{4, Frame("DESCRIPTION ", 40)},
                  {6, Frame("MODEL# ", 40)},
                  {8, Frame("OWNER(s) ", 40)},
                  {10, Frame("LOCATION ", 40)},
                  {12, Frame("OTHER ", 40)},
                  {14, Frame("TYPE ", 10)},
                  {16, Frame("PURCHASE DATE ", 8)},
                  {18, Frame("UPDATED ", 20)},
                  {20, Frame("NOTE  -1 ", 60)},
                  {22, Frame("NOTE  -2 ", 60)},
                  {24, Frame("NOTE  -3 ", 60)}},
                 what);
      EXPECT_EQ(h.Text(17, 50, 22), kPgUpHint) << what;
      EXPECT_EQ(h.Text(18, 50, 22), c.level == 5 ? kPgDnHint : std::string(22, ' ')) << what;
      EXPECT_EQ(h.Row(25), std::string(80, ' ')) << what;
      EXPECT_EQ(h.screen().row(), 8);
      EXPECT_EQ(h.screen().col(), 11);
    }
    if (c.page == 3) {
      ExpectRows(h,
                 {{8, Frame("ID MARK ", 40)},
                  {10, Frame("PUR. FROM ", 35)},
                  {12, Frame("ADDRESS ", 35)},
                  {14, Frame("CITY/STATE ", 30)},
                  {16, Frame("ORIGINAL COST $ ", 6)},
                  {18, Frame("NOTE ", 14)},
                  {20, Frame("LOCATION ", 4)}},
                 what);
      EXPECT_EQ(h.Text(17, 50, 22), kPgUpHint) << what;
      EXPECT_EQ(h.screen().row(), 10);
      EXPECT_EQ(h.screen().col(), 12);
    }
  }
}

TEST(EntryScreen, CaptionsComeFromTheLabelsInTheirPlaces) {
  KardoHarness h;
  WriteCatalog(h, 5, 0, {});
  // The captions lie in the header, so it is patched after WriteCatalog has made it and before the
  // program runs. Each text is as long as the bytes it replaces, 4, 8 and 14 at offsets 24, 30 and
  // 112, so that nothing behind it moves.
  std::string header = h.dir.Read("KARDO.INV");
  header.replace(14 * 1 + 10, 4, "ROOM");        // label 1
  header.replace(14 * 2 + 2, 8, "SHELF   ");    // label 11
  header.replace(14 * 8, 14, "PLACE         ");  // label 4, shown in 5 characters
  h.dir.Write("KARDO.INV", header);
  h.Run("1");
  ExpectRows(h, {{12, Frame("ROOM ", 25)}}, "label 1");
  h.Run("1 PgDn");
  ExpectRows(h, {{12, Frame("PLACE ", 40)}}, "label 4");
  h.Run("1 PgDn PgDn");
  ExpectRows(h, {{20, Frame("SHELF    ", 4)}}, "label 11");
}

std::string ColourSettings(std::int16_t fore, std::int16_t back) {
  // The settings record has 44 bytes: the foreground at 0 and the background at 2, each a 16-bit
  // number, then the data file name in 14 bytes from 4. The rest stays zero.
  std::string r(44, '\0');
  console::PutInt16(r, 0, fore);
  console::PutInt16(r, 2, back);
  r.replace(4, 14, Padded("KARDO.DAT", 14));
  return r;
}

TEST(EntryScreen, ArrowMarksOfThePageBeingEditedStandInTheArrowColour) {
  KardoHarness h;
  h.dir.Write("KARDO.BMS", ColourSettings(15, 1));
  WriteCatalog(h, 3, 0, {});
  h.Run("1");
  struct Spot {
    int row, col, fg, bg;
  };
  // Only the marks around a field, columns 13 and 54 of row 4, take colour 14. The cells between
  // them and the $ in row 14, although it stands next to a mark, keep 15 on 1, while the legend
  // and the hint swap the two colours.
  for (const Spot& s : {Spot{1, 1, 15, 1}, Spot{4, 1, 15, 1}, Spot{4, 13, 14, 1}, Spot{4, 14, 15, 1},
                        Spot{4, 54, 14, 1}, Spot{14, 8, 15, 1}, Spot{25, 2, 1, 15}, Spot{17, 50, 1, 15}}) {
    EXPECT_EQ(h.CellAt(s.row, s.col).fg, s.fg) << s.row << "," << s.col;
    EXPECT_EQ(h.CellAt(s.row, s.col).bg, s.bg) << s.row << "," << s.col;
  }
  // On page 2 the repeated page-1 rows are context only: normal colours.
  h.Run("1 PgDn");
  EXPECT_EQ(h.CellAt(4, 13).fg, 15);
  // OWNER(s) is the first field that belongs to page 2 itself, so its mark in column 10 has the
  // arrow colour.
  EXPECT_EQ(h.CellAt(8, 10).fg, 14);
}

// Page 1 drawn anew in each screen that has one: the single-page console
// draws it at every return from page 2, so it is drawn in the mode of the
// screen it belongs to.
TEST(EntryScreen, TheLegendFollowsTheScreenMode) {
  struct Case {
    const char* keys;
    int pages;
    const char* title;
    std::string legend;
    bool number;
    bool search_result;
  };
  const std::string edit = Placed({{1, " F1/2 - BWD/FWD "}, {18, " F4 - DELETE "}, {32, " F5 - SAVE "},
                                   {58, " F9 - NEW "}, {69, " F10 - MENU "}});
  const std::string search_result = Placed({{1, " F1 - SEARCH AGAIN "},
                                            {27, " F5 - SAVE CHANGES "},
                                            {49, " F9 - END SEARCH "},
                                            {69, " F10 - EXIT "}});
  const std::string search_screen = Placed({{1, " F1 - HELP "},
                                            {15, " F2 - MONITOR    "},
                                            {35, " F3/4 ALL "},
                                            {48, " F6/7/8 - START "},
                                            {68, " F10 - EXIT "}});
  const char* kEditTitle = " EDIT / CHANGE SCREEN ";
  const char* kSearchTitle = " PRINT / SEARCH SCREEN ";
  // The print/search screen is first drawn with ENTRY in the bar, but the redraw after PgDn PgUp
  // on a single page leaves it out as long as no search was started. After F6 or F7 the redraw
  // shows ENTRY again, together with the legend of a search result.
  for (const Case& c : {Case{"2 1 Enter", 4, kEditTitle, edit, true, false},
                        Case{"3", 4, kSearchTitle, search_screen, true, false},
                        Case{"3 PgDn PgUp", 1, kSearchTitle, search_screen, false, false},
                        Case{"3 E2 F6 PgDn PgUp", 1, kSearchTitle, search_result, true, true},
                        Case{"3 F7 PgDn PgUp", 1, kSearchTitle, search_result, true, true}}) {
    KardoHarness h(c.pages);
    std::vector<std::string> mains = NumberedEntries(3);
    console::PutInt16(mains[2], catalog::main_record::kStatus, catalog::kStatusDeleted);
    WriteCatalog(h, 3, 3, mains, 3);
    h.Run(c.keys);
    EXPECT_EQ(h.Row(25), c.legend) << c.keys;
    EXPECT_EQ(h.Text(1, 60, 8), c.number ? " ENTRY: " : std::string(8, '\xB2')) << c.keys;
    EXPECT_EQ(h.Text(1, 18, static_cast<int>(std::string(c.title).size())), c.title) << c.keys;
    if (c.search_result) {
      // The first legend text ends in column 19 and the second starts in column 27, so column 22
      // lies in a gap and column 2 in a text.
      EXPECT_EQ(h.CellAt(25, 22).bg, 0) << "the gaps of the search legend are in normal colours";
      EXPECT_EQ(h.CellAt(25, 2).bg, 7);
    }
  }
}

TEST(EntryScreen, ThePrintSearchScreenShowsNoEntryNumberOnAnyPage) {
  for (const char* keys : {"3 PgDn", "3 PgDn PgDn"}) {
    KardoHarness h;
    WriteCatalog(h, 5, 5, NumberedEntries(5), 5);
    h.Run(keys);
    // The test ends here unless the keys have left page 1, which has no PgUp hint; otherwise the
    // checks of the bar would judge the wrong page.
    ASSERT_EQ(h.Text(17, 50, 22), kPgUpHint) << keys;
    EXPECT_EQ(h.Text(1, 18, 23), " PRINT / SEARCH SCREEN ") << keys;
    EXPECT_EQ(h.Text(1, 41, 35), std::string(35, '\xB2')) << keys << ": the title bar runs on where the number would be";
    EXPECT_EQ(h.Text(1, 76, 5), std::string(5, ' ')) << keys;
  }
}

// Entry 1 holds a byte 200 and a bell byte in DESCRIPTION and 0xFF on
// page 2; entry 2 is deleted; entry 3 holds data but status 0.
void WriteLoadingCatalog(KardoHarness& h) {
  MainFields one;
  one.description = "LA\xC8P\x07";
  // The three entries give the running total three kinds of VALUE: 125.50 counts in full, ABC as
  // 0, and 1,200 as 1 because reading stops at the comma.
  one.value = "  125.50";
  MainFields two;
  two.description = "GONE";
  two.value = "ABC";
  two.status = catalog::kStatusDeleted;
  MainFields three;
  three.description = "HALF";
  three.value = "1,200";
  three.status = 0;
  WriteCatalog(h, 3, 3, {MainRecordBytes(one), MainRecordBytes(two), MainRecordBytes(three)});
  std::string second(340, ' ');
  second.replace(0, 9, "OWNER \xFFX ");
  h.dir.Write("KARDO.DA2", second);
}

TEST(EntryScreen, LoadedCharactersAreSanitisedInTheCellsButShownAsStored) {
  KardoHarness h;
  WriteLoadingCatalog(h);
  h.Run("2 1 Enter");
  EXPECT_EQ(CellText(h, 4, 14, 53), Padded("LA P ", 40));
  EXPECT_EQ(h.state().screen.row_text[4], Padded("LA P ", 40));
  EXPECT_EQ(h.Text(4, 14, 6), "LA\xC8P\x07 ") << "the stored bytes themselves are shown";
  EXPECT_EQ(h.CellAt(4, 16).bg, 7) << "loaded contents stand in reverse video";
  // The cells of page 2 are filled along with those of page 1, before PgDn is pressed, and the
  // byte 0xFF has become a blank in them.
  EXPECT_EQ(h.state().screen.row_text[1], Padded("OWNER  X", 40));
  EXPECT_EQ(h.Text(20, 3, 20), std::string(20, ' ')) << "the loading notice is removed";
  h.Run("2 1 Enter PgDn");
  // Page 2 shows the cleaned cells, a blank where the file holds 0xFF, unlike page 1 above, which
  // shows the bytes as stored.
  EXPECT_EQ(h.Text(8, 11, 9), "OWNER  X ");
  EXPECT_EQ(h.CellAt(8, 11).bg, 7);
}

TEST(EntryScreen, TheStatusMessageAndTheRunningTotalFollowTheLoadedEntry) {
  struct Case {
    const char* keys;
    std::string at_4_60;
    std::string at_22_12;
    double total;
  };
  const std::string no_information = " NO INFORMATION HAS BEEN ENTERED ";
  // Each entry loaded adds its VALUE: F2 F2 from entry 1 gives 125.5 + 0 + 1 = 126.5. A saved
  // entry clears ENTRY DELETED, as F1 from entry 2 shows, but entry 3 with its status 0 leaves
  // those words standing beside its own message.
  for (const Case& c : {Case{"2 1 Enter", std::string(15, ' '), std::string(33, ' '), 125.5},
                        Case{"2 2 Enter", " ENTRY DELETED ", std::string(33, ' '), 0},
                        Case{"2 3 Enter", std::string(15, ' '), no_information, 1},
                        Case{"2 1 Enter F2 F2", " ENTRY DELETED ", no_information, 126.5},
                        Case{"2 2 Enter F1", std::string(15, ' '), std::string(33, ' '), 125.5}}) {
    KardoHarness h;
    WriteLoadingCatalog(h);
    h.Run(c.keys);
    EXPECT_EQ(h.Text(4, 60, 15), c.at_4_60) << c.keys;
    EXPECT_EQ(h.Text(22, 12, 33), c.at_22_12) << c.keys;
    EXPECT_DOUBLE_EQ(h.state().search.running_total, c.total) << c.keys;
  }
}

TEST(EntryScreen, PrintedCellsCloseUpTheGapsOfAField) {
  // A, B in columns 14 and 15, C in column 18.
  KardoHarness single(1);
  WriteCatalog(single, 3, 0, {});
  single.Run("1 A B Right Right C PgDn");
  // Cells without a character are skipped when a row is printed and shades fill up the end, so C
  // moves from column 18 to column 16. The literal is split in two because A, B and C are hex
  // digits and would be read as part of the escape before them.
  EXPECT_EQ(single.Text(4, 13, 6), "\x11" "ABC\xB1\xB1");
  EXPECT_EQ(single.CellAt(4, 14).bg, 0) << "context rows stand in normal colours";
  single.Run("1 A B Right Right C PgDn PgUp");
  EXPECT_EQ(single.Text(4, 13, 6), "\x11" "ABC\xB1\xB1");
  EXPECT_EQ(single.CellAt(4, 14).bg, 7);
  // Four pages: page 1 comes back exactly as it was left.
  KardoHarness four;
  WriteCatalog(four, 3, 0, {});
  four.Run("1 A B Right Right C PgDn PgUp");
  EXPECT_EQ(four.Text(4, 13, 7), "\x11" "AB\xB1\xB1" "C\xB1");
  EXPECT_EQ(four.CellAt(4, 14).bg, 0);
}

TEST(EntryScreen, FourPagesShowDrawnPagesAgainWhileASinglePageRedraws) {
  struct Case {
    const char* keys;
    int page, row, col;
    char typed;
    // With four pages, PgUp brings back the page kept on the console, its typed letter in normal
    // colours, while PgDn draws the page anew with the letter in reverse. With one page each move
    // is a redraw, so reverse is expected in all the cases.
    bool reverse_on_four, reverse_on_one;
  };
  // X typed on page 1, Y on page 2, Z on page 3.
  for (const Case& c : {Case{"1 X PgDn Y PgDn Z PgUp", 2, 8, 11, 'Y', false, true},
                        Case{"1 X PgDn Y PgDn Z PgUp PgUp", 1, 4, 14, 'X', false, true},
                        Case{"1 X PgDn Y PgDn Z PgUp PgUp PgDn", 2, 8, 11, 'Y', true, true},
                        Case{"1 X PgDn Y PgDn Z PgUp PgDn", 3, 10, 12, 'Z', true, true}}) {
    for (int pages : {4, 1}) {
      KardoHarness h(pages);
      WriteCatalog(h, 5, 0, {});
      h.Run(c.keys);
      const std::string what = std::string(c.keys) + " on " + std::to_string(pages) + " page(s)";
      EXPECT_EQ(h.state().screen.current_page, c.page) << what;
      // Only a console of four pages has a visible page that follows the entry page; with one,
      // page 0 stays visible and current_page alone tells which page is shown.
      EXPECT_EQ(h.screen().visible_page(), pages == 4 ? c.page : 0) << what;
      EXPECT_EQ(h.CellAt(c.row, c.col).ch, static_cast<std::uint8_t>(c.typed)) << what;
      const bool reverse = pages == 4 ? c.reverse_on_four : c.reverse_on_one;
      EXPECT_EQ(h.CellAt(c.row, c.col).bg, reverse ? 7 : 0) << what;
      // Paging puts the cursor in the first cell of the page's first field, not behind the letter
      // typed there, on both kinds of console.
      EXPECT_EQ(h.state().screen.cursor_row, c.row) << what;
      EXPECT_EQ(h.state().screen.cursor_column, c.col) << what;
    }
  }
}

}  // namespace
