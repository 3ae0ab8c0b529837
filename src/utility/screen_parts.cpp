/*
 * Draws the pieces that the menu's screens are put together from: the title, messages, prompts and
 * questions. The functions keep no state of their own; they draw on the console of the Utility
 * they are given, with rows and columns counted from 1. Those that ask or wait show the cursor and
 * leave it on, so a caller that wants it hidden must hide it again.
 */
#include "utility/screen_parts.h"

#include "catalog/maintenance/device_failure.h"
#include "console/failure_screen.h"
#include "console/keyboard.h"
#include "console/keys.h"

namespace utility {
namespace {

constexpr const char* kProgramTitle = " INVENTORY UTILITIES ";

// Joins a text and its code: "Disk full" and 61 give "Disk full  Error code 61."
std::string WithCode(std::string_view text, int code) {
  return std::string(text) + "  Error code " + std::to_string(code) + ".";
}

}  // namespace

void DrawScreen(Utility& u, std::string_view title) {
  u.NormalColours();
  u.con.Clear();
  console::DrawTitleBar(u.con, kProgramTitle, console::glyph::kDarkShade);
  if (title.empty()) return;
  const int width = static_cast<int>(title.size()) + 2;
  // The two arrow marks add 2 to the title's length. On 80 columns, " RESTORE " (9) makes a width
  // of 11 and starts at (80 - 11) / 2 + 1 = 35.
  const int column = (console::kColumns - width) / 2 + 1;
  u.ArrowColours();
  u.con.At(3, column, console::glyph::Text(console::glyph::kLeftArrowMark));
  u.NormalColours();
  u.con.Write(title);
  u.ArrowColours();
  u.con.Write(console::glyph::Text(console::glyph::kRightArrowMark));
  u.NormalColours();
}

void ClearRows(Utility& u, int first, int last) {
  u.NormalColours();
  for (int row = first; row <= last; ++row) u.con.Blank(row, 1, console::kColumns);
}

void ShowLines(Utility& u, int row, std::initializer_list<std::string_view> lines) {
  // Clears just the rows about to be filled; lines of a longer, earlier message below them stay.
  ClearRows(u, row, row + static_cast<int>(lines.size()) - 1);
  for (std::string_view line : lines) u.con.At(row++, 1, line);
}

void PushAnyKey(Utility& u, int row) {
  u.NormalColours();
  u.con.Blank(row, 1, console::kColumns);
  u.con.At(row, 1, console::kPushAnyKey);
  u.con.ShowCursor();
  u.con.WaitForKey();
}

void ShowLinesAndWait(Utility& u, int row, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) u.con.At(row++, 1, line);
  // `row` is already past the last line, so one row stays free: two lines from row 11 put the
  // prompt on row 14.
  PushAnyKey(u, row + 1);
}

bool AskYesNo(Utility& u, int row, std::string_view question) {
  u.NormalColours();
  u.con.Blank(row, 1, console::kColumns);
  u.con.At(row, 1, question);
  u.con.ShowCursor();
  for (;;) {
    const console::Key key = u.con.keys().Read();
    if (key.text == "Y" || key.text == "y") return true;
    // The leave keys count as a no, so only a typed Y agrees.
    if (key.text == "N" || key.text == "n" || IsLeaveKey(key.text)) return false;
    u.con.Beep();
  }
}

// Returns the row after the last one drawn, or `row` itself for an empty text. `indent` must be
// below kWidth, as `room` is unsigned and has to stay above 0 for the loop to end.
int ShowWrapped(Utility& u, int row, const std::string& text, int indent) {
  constexpr std::size_t kWidth = 79;
  std::string rest = text;
  std::string lead;
  while (!rest.empty()) {
    const std::size_t room = kWidth - lead.size();
    std::size_t cut = rest.size();
    if (cut > room) {
      // A space at index `room` itself counts, so a piece may fill the whole width. With no space
      // to break at, a long word is split at the edge.
      cut = rest.rfind(' ', room);
      if (cut == std::string::npos || cut == 0) cut = room;
    }
    u.con.At(row++, 1, lead + rest.substr(0, cut));
    rest.erase(0, cut);
    if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    lead.assign(static_cast<std::size_t>(indent), ' ');
  }
  return row;
}

bool IsLeaveKey(const std::string& key) {
  const console::Key pressed{key};
  return console::IsEsc(pressed) || console::IsUnassignedFunctionKey(pressed, 10);
}

void ShowDeviceFailure(Utility& u, int code) {
  // WithCode is passed as a function, for ShowFailure to join the text to its code.
  const console::FailureScreen screen{catalog::DeviceFailures(), WithCode, console::FailureLook::kMessageRows,
                                      kMessageRow};
  console::ShowFailure(u, screen, code);
}

}  // namespace utility
