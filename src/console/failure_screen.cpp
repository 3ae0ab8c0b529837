/*
 * Turns a failure code into the program's message and shows it in one of two looks; both block
 * until a key comes, and only the reverse bar cleans up after itself.
 */
#include "console/failure_screen.h"

#include "console/screen.h"
#include "console/screen_parts.h"

namespace console {
namespace {

constexpr int kBarWidth = 79;

void ShowReverseBar(ProgramContext& program, int row, std::string message) {
  program.ReverseColours();
  program.con.HideCursor();
  // Pads a short message with blanks and cuts a long one, so the bar covers just the columns
  // blanked after the key.
  message.resize(kBarWidth, ' ');
  program.con.At(row, 1, message);
  program.con.WaitForKey();
  program.NormalColours();
  program.con.Blank(row, 1, kBarWidth);
}

void ShowMessageRows(ProgramContext& program, int row, const std::string& message) {
  program.NormalColours();
  for (int cleared = row; cleared < kRows; ++cleared) program.con.Blank(cleared, 1, kColumns);
  program.con.At(row, 1, message);
  program.con.At(row + 2, 1, kPushAnyKey);
  program.con.ShowCursor();
  program.con.WaitForKey();
}

}  // namespace

std::string_view FailureTable::TextOf(int code) const {
  for (const FailureText& entry : named) {
    // The first match wins: a second entry with the same code is never reached.
    if (entry.code == code) return entry.text;
  }
  return other;
}

void ShowFailure(ProgramContext& program, const FailureScreen& screen, int code) {
  const std::string message = screen.MessageFor(code);
  switch (screen.look) {
    case FailureLook::kReverseBar: return ShowReverseBar(program, screen.row, message);
    case FailureLook::kMessageRows: return ShowMessageRows(program, screen.row, message);
  }
}

}  // namespace console
