// Program start, the full restart and the settings reload.
#include "console/numbers.h"
#include "catalog/save_recovery.h"
#include "kardo/shell/screens.h"
#include "kardo/shell/shell_screen_areas.h"

namespace kardo {
namespace {

// Function keys F1 to F9 deliver the characters 169 to 177; F10 delivers
// ESC and Enter, two keystrokes.
void AssignFunctionKeys(console::Console& con) {
  auto& keys = con.keys();
  for (int n = 1; n <= 9; ++n) keys.AssignFunctionKey(n, console::CharKey(FunctionKeyCode(n)));
  keys.AssignFunctionKey(10, console::CharKey(console::key::kEsc) + console::CharKey(console::key::kEnter));
}

void LoadColours(console::ProgramContext& program, const SettingsRecord& record) {
  program.colours = console::PaletteFromSettings(record.fore_colour(), record.back_colour());
  program.NormalColours();
}

}  // namespace

Step ProgramStart(console::Console& con, DisplayState& display) {
  con.Clear();
  con.At(kTopLeft.row, kTopLeft.column, " - BELONGINGSBOOK -");
  con.ShowCursor();
  display.first_start = true;
  return Step::kFullRestart;
}

Step FullRestart(console::Console& con, DisplayState& display) {
  display.single_page = false;
  con.keys().DiscardOne();
  return Step::kFullRestartVideoPages;
}

Step FullRestartVideoPages(console::Console& con, DisplayState& display) {
  // Page switches are skipped while single-page mode is on (the name
  // correction of the error handler resumes here keeping it).
  if (display.single_page) return Step::kFullRestartLoading;
  auto& screen = con.screen();
  // A display with one page fails here with code 5; the error handler then
  // switches to single-page mode and resumes after this step.
  for (int page = 1; page <= 3; ++page) {
    screen.SetActivePage(page);
    if (page == 1) screen.SetVisiblePage(1);
    screen.Clear();
  }
  screen.SetActivePage(1);
  return Step::kFullRestartLoading;
}

Step FullRestartLoading(console::Console& con, DisplayState& display) {
  if (!display.first_start) con.Write(" - LOADING NEW SETTINGS - ");
  display.first_start = false;
  AssignFunctionKeys(con);
  return Step::kSettingsReload;
}

Step SettingsReload(Kardo& k) {
  KardoState& s = k.state;
  k.con.keys().DiscardOne();

  k.settings = std::make_unique<SettingsFile>(k.files);
  SettingsRecord record2 = k.settings->Read(2);
  SettingsRecord record1 = k.settings->Read(1);
  s.catalog.names = DeriveCatalogNames(record1.data_file_name());
  LoadColours(k, record1);
  // A catalog that another program holds is left as it is: nothing is
  // written before the lock is taken. (A name with a digit goes to the
  // file-name screen below, before any file of it is opened.)
  const CatalogNames& names = s.catalog.names;
  CatalogOpening opening(k.files, k.catalog_if_open());
  if (!StemHasDigit(names.data_file_name) && !opening.TakeLock(names.data_file_name)) {
    return Step::kCatalogLocked;
  }

  s.catalog.index_in_use = record2.index_flag() == 1;
  record2.set_hand_off_marker(0);
  k.settings->Write(2, record2);
  s.catalog.index_configured = s.catalog.index_in_use;

  // The saves the redo log confirmed are replayed, an import UTILITY was
  // stopped in is undone, before the indexes are opened: both may write
  // their blocks.
  if (!StemHasDigit(names.data_file_name)) RecoverCatalog(k.files, names);
  if (!OpenIndexes(k, opening.indexes())) return Step::kFileNameScreen;

  auto catalog = std::make_unique<Catalog>(k.files, names, CatalogWrites::kThroughRedoLog);
  HeaderFile& header = catalog->header();
  s.catalog.level = header.ReadLevel();
  s.catalog.level_name = LevelName(s.catalog.level);
  catalog->OpenEntryFiles(LevelOfFiles(s.catalog.level));
  // A damaged count is not written back: the loading writes nothing.
  s.catalog.entry_count = header.EntryCount(catalog->MainRecordCount());
  s.screen.current_entry = s.catalog.entry_count.Next();
  s.catalog.last_saved_entry = header.LastSavedEntry();
  s.catalog.labels = header.LoadLabels();
  k.ReplaceOpenCatalog(opening.Complete(std::move(catalog)));
  return Step::kMenuRedisplay;
}

}  // namespace kardo
