// The screen of a catalog that another program holds: KARDO writes
// nothing to it and offers to end or to choose another catalog.
#include "kardo/shell/screens.h"
#include "kardo/storage/record_fields.h"

namespace kardo {

Step CatalogLockedScreen(Kardo& k) {
  k.NormalColours();
  k.con.Clear();
  k.con.At(5, 1, "The catalog " + TrimRight(k.state.data_file_name) + " is in use by another program.");
  k.con.At(7, 1, "Only one program at a time can work on a catalog; nothing has been changed.");
  k.con.At(10, 1, "Push F1 to use another catalog.");
  k.con.At(12, 1, "Push ESC to exit.");
  k.con.HideCursor();
  for (;;) {
    const std::string key = k.con.keys().Read();
    if (key == "\x1b") return Step::kEndProgram;
    if (key == std::string(1, static_cast<char>(169))) return Step::kFileNameScreen;
  }
}

}  // namespace kardo
