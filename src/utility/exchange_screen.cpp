// Function 6: the command line's export and import from the menu. The
// user picks one, types a file name (taken in the catalog's directory
// unless it starts with "/"), and sees what the verb said.
#include <sstream>

#include "console/cp437_text.h"
#include "utility/file_prompt.h"
#include "utility/screen_parts.h"
#include "utility/screens.h"
#include "utility/verb_screen_parts.h"
#include "utility/verbs.h"

namespace utility {
namespace {

// The five items stand on every other row from 6 to 14. Results use rows 21 to 23, which leaves
// row 24 for the key prompt.
constexpr int kFirstItemRow = 6;
constexpr int kChoiceRow = 17;
constexpr int kFileRow = 19;
constexpr int kReplaceRow = 20;
constexpr int kFirstResultRow = 21;
constexpr int kLastResultRow = 23;
constexpr std::size_t kNameLength = 60;

struct ExchangeItem {
  const char* text;
  const char* default_name;
};

// The order is fixed by the numbers in the texts, the cases of RunVerb() and kExportCount, so a
// new item means changing all of them. An empty default name means the user has to type one.
constexpr ExchangeItem kItems[] = {
    {" <1> Export to a CSV file ", "KARDO.CSV"},
    {" <2> Export to a CSV file, deleted entries too ", "KARDO.CSV"},
    {" <3> Export to a dBASE table (.DBF) ", "KARDO.DBF"},
    {" <4> Import a CSV file ", ""},
    {" <5> Check a CSV file for import, saving nothing ", ""},
};
constexpr int kItemCount = 5;
constexpr int kExportCount = 3;  // items 1 to 3 write a file

int RunVerb(Utility& u, int choice, const std::string& path, backup::Overwrite overwrite, std::ostream& out) {
  std::istringstream no_input;
  // Output and errors share one stream, so the screen shows a verb's complaints in the same report
  // as its results. The input is an empty stream, as nothing is piped in from the menu.
  VerbDevices d{u.files, u.clock, no_input, out, out};
  switch (choice) {
    case 1: return ExportCsvVerb(d, std::nullopt, false, exchange::FormulaText::kMarked, path, overwrite);
    case 2: return ExportCsvVerb(d, std::nullopt, true, exchange::FormulaText::kMarked, path, overwrite);
    case 3: return ExportDbfVerb(d, std::nullopt, path, overwrite);
    case 4: return ImportCsvVerb(d, std::nullopt, {.dry_run = false}, path);
    // Choice 5 lands here: the same import as 4, but with dry_run set. Neither import takes
    // overwrite, since they read the named file.
    default: return ImportCsvVerb(d, std::nullopt, {.dry_run = true}, path);
  }
}

int RunChoice(Utility& u, int choice, const std::string& path, backup::Overwrite overwrite, std::ostream& out) {
  return RunWithCatalogHandedOver(u, [&] { return RunVerb(u, choice, path, overwrite, out); });
}

}  // namespace

// Takes the user through choice, file name, permission to replace, run and report, one after the
// other. Each way out returns to the menu, and nothing runs until a name is known and, for an
// export, its target is cleared.
Step ExchangeScreen(Utility& u) {
  DrawScreen(u, " EXPORT / IMPORT ");
  for (int i = 0; i < kItemCount; ++i) u.con.At(kFirstItemRow + 2 * i, 16, kItems[i].text);
  DrawLegend(u, {{60, " ESC/F10 - MENU "}});
  u.con.At(kChoiceRow, 16, "Select a function: ");
  const int choice = ReadFunctionChoice(u, kItemCount);
  if (choice == 0) return Step::kMenu;
  u.con.At(kChoiceRow, 35, std::to_string(choice));
  const ExchangeItem& item = kItems[choice - 1];
  // Items 1 to 3 show their default, as in "File name [KARDO.CSV]: "; the imports show "File name:
  // " alone.
  u.con.At(kFileRow, 1, std::string("File name") + (item.default_name[0] ? " [" + std::string(item.default_name) + "]" : "") + ": ");
  std::string typed = u.con.LineInput(kNameLength);
  if (typed == "\x1b") return Step::kMenu;
  if (typed.empty()) typed = item.default_name;
  // Still empty after the default was tried: an import with no name typed.
  if (typed.empty()) {
    u.con.At(kFirstResultRow, 1, "No file name given; nothing was done.");
    PushAnyKey(u, kLastResultRow + 1);
    return Step::kMenu;
  }
  const std::string path = PathOfTyped(u, typed);
  // Imports skip the question and keep this value. For an export, an empty optional means that the
  // target was refused or the user said no.
  std::optional<backup::Overwrite> overwrite = backup::Overwrite::kRefuse;
  if (choice <= kExportCount) overwrite = ConfirmOutput(u, kReplaceRow, kFirstResultRow, path);
  if (!overwrite) return Step::kMenu;
  u.con.HideCursor();
  u.con.At(kFirstResultRow, 1, "Working...");
  // The verb writes to a stream, not to the screen, so its text is collected and shown once it has
  // ended.
  std::ostringstream report;
  const int status = RunChoice(u, choice, path, *overwrite, report);
  ClearRows(u, kFirstResultRow, kFirstResultRow);
  ShowVerbReport(u, report.str(), status == kExitDone ? "Written: " + console::Utf8ToCp437(typed).bytes : "Done.",
                 kFirstResultRow, kLastResultRow);
  PushAnyKey(u, kLastResultRow + 1);
  return Step::kMenu;
}

}  // namespace utility
