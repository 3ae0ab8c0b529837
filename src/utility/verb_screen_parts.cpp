/*
 * Lets a menu screen run a command-line verb: a digit or a file name is read, the catalog's lock
 * is given up while the verb runs, and the text it produced is fitted into the rows left.
 */
#include "utility/verb_screen_parts.h"

#include <filesystem>
#include <sstream>
#include <vector>

#include "catalog/settings_file.h"
#include "console/cp437_text.h"
#include "utility/screen_parts.h"
#include "utility/screens.h"

namespace utility {

int ReadFunctionChoice(Utility& u, int count) {
  for (;;) {
    u.con.ShowCursor();
    const std::string key = u.con.keys().Read().text;
    if (IsLeaveKey(key)) return 0;
    const unsigned char c = static_cast<unsigned char>(key[0]);
    // With a count of 3 this admits '1' to '3'; the size test keeps out keys delivered as more
    // than one byte. A count above 9 would admit characters that are not digits.
    if (key.size() == 1 && c >= '1' && c < '1' + count) return c - '0';
    u.con.Beep();
  }
}

std::string PathOfTyped(Utility& u, const std::string& typed) {
  const std::string name = console::Cp437ToUtf8(typed);
  if (name[0] == '/') return name;
  const std::filesystem::path settings = u.files.PathOf(catalog::kSettingsFileName);
  return (settings.parent_path() / name).string();
}

void ShowVerbReport(Utility& u, const std::string& report, const std::string& done_text, int first_row,
                    int last_row) {
  std::vector<std::string> lines;
  std::istringstream in(report);
  for (std::string line; std::getline(in, line);) lines.push_back(console::Utf8ToCp437(line).bytes.substr(0, 79));
  if (lines.empty()) lines.push_back(done_text);
  const std::size_t room = static_cast<std::size_t>(last_row - first_row + 1);
  if (lines.size() > room) {
    // One row goes to the note: with 4 rows and 6 lines, 3 lines stay and the note says 3 more.
    const std::size_t left_off = lines.size() - (room - 1);
    lines.resize(room - 1);
    lines.push_back("... and " + std::to_string(left_off) + " more lines (the command line shows them all)");
  }
  int row = first_row;
  for (const std::string& line : lines) u.con.At(row++, 1, line);
}

CatalogHandedOver::CatalogHandedOver(Utility& u) : u_(u) { u_.catalog_lock.Release(); }
// Runs even when the verb throws. The result is dropped; Dispatch asks HoldCatalog again before a
// step that works on the catalog.
CatalogHandedOver::~CatalogHandedOver() { HoldCatalog(u_); }

int RunWithCatalogHandedOver(Utility& u, const std::function<int()>& verb) {
  const CatalogHandedOver handed_over(u);
  return verb();
}

}  // namespace utility
