// Function 6: the command line's export and import from the menu. The
// user picks one, types a file name (taken in the catalog's directory
// unless it starts with "/"), and sees what the verb said.
#include <filesystem>
#include <sstream>

#include "kardo/storage/settings_file.h"
#include "utility/cp437_text.h"
#include "utility/screen_parts.h"
#include "utility/screens.h"
#include "utility/verbs.h"

namespace utility {
namespace {

constexpr int kFirstItemRow = 6;
constexpr int kChoiceRow = 17;
constexpr int kFileRow = 19;
constexpr int kFirstResultRow = 21;
constexpr int kLastResultRow = 23;
constexpr std::size_t kNameLength = 60;

struct ExchangeItem {
  const char* text;
  const char* default_name;
};

constexpr ExchangeItem kItems[] = {
    {" <1> Export to a CSV file ", "KARDO.CSV"},
    {" <2> Export to a CSV file, deleted entries too ", "KARDO.CSV"},
    {" <3> Export to a dBASE table (.DBF) ", "KARDO.DBF"},
    {" <4> Import a CSV file ", ""},
    {" <5> Check a CSV file for import, saving nothing ", ""},
};
constexpr int kItemCount = 5;

// A typed name in the directory of the catalog's files.
std::string PathOfTyped(Utility& u, const std::string& typed) {
  const std::string name = Cp437ToUtf8(typed);
  if (name[0] == '/') return name;
  const std::filesystem::path settings = u.files.PathOf(kardo::kSettingsFileName);
  return (settings.parent_path() / name).string();
}

int RunVerb(Utility& u, int choice, const std::string& path, std::ostream& out) {
  std::istringstream no_input;
  VerbDevices d{u.files, u.clock, no_input, out, out};
  switch (choice) {
    case 1: return ExportCsvVerb(d, std::nullopt, false, path);
    case 2: return ExportCsvVerb(d, std::nullopt, true, path);
    case 3: return ExportDbfVerb(d, std::nullopt, path);
    case 4: return ImportCsvVerb(d, std::nullopt, false, path);
    default: return ImportCsvVerb(d, std::nullopt, true, path);
  }
}

// A verb takes the catalog's lock itself: UTILITY hands it over for the
// verb's run and takes it back after (should another program take it in
// between, the verb refuses the catalog and the next function says so).
int RunChoice(Utility& u, int choice, const std::string& path, std::ostream& out) {
  u.catalog_lock.Release();
  const int status = RunVerb(u, choice, path, out);
  HoldCatalog(u);
  return status;
}

// What the function said, in the rows left for it; a longer report is
// cut with a note of how many lines were left off.
void ShowReport(Utility& u, int status, const std::string& report, const std::string& typed) {
  std::vector<std::string> lines;
  std::istringstream in(report);
  for (std::string line; std::getline(in, line);) lines.push_back(Utf8ToCp437(line).bytes.substr(0, 79));
  if (lines.empty()) lines.push_back(status == kExitDone ? "Written: " + Utf8ToCp437(typed).bytes : "Done.");
  const std::size_t room = static_cast<std::size_t>(kLastResultRow - kFirstResultRow + 1);
  if (lines.size() > room) {
    const std::size_t left_off = lines.size() - (room - 1);
    lines.resize(room - 1);
    lines.push_back("... and " + std::to_string(left_off) + " more lines (the command line shows them all)");
  }
  int row = kFirstResultRow;
  for (const std::string& line : lines) u.con.At(row++, 1, line);
}

}  // namespace

Step ExchangeScreen(Utility& u) {
  DrawScreen(u, " EXPORT / IMPORT ");
  for (int i = 0; i < kItemCount; ++i) u.con.At(kFirstItemRow + 2 * i, 16, kItems[i].text);
  DrawLegend(u, {{60, " ESC/F10 - MENU "}});
  u.con.At(kChoiceRow, 16, "Select a function: ");
  int choice = 0;
  while (choice == 0) {
    u.con.ShowCursor();
    const std::string key = u.con.keys().Read().text;
    if (IsLeaveKey(key)) return Step::kMenu;
    const unsigned char c = static_cast<unsigned char>(key[0]);
    if (key.size() == 1 && c >= '1' && c < '1' + kItemCount) {
      choice = c - '0';
    } else {
      u.con.Beep();
    }
  }
  u.con.At(kChoiceRow, 35, std::to_string(choice));
  const ExchangeItem& item = kItems[choice - 1];
  u.con.At(kFileRow, 1, std::string("File name") + (item.default_name[0] ? " [" + std::string(item.default_name) + "]" : "") + ": ");
  std::string typed = u.con.LineInput(kNameLength);
  if (typed == "\x1b") return Step::kMenu;
  if (typed.empty()) typed = item.default_name;
  if (typed.empty()) {
    u.con.At(kFirstResultRow, 1, "No file name given; nothing was done.");
    PushAnyKey(u, kLastResultRow + 1);
    return Step::kMenu;
  }
  u.con.HideCursor();
  u.con.At(kFirstResultRow, 1, "Working...");
  std::ostringstream report;
  const int status = RunChoice(u, choice, PathOfTyped(u, typed), report);
  ClearRows(u, kFirstResultRow, kFirstResultRow);
  ShowReport(u, status, report.str(), typed);
  PushAnyKey(u, kLastResultRow + 1);
  return Step::kMenu;
}

}  // namespace utility
