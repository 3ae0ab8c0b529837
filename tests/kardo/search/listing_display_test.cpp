// A printed or disk listing shows an entry on the entry screen only when
// the terminal is due to show the screen; whatever the screen, the entry
// screen's cells and texts and the reports hold when the listing pauses,
// is left or ends is what they held when every entry was shown. Each case
// runs twice: on a terminal that is due at every look (every entry shown)
// and on one that is never due (entries shown only when the listing stops).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "console/concat.h"
#include "search_test_support.h"

namespace {

using namespace search_testing;
using testing_support::ScreenDump;

// Everything of the program a person or a later screen can meet.
struct Seen {
  std::vector<console::Cell> pages;
  int visible_page = 0;
  bool cursor_visible = false;
  int cursor_row = 0;
  int cursor_col = 0;
  int fore = 0;
  int back = 0;
  std::string cells;
  std::vector<std::string> row_text;
  std::vector<std::string> old_keys;
  kardo::EntryNumber current_entry;
  int current_page = 0;
  double running_total = 0;
  std::string report;
  std::vector<std::string> printed;
  bool operator==(const Seen&) const = default;
};

Seen SeenIn(KardoHarness& h) {
  Seen seen;
  const console::Screen& screen = h.screen();
  for (int page = 0; page < screen.page_count(); ++page) {
    for (int row = 1; row <= 25; ++row) {
      for (int col = 1; col <= 80; ++col) seen.pages.push_back(screen.CellAt(page, row, col));
    }
  }
  seen.visible_page = screen.visible_page();
  seen.cursor_visible = screen.cursor_visible();
  seen.cursor_row = screen.row();
  seen.cursor_col = screen.col();
  seen.fore = screen.fore();
  seen.back = screen.back();
  const kardo::EntryScreenState& entry_screen = h.state().screen;
  for (int row = 1; row <= kardo::kGridRows; ++row) {
    for (int col = 1; col <= kardo::kGridColumns; ++col) seen.cells.push_back(entry_screen.cells.At(row, col));
  }
  for (const std::string& text : entry_screen.row_text) seen.row_text.push_back(text);
  seen.old_keys.assign(entry_screen.old_index_keys.begin(), entry_screen.old_index_keys.end());
  seen.current_entry = entry_screen.current_entry;
  seen.current_page = entry_screen.current_page;
  seen.running_total = h.state().search.running_total;
  if (h.dir.Exists("KARDO.DOC")) seen.report = h.dir.Read("KARDO.DOC");
  seen.printed = h.printer.lines;
  return seen;
}

struct Output {
  const char* name;
  int f2_presses;  // from MONITOR
  bool to_file;    // the report file's name is asked for
};
constexpr Output kOutputs[] = {
    {"CONTINUOUS", 1, false}, {"DISK", 3, true}, {"LINE - CP", 4, false}, {"LINE - DSK", 5, true}};

std::string OutputKeys(const Output& output) {
  std::string keys;
  for (int i = 0; i < output.f2_presses; ++i) keys += " F2";
  return keys;
}

// `count` keys typed ahead, which the listing's looks at the keyboard take
// one by one, and then `key`: the listing meets it part-way.
std::string AfterLooks(int count, const std::string& key) {
  std::string keys;
  for (int i = 0; i < count; ++i) keys += " ~x";
  return keys + " ~" + key;
}

struct Walk {
  const char* name;
  bool fixture;  // catalog-2000 (indexing on, INSURANCE) or 300 entries at COMPLETE
  std::string (*start)(const Output&);
  std::string stop;   // typed ahead part-way; empty: the walk takes no key that stops it
  std::string after;  // pressed at the stop, to go on to the end
};

const Walk kWalks[] = {
    {"sequential search for VALUE 0 and up", false,
     [](const Output& o) {
       return "3 Enter Enter Enter Enter Enter 0" + OutputKeys(o) + " F6" + (o.to_file ? " Enter" : " ~x");
     },
     AfterLooks(120, "F8"), "x"},
    {"search through the index for LAMP", true,
     [](const Output& o) { return "3 LAMP" + OutputKeys(o) + " F6" + (o.to_file ? " Enter" : " ~x"); },
     AfterLooks(40, "F8"), "x"},
    {"sorted listing by description", true,
     [](const Output& o) { return console::Concat({"3", OutputKeys(o), " F4", o.to_file ? " Enter" : "", " F1"}); },
     AfterLooks(700, "Esc"), ""},
    {"range listing 20 to 280", false,
     [](const Output& o) {
       return console::Concat({"3", OutputKeys(o), " F3 20 Enter 280 Enter", o.to_file ? " Enter" : ""});
     },
     AfterLooks(100, "F9"), "x"},
};

void Prepare(KardoHarness& h, const Walk& walk, bool every_look) {
  h.terminal.ShowAtEveryLook(every_look);
  if (walk.fixture) {
    h.dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-2000");
  } else {
    WriteCatalog(h, 5, NumberedItems(300));
  }
}

TEST(ListingDisplay, WhatAListingLeavesWhenItStopsIsAsWhenEveryEntryWasShown) {
  for (const Walk& walk : kWalks) {
    for (const Output& output : kOutputs) {
      SCOPED_TRACE(std::string(walk.name) + ", " + output.name);
      // Run to the end, and run to a stop part-way and on from there.
      KardoHarness shown_all, shown_when_due;
      Prepare(shown_all, walk, true);
      Prepare(shown_when_due, walk, false);
      shown_all.Run(walk.start(output));
      shown_when_due.Run(walk.start(output));
      EXPECT_TRUE(SeenIn(shown_all) == SeenIn(shown_when_due)) << "at the end:\n" << ScreenDump(shown_when_due.screen());

      KardoHarness stopped_all, stopped_when_due;
      Prepare(stopped_all, walk, true);
      Prepare(stopped_when_due, walk, false);
      stopped_all.Run(walk.start(output) + walk.stop);
      stopped_when_due.Run(walk.start(output) + walk.stop);
      EXPECT_TRUE(SeenIn(stopped_all) == SeenIn(stopped_when_due))
          << "at the stop:\n" << ScreenDump(stopped_when_due.screen());
      if (walk.after.empty()) continue;
      stopped_all.Press(walk.after);
      stopped_when_due.Press(walk.after);
      EXPECT_TRUE(SeenIn(stopped_all) == SeenIn(stopped_when_due))
          << "after the stop:\n" << ScreenDump(stopped_when_due.screen());
    }
  }
}

// The report's bytes are those the program wrote when it loaded every
// entry into the entry screen to write its line (kept in the fixtures).
TEST(ListingDisplay, ALineDiskReportOfCatalog2000IsByteForByteAsBefore) {
  KardoHarness h;
  h.dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-2000");
  h.Run("3 Enter Enter Enter Enter Enter 0 F2 F2 F2 F2 F2 F6 Enter");
  ASSERT_TRUE(h.Shows("NO OTHER MATCHES FOUND")) << ScreenDump(h.screen());
  EXPECT_TRUE(h.Shows("TOTAL VALUE: $1,983,193.00"));
  std::ifstream before(std::string(BB_FIXTURES_DIR) + "/reports/catalog-2000-line-dsk.DOC", std::ios::binary);
  const std::string expected((std::istreambuf_iterator<char>(before)), std::istreambuf_iterator<char>());
  ASSERT_EQ(expected.size(), 156164u);
  EXPECT_TRUE(h.dir.Read("KARDO.DOC") == expected);
}

}  // namespace
