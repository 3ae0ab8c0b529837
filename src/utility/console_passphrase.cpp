/*
 * Prompts for a passphrase on one screen row and reads it key by key, echoing stars. Say() draws
 * the prompt on row_ and leaves in column_ the place where the stars begin, so it must run before
 * ReadHidden(). ReadHidden() collects the characters in the caller's Secret and moves row_ on
 * whether the user finishes or gives up.
 */
#include "utility/console_passphrase.h"

#include <sodium.h>

#include <algorithm>
#include <string>

#include "console/screen.h"
#include "utility/screen_parts.h"

namespace utility {
namespace {

constexpr unsigned char kEnter = 13;
constexpr unsigned char kBackspace = 8;

// The key's copy of a typed character is wiped as soon as it is taken.
void Wipe(console::Key& key) {
  if (!key.text.empty()) sodium_memzero(key.text.data(), key.text.size());
}

}  // namespace

void ConsolePassphraseTerminal::Say(std::string_view text) {
  u_.NormalColours();
  u_.con.Blank(row_, 1, console::kColumns);
  u_.con.At(row_, 1, text);
  column_ = 1 + static_cast<int>(text.size());
}

bool ConsolePassphraseTerminal::ReadHidden(backup::Secret& into) {
  const int first = column_;
  // The last column stays free for the cursor: with first at 13 on an 80-column screen, 67 stars
  // fit.
  const int room = console::kColumns - first;
  u_.con.ShowCursor();
  u_.con.Locate(row_, first);
  for (;;) {
    console::Key key = u_.con.keys().Read();
    // Everything needed from the key is taken before Wipe() zeroes its text.
    const bool leave = IsLeaveKey(key.text);
    const bool plain = !key.function && key.text.size() == 1;
    const unsigned char c = key.code();
    Wipe(key);
    if (leave) break;
    if (plain && c == kEnter) {
      ++row_;
      return true;
    }
    // Backspace with nothing typed falls through to the beep, as does a character that Append()
    // turns down.
    if (plain && c == kBackspace && !into.empty()) {
      into.DropLast();
    } else if (!(plain && c >= 32 && into.Append(c))) {
      u_.con.Beep();
    }
    // The stars stop at the screen's edge; the passphrase goes on.
    const int stars = std::min(static_cast<int>(into.size()), room);
    u_.con.Blank(row_, first, room);
    u_.con.At(row_, first, std::string(static_cast<std::size_t>(stars), '*'));
    u_.con.Locate(row_, first + stars);
  }
  ++row_;
  return false;
}

}  // namespace utility
