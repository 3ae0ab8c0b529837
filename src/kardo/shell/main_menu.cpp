// The main menu: its redisplay, the menu loop, the colour and single-page
// toggles, the hand-overs to UTILITY and CAVEL, and the end of the program.
#include <array>
#include <vector>

#include "console/device_error.h"
#include "console/keys.h"
#include "console/menu.h"
#include "console/screen_parts.h"
#include "console/templates.h"
#include "kardo/shell/screens.h"
#include "kardo/shell/shell_screen_areas.h"

namespace kardo {
namespace {

constexpr int kItems = 7;
constexpr const char* kFunctionLoading = " FUNCTION LOADING ";

// Item 1 lands on row 4 and item 7 on row 16, which keeps the list clear of the prompt on row 19.
int ItemRow(int item) { return 2 * item + 2; }

std::string ItemText(const CatalogState& open_catalog, int item) {
  switch (item) {
    case 1: return " <1> Make New Entries ";
    case 2: return " <2> Edit An Existing Entry ";
    case 3: return " <3> Search / Printed Reports ";
    case 4: return " <4> Inventory Utilities ";
    case 5: return console::FormatTemplate(" <5> File Name [ \\        \\ ] ", open_catalog.names.short_name);
    case 6: return console::FormatTemplate(" <6> Level [ \\          \\ ] ", open_catalog.level_name);
    default: return " <7> Insurance Planning ";
  }
}

// MenuRedisplay and MenuLoop each build their own menu from here. They agree on the highlight
// because both pass display.menu_item, by reference.
console::Menu Functions(console::ProgramContext& program, const CatalogState& open_catalog, int& highlighted) {
  std::vector<console::MenuItem> items;
  for (int item = 1; item <= kItems; ++item) items.push_back({ItemRow(item), ItemText(open_catalog, item)});
  return console::Menu(program, kMenuItemColumn, std::move(items), highlighted);
}

void ResetScreenState(KardoState& s) {
  s.screen.current_page = 1;
  s.screen.ForgetDrawnPages();
  s.screen_mode = ScreenMode::kNewEntry;
  s.search.running_total = 0;
  s.correction_count = 0;
  s.start_over_code = 0;
  s.search.search_start_entry = EntryNumber{1};
}

// The table is indexed by the item number itself. Items count from 1, so slot 0 is only a filler
// that would lead back to the menu; item 5, for example, gives the file-name screen. The number
// must lie in 0 to 7, as nothing here checks it.
Step RunItem(int item) {
  static constexpr std::array<Step, 8> kItemSteps = {
      Step::kMenuLoop,           Step::kNewEntryStart,  Step::kAskEntryToEdit,
      Step::kSearchScreen,       Step::kUtilitiesHandOver, Step::kFileNameScreen,
      Step::kLevelScreen,        Step::kPlannerHandOver};
  return kItemSteps[static_cast<std::size_t>(item)];
}

}  // namespace

Step MenuRedisplay(Kardo& k) {
  KardoState& s = k.state;
  // The menu names the catalog that entries are saved into: without it
  // open (its opening failed, its name was refused) one that opens comes
  // back first.
  if (!CatalogOpenAsNamed(k)) return BringBackUsableCatalog(k);
  k.ShowPage(1);
  k.NormalColours();
  ResetScreenState(s);

  k.con.Clear();
  // The bar stops two columns short of the right edge.
  console::DrawTitleBar(k.con, "  BELONGINGSBOOK  ", console::glyph::kDarkShade, console::kColumns - 2);
  console::DrawLegend(k, {{1, " F1 - TOGGLE COLOR "},
                          {33, " INDEX [     ] "},
                          {42, s.catalog.index_in_use ? "ON " : "OFF"},
                          {69, " F10 - DOS "}});

  // Set before the menu is built, so every redisplay starts with item 1 highlighted, also the one
  // that follows F6.
  s.display.menu_item = 1;
  Functions(k, k.state.catalog, k.state.display.menu_item).Draw();
  // Light shades at both ends of the bar tell that single-page mode is on.
  if (s.display.single_page) {
    const std::string mark = console::glyph::Text(console::glyph::kLightShade);
    k.con.screen().WriteAt(kSinglePageMarkLeft.row, kSinglePageMarkLeft.column, mark);
    k.con.screen().WriteAt(kSinglePageMarkRight.row, kSinglePageMarkRight.column, mark);
  }
  k.con.At(kMenuPrompt.row, kMenuPrompt.column, "Select a function: ");
  return Step::kMenuLoop;
}

Step MenuLoop(Kardo& k) {
  console::Menu menu = Functions(k, k.state.catalog, k.state.display.menu_item);
  for (;;) {
    // Blanks columns 48 to 77, exactly the 30 characters of the longest loading notice, so no tail
    // of an earlier notice stays beside the cursor.
    k.con.Blank(kMenuInput.row, kMenuInput.column, kMenuInputWidth);
    k.con.Locate(kMenuInput.row, kMenuInput.column);
    k.con.ShowCursor();
    k.NormalColours();
    const console::Key key = k.con.keys().Read();
    if (console::IsExtended(key)) {
      menu.MoveBy(key);
      continue;
    }
    if (IsFunctionKey(key, 1)) return Step::kColourToggle;
    if (IsFunctionKey(key, 6)) {
      // The marks on the title bar are drawn only by MenuRedisplay, so the new mode shows only
      // after going back through it.
      k.state.display.single_page = !k.state.display.single_page;
      return Step::kMenuRedisplay;
    }
    k.con.Locate(kMenuInput.row, kMenuInput.column);
    k.con.Write(kFunctionLoading);
    if (const int item = menu.ChosenBy(key)) return RunItem(item);
    // F10 ends the program here too: it is assigned to deliver ESC followed by Enter, and the ESC
    // is read first.
    if (IsEscKey(key)) return Step::kEndProgram;
    // Any other key: the loading notice is erased again at the top.
  }
}

// Switches between two fixed pairs: foreground 7 in use gives 15 on 1, and any other foreground
// gives 7 on 0. Record 1 is read before it is written because it also holds the data file name.
// The palette itself changes in SettingsReload, which loads the stored colours.
Step ColourToggle(Kardo& k) {
  SettingsRecord record = k.settings->Read(1);
  if (k.colours.fore == 7) {
    record.set_colours(15, 1);
  } else {
    record.set_colours(7, 0);
  }
  k.con.keys().DiscardOne();
  k.settings->Write(1, record);
  return Step::kSettingsReload;
}

// The marker must be in settings record 2 before UTILITY starts. SettingsReload sets it back to 0
// when KARDO next loads its settings. The catalog is let go before the start, since its lock would
// otherwise still be held.
Step UtilitiesHandOver(Kardo& k) {
  k.con.At(kMenuInput.row, kMenuInput.column, " LOADING INVENTORY UTILITIES  ");
  SettingsRecord record = k.settings->Read(2);
  record.set_hand_off_marker(kUtilityHandOffMarker);
  k.settings->Write(2, record);
  if (OpenCatalog* open = k.catalog_if_open()) open->HandOver();
  k.hand_over.Start("UTILITY");
  return Step::kFinished;
}

Step PlannerHandOver(Kardo& k) {
  if (OpenCatalog* open = k.catalog_if_open()) open->HandOver();
  k.hand_over.Start("CAVEL");
  return Step::kFinished;
}

// The catalog may be absent here, for instance after a failed opening, and the end then simply
// skips closing it.
Step EndProgram(Kardo& k) {
  k.state.ending = true;
  auto& screen = k.con.screen();
  if (screen.page_count() > 1) screen.SetPages(0, 0);
  k.NormalColours();
  k.con.Clear();
  const std::string closing = "B E L O N G I N G S B O O K   Finished";
  k.con.At(kTopLeft.row, kTopLeft.column, closing);
  if (OpenCatalog* open = k.catalog_if_open()) open->Close();
  k.con.terminal().Restore(closing);
  return Step::kFinished;
}

// Unlike EndProgram, this neither clears the screen nor closes the catalog. The redo log is not
// emptied on this path; confirmed saves still in it are replayed by the next settings reload.
Step ImmediateEnd(Kardo& k) {
  k.state.ending = true;
  k.con.terminal().Restore();
  return Step::kFinished;
}

}  // namespace kardo
