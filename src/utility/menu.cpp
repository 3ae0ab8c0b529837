// UTILITY's menu: the nine functions at column 28 on rows 4 to 20, chosen
// by the arrows and Enter or by their digit, the catalog's line below the
// prompt; F1 shows its help; ESC or F10 leaves.
#include <array>
#include <vector>

#include "console/device_error.h"
#include "console/keyboard.h"
#include "console/keys.h"
#include "console/menu.h"
#include "console/templates.h"
#include "catalog/catalog.h"
#include "catalog/maintenance/catalog_facts.h"
#include "utility/screen_parts.h"
#include "utility/screens.h"

namespace utility {
namespace {

constexpr int kItems = 9;
constexpr int kCatalogRow = 22;
constexpr int kItemColumn = 28;
constexpr int kPromptRow = 21;
constexpr int kInputColumn = 48;

int ItemRow(int item) { return 2 * item + 2; }

std::string ItemText(const Utility& u, int item) {
  switch (item) {
    case 1: return " <1> Build / Rebuild Indexes ";
    case 2: return std::string(" <2> Indexing [ ") + (u.state.index_on ? "ON " : "OFF") + " ] ";
    case 3: return " <3> Check Indexes ";
    case 4: return " <4> Field Captions ";
    case 5: return " <5> Planner Colors ";
    case 6: return " <6> Export / Import ";
    case 7: return " <7> Claim Report / Backup / Restore ";
    case 8: return " <8> Attachments ";
    default: return " <9> Phone ";
  }
}

console::Menu Functions(Utility& u) {
  std::vector<console::MenuItem> items;
  for (int item = 1; item <= kItems; ++item) items.push_back({ItemRow(item), ItemText(u, item)});
  return console::Menu(u, kItemColumn, std::move(items), u.state.menu_item);
}

Step RunItem(Utility& u, int item) {
  static constexpr std::array<Step, kItems + 1> kItemSteps = {
      Step::kMenu,     Step::kRebuild,        Step::kSwitchIndexing, Step::kCheckIndexes,
      Step::kCaptions, Step::kPlannerColours, Step::kExchange,       Step::kSafekeeping,
      Step::kAttachments, Step::kPhone};
  u.state.menu_item = item;
  return kItemSteps[static_cast<std::size_t>(item)];
}

// The catalog's name, level and count; a catalog whose files cannot be
// opened is said so here, and the menu stays usable for the other functions.
void DrawCatalogLine(Utility& u) {
  std::string line = console::FormatTemplate("Catalog [ \\        \\ ]", u.state.names.short_name);
  catalog::CatalogFacts facts;
  try {
    facts = catalog::ReadCatalogFacts(u.files, u.state.names);
  } catch (const console::DeviceError& error) {
    u.con.At(kCatalogRow, kItemColumn, line + "   cannot be opened (code " + std::to_string(error.code()) + ")");
    return;
  }
  if (!facts.main_exists) {
    line += "   no main file";
  } else {
    line += "   " + catalog::LevelName(facts.level) + ", " + facts.entry_count.ToString() + " entries";
  }
  u.con.At(kCatalogRow, kItemColumn, line);
  // KARDO switches the index off for the run when a file is missing.
  if (u.state.index_on && facts.main_exists && !facts.stem_has_digit && !facts.all_indexes_present()) {
    u.con.At(kCatalogRow + 1, kItemColumn, "Index files missing: <1> builds them.");
  }
}

}  // namespace

Step MenuScreen(Utility& u) {
  DrawScreen(u, "");
  console::Menu menu = Functions(u);
  menu.Draw();
  DrawCatalogLine(u);
  u.con.At(kPromptRow, 30, "Select a function: ");
  DrawLegend(u, {{2, " F1 - HELP "}, {33, " INDEX [     ] "}, {42, u.state.index_on ? "ON " : "OFF"}});
  if (u.state.started_from_kardo) {
    DrawLegend(u, {{60, " ESC/F10 - MAIN MENU "}});
  } else {
    DrawLegend(u, {{66, " ESC/F10 - DOS "}});
  }

  for (;;) {
    u.con.Locate(kPromptRow, kInputColumn);
    u.con.ShowCursor();
    const console::Key key = u.con.keys().Read();
    if (IsLeaveKey(key.text)) return Step::kLeave;
    if (console::IsExtended(key)) {
      if (console::IsUnassignedFunctionKey(key, 1)) return Step::kMenuHelp;
      menu.MoveBy(key);
      continue;
    }
    if (const int item = menu.ChosenBy(key)) return RunItem(u, item);
    u.con.Beep();
  }
}

}  // namespace utility
