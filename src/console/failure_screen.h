// How a program tells a failure of its devices: each program has its own
// table of texts by failure code and its own wording around the text; the
// screen shows the message and waits for one key.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "console/program_context.h"

namespace console {

struct FailureText {
  int code;
  std::string_view text;
};

// A program's texts of the failures it names, and the one of every other.
struct FailureTable {
  std::span<const FailureText> named;
  std::string_view other;

  std::string_view TextOf(int code) const;
};

// Where the message stands: a reverse bar across one row, cleared again
// after the key (the screen below stays as it was), or in normal colours
// from its row with "Push any key..." two rows below.
enum class FailureLook { kReverseBar, kMessageRows };

struct FailureScreen {
  const FailureTable& table;
  // The program's message: its wording around the text and the code.
  std::string (*message)(std::string_view text, int code);
  FailureLook look;
  int row;

  std::string MessageFor(int code) const { return message(table.TextOf(code), code); }
};

// Shows the message for failure `code` and waits for one key.
void ShowFailure(ProgramContext& program, const FailureScreen& screen, int code);

}  // namespace console
