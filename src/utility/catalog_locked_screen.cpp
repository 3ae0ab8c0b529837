// The screen of a catalog that another program holds: UTILITY changes
// nothing and offers only to leave.
#include "catalog/record_fields.h"
#include "utility/screen_parts.h"
#include "utility/screens.h"

namespace utility {

Step CatalogLockedScreen(Utility& u) {
  u.NormalColours();
  u.con.Clear();
  u.con.HideCursor();
  u.con.At(5, 1, "The catalog " + catalog::TrimRight(u.state.names.data_file_name) + " is in use by another program.");
  u.con.At(7, 1, "Only one program at a time can work on a catalog; nothing has been changed.");
  u.con.At(10, 1, "Push ESC to exit.");
  while (!IsLeaveKey(u.con.keys().Read().text)) {
  }
  return Step::kLeave;
}

}  // namespace utility
