// Function 8: the command line's attach, attachments and detach from the
// menu. The user picks one, types the entry number and, to attach, a file
// path (taken in the catalog's directory unless it starts with "/") or, to
// detach, the attachment's name, and sees what the verb said.
#include <sstream>

#include "console/cp437_text.h"
#include "utility/screen_parts.h"
#include "utility/screens.h"
#include "utility/verb_screen_parts.h"
#include "utility/verbs.h"

namespace utility {
namespace {

// Screen rows: the verb's report has rows 19 to 23, and the any-key prompt goes on the row below,
// 24.
constexpr int kFirstItemRow = 6;
constexpr int kChoiceRow = 13;
constexpr int kEntryRow = 15;
constexpr int kNameRow = 17;
constexpr int kFirstResultRow = 19;
constexpr int kLastResultRow = 23;
constexpr std::size_t kNameLength = 60;
constexpr std::size_t kEntryLength = 10;

constexpr const char* kItems[] = {
    " <1> Attach a file to an entry ",
    " <2> List the attachments of an entry ",
    " <3> Detach a file from an entry ",
};
// Must match kItems, which the drawing loop indexes up to this count, and the choices RunVerb
// tells apart.
constexpr int kItemCount = 3;

// The typed entry number, or 0 for anything that is not one.
std::uint32_t EntryNumberOf(const std::string& typed) {
  // Nine digits reach 999999999, which fits 32 bits, while ten could overflow. The field accepts
  // ten characters, so a ten-digit number arrives here and gives 0, as "0" itself does.
  if (typed.empty() || typed.size() > 9) return 0;
  std::uint32_t entry = 0;
  for (char c : typed) {
    if (c < '0' || c > '9') return 0;
    entry = entry * 10 + static_cast<std::uint32_t>(c - '0');
  }
  return entry;
}

// The verb gets an empty input stream, so reading from it meets the end at once, and out is passed
// twice so that both output streams land in one report.
int RunVerb(Utility& u, int choice, std::uint32_t entry, const std::string& typed_name, std::ostream& out) {
  std::istringstream no_input;
  VerbDevices d{u.files, u.clock, no_input, out, out};
  switch (choice) {
    case 1: return AttachVerb(d, std::nullopt, entry, {PathOfTyped(u, typed_name)});
    case 2: return AttachmentsVerb(d, std::nullopt, entry);
    // Choice 3. The name was typed in code page 437 and is converted to UTF-8 for the verb.
    default: return DetachVerb(d, std::nullopt, entry, console::Cp437ToUtf8(typed_name));
  }
}

int RunChoice(Utility& u, int choice, std::uint32_t entry, const std::string& typed_name, std::ostream& out) {
  return RunWithCatalogHandedOver(u, [&] { return RunVerb(u, choice, entry, typed_name, out); });
}

// Shows the message where a report would stand and waits for a key. It returns the menu step so
// that the screen can end with it in one statement.
Step Refuse(Utility& u, const char* message) {
  u.con.At(kFirstResultRow, 1, message);
  PushAnyKey(u, kLastResultRow + 1);
  return Step::kMenu;
}

}  // namespace

Step AttachmentsScreen(Utility& u) {
  DrawScreen(u, " ATTACHMENTS ");
  for (int i = 0; i < kItemCount; ++i) u.con.At(kFirstItemRow + 2 * i, 16, kItems[i]);
  DrawLegend(u, {{60, " ESC/F10 - MENU "}});
  u.con.At(kChoiceRow, 16, "Select a function: ");
  const int choice = ReadFunctionChoice(u, kItemCount);
  if (choice == 0) return Step::kMenu;
  // Column 35 is just behind the prompt: it starts at 16 and is 19 characters long.
  u.con.At(kChoiceRow, 35, std::to_string(choice));
  u.con.At(kEntryRow, 1, "Entry number: ");
  const std::string typed_entry = u.con.LineInput(kEntryLength);
  // A lone escape character means the user cancelled. It is tested before the number is parsed,
  // which would otherwise refuse it with a message.
  if (typed_entry == "\x1b") return Step::kMenu;
  const std::uint32_t entry = EntryNumberOf(typed_entry);
  if (entry == 0) return Refuse(u, "Not an entry number; nothing was done.");
  std::string typed_name;
  // Listing needs only the entry, so for choice 2 typed_name stays empty and RunVerb does not use
  // it.
  if (choice != 2) {
    u.con.At(kNameRow, 1, choice == 1 ? "File to attach: " : "Attachment to detach: ");
    typed_name = u.con.LineInput(kNameLength);
    if (typed_name == "\x1b") return Step::kMenu;
    if (typed_name.empty()) return Refuse(u, "No name given; nothing was done.");
  }
  u.con.HideCursor();
  std::ostringstream report;
  // The verb's return value is not used here; what the user sees comes from the text in report.
  RunChoice(u, choice, entry, typed_name, report);
  ShowVerbReport(u, report.str(), "Done.", kFirstResultRow, kLastResultRow);
  PushAnyKey(u, kLastResultRow + 1);
  return Step::kMenu;
}

}  // namespace utility
