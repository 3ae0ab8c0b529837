// The screen of a catalog that another program holds: KARDO writes
// nothing to it and offers to end or to choose another catalog.
#include "kardo/shell/function_keys.h"
#include "kardo/shell/screens.h"
#include "kardo/shell/shell_screen_areas.h"
#include "kardo/catalog_vocabulary.h"
#include "catalog/record_fields.h"

namespace kardo {

Step CatalogLockedScreen(console::ProgramContext& program, const CatalogState& open_catalog) {
  program.NormalColours();
  program.con.Clear();
  program.con.At(kCatalogInUse.row, kCatalogInUse.column, "The catalog " + TrimRight(open_catalog.names.data_file_name) + " is in use by another program.");
  program.con.At(kOneProgramRule.row, kOneProgramRule.column, "Only one program at a time can work on a catalog; nothing has been changed.");
  program.con.At(kAnotherCatalogChoice.row, kAnotherCatalogChoice.column, "Push F1 to use another catalog.");
  program.con.At(kLockedExitChoice.row, kLockedExitChoice.column, "Push ESC to exit.");
  program.con.HideCursor();
  for (;;) {
    const console::Key key = program.con.keys().Read();
    if (IsEscKey(key)) return Step::kEndProgram;
    if (IsFunctionKey(key, 1)) return Step::kFileNameScreen;
  }
}

}  // namespace kardo
