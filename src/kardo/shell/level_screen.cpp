// The level screen: the detail level of the current catalog.
#include <optional>

#include "kardo/shell/screens.h"
#include "kardo/shell/shell_screen_areas.h"

namespace kardo {
namespace {

std::string CurrentLevelText(int stored) {
  const std::optional<Level> named = NamedLevel(stored);
  if (!named) return " THERE IS AN ERROR - SELECT A VERSION.";
  switch (*named) {
    case Level::kInsurance: return "INSURANCE";
    case Level::kDetail: return " DETAIL  ";
    case Level::kComplete: return " COMPLETE ";
  }
  return {};
}

}  // namespace

Step LevelScreen(Kardo& k) {
  auto& con = k.con;
  const std::string level_text = CurrentLevelText(k.state.catalog.level);
  k.NormalColours();
  con.Clear();
  k.ArrowColours();
  con.At(kLevelTitle.row, kLevelTitle.column, console::glyph::Text(console::glyph::kLeftArrowMark));
  k.NormalColours();
  con.Write(" SELECT VERSION ");
  k.ArrowColours();
  con.Write(console::glyph::Text(console::glyph::kRightArrowMark));
  k.NormalColours();

  con.At(kCurrentLevel.row, kCurrentLevel.column, "Current version is:");
  con.Write(level_text);
  const char* choices[] = {"F1 - Insurance", "F3 - Detail", "F5 - Complete"};
  for (const char* choice : choices) {
    con.NewLine();
    con.NewLine();
    con.Write(choice);
  }
  con.At(kLevelPrompt.row, kLevelPrompt.column, "Select One: ");
  con.Locate(kLevelInput.row, kLevelInput.column);
  con.ShowCursor();

  std::optional<Level> level;
  switch (FunctionKeyNumber(con.keys().Read())) {
    case 1: level = Level::kInsurance; break;
    case 3: level = Level::kDetail; break;
    case 5: level = Level::kComplete; break;
    default: break;
  }
  // Without an open catalog (its name was refused) there is no header to
  // write the level into; the reload leads to the file-name screen.
  OpenCatalog* open = k.catalog_if_open();
  if (!level || !open) return Step::kSettingsReload;

  con.Write(" VERSION SELECTED");
  con.keys().DiscardOne();
  open->catalog().header().WriteLevel(static_cast<std::int16_t>(StoredLevel(*level)));
  return Step::kFullRestart;
}

}  // namespace kardo
