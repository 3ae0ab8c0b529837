// The part of the household function 7's claim reports are made of: all
// saved entries, the entries of one location (the kitchen fire) or a list
// of entries (the burglary). Kept for the rest of the run.
#include "console/device_error.h"
#include "console/keyboard.h"
#include "utility/claim_part_text.h"
#include "claim/claim_data.h"
#include "claim/money.h"
#include "console/cp437_text.h"
#include "utility/file_prompt.h"
#include "utility/screen_parts.h"
#include "utility/screens.h"

namespace utility {
namespace {

constexpr int kNowRow = 15;
constexpr int kPromptRow = 19;
constexpr int kInputRow = 21;

void DrawChoices(Utility& u) {
  DrawScreen(u, " PART TO REPORT ");
  u.con.At(5, 1, "The claim report, spreadsheet and folder are made of:");
  u.con.At(7, 18, " <A> All saved entries ");
  u.con.At(9, 18, " <L> The entries of one LOCATION ");
  u.con.At(10, 23, "Typed in any case; blanks around it do not count.");
  u.con.At(12, 18, " <N> A list of entry numbers ");
  u.con.At(13, 23, "Numbers and ranges, such as 3,7-12.");
  u.con.At(kNowRow, 1, "Now: " + ClaimPartLine(u.state.claim_part));
  u.con.At(kPromptRow, 30, "Select: ");
  DrawLegend(u, {{60, " ESC/F10 - BACK "}});
}

// What is typed on the input row after `question`; nothing for ESC or an
// empty answer.
std::optional<std::string> AskText(Utility& u, const std::string& question) {
  ClearRows(u, kInputRow, 24);
  u.con.At(kInputRow, 1, question);
  u.con.ShowCursor();
  const std::string typed = u.con.LineInput();
  if (typed.find('\x1b') != std::string::npos || typed.find_first_not_of(' ') == std::string::npos) {
    return std::nullopt;
  }
  return console::Cp437ToUtf8(typed);
}

// Takes the part typed (a location, or a list of entries) when the catalog has
// it (a list must be one, its entries saved); tells how many entries it
// holds, or why it cannot be taken.
void Choose(Utility& u, const std::optional<std::string>& location, const std::optional<std::string>& list) {
  try {
    const claim::ReportPart part = claim::PartOf(location, list);
    const claim::ClaimData data = claim::ReadClaimData(u.files, u.state.names, part);
    u.state.claim_part = part;
    const std::size_t n = data.entries.size();
    ShowOutcome(u, kInputRow + 1,
                ClaimPartLine(part) + " " + claim::Count(n) + (n == 1 ? " entry" : " entries") + " of " +
                    claim::Count(data.household_entries) + ".");
  } catch (const claim::ClaimRefused& refused) {
    u.con.Beep();
    ShowOutcome(u, kInputRow + 1, console::Utf8ToCp437(refused.what()).bytes + ".");
  }
}

}  // namespace

Step ClaimPartScreen(Utility& u) {
  for (;;) {
    DrawChoices(u);
    u.con.Locate(kPromptRow, 38);
    u.con.ShowCursor();
    const std::string key = u.con.keys().Read().text;
    if (IsLeaveKey(key)) return Step::kSafekeeping;
    if (key == "a" || key == "A") {
      u.state.claim_part = claim::ReportPart{};
      return Step::kSafekeeping;
    }
    if (key == "l" || key == "L") {
      if (const auto location = AskText(u, "LOCATION: ")) Choose(u, location, std::nullopt);
      continue;
    }
    if (key == "n" || key == "N") {
      if (const auto list = AskText(u, "Entries: ")) Choose(u, std::nullopt, list);
      continue;
    }
    u.con.Beep();
  }
}

}  // namespace utility
