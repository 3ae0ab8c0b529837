/*
 * Checks that TerminalSafe writes control characters and bytes that are not valid UTF-8 as \x and
 * two hexadecimal digits, and leaves printable text alone.
 */
#include "console/terminal_text.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* what;
  std::string in;
  std::string out;
};

TEST(TerminalSafe, EscapesWhatCouldDriveATerminalAndKeepsPrintableText) {
  // A C1 control sent as the two bytes C2 9B is escaped by its code, \x9B, the same as the lone
  // byte. A backslash is doubled, so that a typed \x1B cannot be mistaken for an escaped control
  // character.
  const Case cases[] = {
      {"plain ASCII", "KARDO.DAT receipt 12.pdf", "KARDO.DAT receipt 12.pdf"},
      {"printable UTF-8", "K\xC3\xBC" "che \xE2\x82\xAC 5", "K\xC3\xBC" "che \xE2\x82\xAC 5"},
      {"a window title", "\x1B]0;owned\x07x", "\\x1B]0;owned\\x07x"},
      {"a cleared screen", "a\x1B[2Jb", "a\\x1B[2Jb"},
      {"a forged line", "x\rRestored 8 files\n", "x\\x0DRestored 8 files\\x0A"},
      {"tab and DEL", "a\tb\x7F", "a\\x09b\\x7F"},
      {"a C1 CSI in UTF-8", "a\xC2\x9B" "2J", "a\\x9B2J"},
      {"a lone C1 byte", "a\x9B" "2J", "a\\x9B2J"},
      {"bytes that are not UTF-8", "\xFF\xC3", "\\xFF\\xC3"},
      {"an overlong slash", "\xC0\xAF", "\\xC0\\xAF"},
      {"a backslash cannot forge an escape", "\\x1B", "\\\\x1B"},
      {"a NUL inside", std::string("a\0b", 3), "a\\x00b"},
  };
  for (const Case& c : cases) EXPECT_EQ(console::TerminalSafe(c.in), c.out) << c.what;
}

}  // namespace
