#include "console/curses_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Has to stand before the include, because curses.h looks at it to decide whether to declare the
// wide-character functions.
#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace console {
namespace {

using Kind = KeyInput::Kind;

KeyInput Key(KeyEvent event) { return {Kind::kKey, event}; }
KeyInput Ext(std::uint8_t scan_code) { return Key(KeyEvent::Extended(scan_code)); }
// Refused stands for input that cannot be taken as a character, such as a euro sign or a broken
// UTF-8 byte; ignored stands for keys without a meaning here, such as F11 or the mouse. Both carry
// a default event.
const KeyInput kRefused{Kind::kRefused, {}};
const KeyInput kIgnored{Kind::kIgnored, {}};

struct CodeCase {
  int key_code;
  KeyInput expected;
};

// Only F1 to F10 count as function keys, so F0, F11 and F12 mark the two edges of the range. Enter
// and Backspace become the characters 13 and 8, the same events the typed control characters give
// in the next test.
TEST(CursesKeys, KeyCodesBecomeFunctionAndExtendedKeys) {
  const std::vector<CodeCase> cases = {
      {KEY_F(1), Key(KeyEvent::Function(1))},
      {KEY_F(2), Key(KeyEvent::Function(2))},
      {KEY_F(9), Key(KeyEvent::Function(9))},
      {KEY_F(10), Key(KeyEvent::Function(10))},
      {KEY_UP, Ext(scan::kUp)},
      {KEY_DOWN, Ext(scan::kDown)},
      {KEY_LEFT, Ext(scan::kLeft)},
      {KEY_RIGHT, Ext(scan::kRight)},
      {KEY_HOME, Ext(scan::kHome)},
      {KEY_END, Ext(scan::kEnd)},
      {KEY_PPAGE, Ext(scan::kPgUp)},
      {KEY_NPAGE, Ext(scan::kPgDn)},
      {KEY_IC, Ext(scan::kIns)},
      {KEY_DC, Ext(scan::kDel)},
      // The keypad's corners, where a terminal reports them apart.
      {KEY_A1, Ext(scan::kHome)},
      {KEY_A3, Ext(scan::kPgUp)},
      {KEY_C1, Ext(scan::kEnd)},
      {KEY_C3, Ext(scan::kPgDn)},
      {KEY_BTAB, Ext(15)},
      {KEY_ENTER, Key(KeyEvent::Char(13))},
      {KEY_BACKSPACE, Key(KeyEvent::Char(8))},
      {KEY_RESIZE, {Kind::kResize, {}}},
      {KEY_F(0), kIgnored},
      {KEY_F(11), kIgnored},
      {KEY_F(12), kIgnored},
      {KEY_MOUSE, kIgnored},
      {KEY_B2, kIgnored},
  };
  for (const CodeCase& c : cases) EXPECT_EQ(DecodeKeyCode(c.key_code), c.expected) << "key code " << c.key_code;
}

// The character is a 32-bit integer so that it holds any code point and prints as a number in the
// failure message.
struct CharCase {
  std::uint32_t character;
  KeyInput expected;
};

// Carriage return and line feed both end up as 13, and 8 and 127 both as 8. Byte 127 can still be
// typed, but only through its glyph U+2302: the character 127 is taken as the Backspace key, not
// as that glyph.
TEST(CursesKeys, CharactersBecomeCodePageBytes) {
  const std::vector<CharCase> cases = {
      {'A', Key(KeyEvent::Char(65))},
      {' ', Key(KeyEvent::Char(32))},
      {'~', Key(KeyEvent::Char(126))},
      {'\r', Key(KeyEvent::Char(13))},
      {'\n', Key(KeyEvent::Char(13))},
      {8, Key(KeyEvent::Char(8))},
      {127, Key(KeyEvent::Char(8))},
      {'\t', Key(KeyEvent::Char(9))},
      {27, Key(KeyEvent::Char(27))},
      {1, Key(KeyEvent::Char(1))},  // Ctrl-A
      {0, kIgnored},
      {U'\u00E9', Key(KeyEvent::Char(130))},  // typed UTF-8 e acute
      {U'\u00C7', Key(KeyEvent::Char(128))},
      {U'\u00A3', Key(KeyEvent::Char(156))},
      {U'\u2592', Key(KeyEvent::Char(177))},
      {U'\u00A0', Key(KeyEvent::Char(255))},
      {U'\u03B2', Key(KeyEvent::Char(225))},
      {U'\u2302', Key(KeyEvent::Char(127))},
      {U'\u20AC', kRefused},      // no euro sign in the code page
      {U'\u0085', kRefused},      // a C1 control
      {U'\U0001F600', kRefused},
      // The pictures of the control bytes would act as keys (an arrow as
      // Esc, a note as Enter): refused.
      {U'\u2190', kRefused},
      {U'\u266A', kRefused},
      {U'\u263A', kRefused},
  };
  for (const CharCase& c : cases) {
    EXPECT_EQ(DecodeCharacter(c.character), c.expected) << "U+" << std::hex << c.character;
  }
}

// The inputs a run of typed bytes makes, one decoder for all of them.
std::vector<KeyInput> Decoded(std::string_view bytes) {
  // One decoder has to see the whole run, since a character may be spread over several Feed calls.
  // A call can give nothing or more than one input: for C3 then A, the first gives nothing and the
  // second gives both the refusal and the A.
  Utf8Decoder decoder;
  std::vector<KeyInput> inputs;
  for (char byte : bytes)
    for (const KeyInput& input : decoder.Feed(static_cast<std::uint8_t>(byte))) inputs.push_back(input);
  // Bytes of an unfinished character still held by the decoder leave no trace here, which is why a
  // lone C3 expects an empty list.
  return inputs;
}

TEST(CursesKeys, TypedBytesAreDecodedAndBytesThatAreNotUtf8Refused) {
  const KeyInput a = Key(KeyEvent::Char('A')), b = Key(KeyEvent::Char('B'));
  const KeyInput half = Key(KeyEvent::Char(171)), e_acute = Key(KeyEvent::Char(130));
  struct Case {
    // Literals such as "\xC3" "A" are split because a hex escape takes in all hex digits that
    // follow, and A is one.
    const char* bytes;
    std::vector<KeyInput> expected;
  };
  // Worked example: C2 BD carries the bits 0x02 and 0x3D, so (0x02 << 6) | 0x3D = 0xBD, the half
  // sign, byte 171. The number of refusals matters too: C0 AF costs two, one for each byte, while
  // the surrogate and the emoji cost one for the whole sequence.
  for (const Case& c : {
           Case{"AB", {a, b}},
           Case{"\xC2\xBD", {half}},                      // "½" is character 171
           Case{"\xC3\xA9" "A", {e_acute, a}},
           Case{"\xE2\x96\x92", {Key(KeyEvent::Char(177))}},
           Case{"\x9B" "A", {kRefused, a}},                // a stray continuation byte
           Case{"\xFF" "A", {kRefused, a}},                // a byte UTF-8 never uses
           Case{"\xC0\xAF", {kRefused, kRefused}},        // an overlong form
           Case{"\xC3" "A", {kRefused, a}},                // cut short: the byte counts anew
           Case{"\xE2\x96" "AB", {kRefused, a, b}},
           Case{"\xED\xA0\x80", {kRefused}},            // a surrogate
           Case{"\xF0\x9F\x98\x80" "A", {kRefused, a}},  // a character the code page lacks
           Case{"\xC3", {}},                              // incomplete: nothing yet
       }) {
    EXPECT_EQ(Decoded(c.bytes), c.expected) << testing::PrintToString(std::string(c.bytes));
  }
}

// The sender only labels failure messages; the lookup sees the sequence alone.
struct SequenceCase {
  const char* sender;
  std::string sequence;
  KeyEvent expected;
};

// Sequences real terminals send that the description of the TERM in use may
// lack: tmux sends the same keys whatever TERM its panes have.
TEST(CursesKeys, FallbackSequencesDecodeToTheirKeys) {
  const std::vector<SequenceCase> cases = {
      {"tmux", "\x1b[1~", KeyEvent::Extended(scan::kHome)},
      {"tmux", "\x1b[4~", KeyEvent::Extended(scan::kEnd)},
      {"tmux", "\x1b[2~", KeyEvent::Extended(scan::kIns)},
      {"tmux", "\x1b[3~", KeyEvent::Extended(scan::kDel)},
      {"tmux", "\x1b[5~", KeyEvent::Extended(scan::kPgUp)},
      {"tmux", "\x1b[6~", KeyEvent::Extended(scan::kPgDn)},
      {"tmux", "\x1bOA", KeyEvent::Extended(scan::kUp)},
      {"tmux", "\x1bOB", KeyEvent::Extended(scan::kDown)},
      {"tmux", "\x1bOC", KeyEvent::Extended(scan::kRight)},
      {"tmux", "\x1bOD", KeyEvent::Extended(scan::kLeft)},
      {"tmux", "\x1bOP", KeyEvent::Function(1)},
      {"tmux", "\x1bOQ", KeyEvent::Function(2)},
      {"tmux", "\x1bOR", KeyEvent::Function(3)},
      {"tmux", "\x1bOS", KeyEvent::Function(4)},
      {"tmux", "\x1b[15~", KeyEvent::Function(5)},
      {"tmux", "\x1b[17~", KeyEvent::Function(6)},
      {"tmux", "\x1b[18~", KeyEvent::Function(7)},
      {"tmux", "\x1b[19~", KeyEvent::Function(8)},
      {"tmux", "\x1b[20~", KeyEvent::Function(9)},
      {"tmux", "\x1b[21~", KeyEvent::Function(10)},
      {"xterm", "\x1bOH", KeyEvent::Extended(scan::kHome)},
      {"xterm", "\x1bOF", KeyEvent::Extended(scan::kEnd)},
      {"xterm normal mode", "\x1b[H", KeyEvent::Extended(scan::kHome)},
      {"xterm normal mode", "\x1b[F", KeyEvent::Extended(scan::kEnd)},
      {"xterm normal mode", "\x1b[A", KeyEvent::Extended(scan::kUp)},
      {"xterm normal mode", "\x1b[D", KeyEvent::Extended(scan::kLeft)},
      {"xterm keypad", "\x1bOM", KeyEvent::Char(13)},
      {"rxvt", "\x1b[7~", KeyEvent::Extended(scan::kHome)},
      {"rxvt", "\x1b[8~", KeyEvent::Extended(scan::kEnd)},
      {"rxvt", "\x1b[11~", KeyEvent::Function(1)},
      {"rxvt", "\x1b[14~", KeyEvent::Function(4)},
      {"linux", "\x1b[[A", KeyEvent::Function(1)},
      {"linux", "\x1b[[E", KeyEvent::Function(5)},
  };
  for (const SequenceCase& c : cases) {
    const auto code = FallbackKeyCode(c.sequence);
    // The leading Esc is cut off in the message, so that a failure does not send a live escape
    // sequence to the terminal showing it.
    ASSERT_TRUE(code.has_value()) << c.sender << " " << c.sequence.substr(1);
    EXPECT_EQ(DecodeKeyCode(*code), Key(c.expected)) << c.sender << " " << c.sequence.substr(1);
  }
  // A bare beginning that many entries share must not match, nor may a well-formed sequence that
  // is not in the table.
  EXPECT_FALSE(FallbackKeyCode("\x1b[").has_value());
  EXPECT_FALSE(FallbackKeyCode("\x1b[99~").has_value());
}

// A known sequence is its key as soon as it is complete: one that began
// another would hide it.
TEST(CursesKeys, NoFallbackSequenceIsThePrefixOfAnother) {
  const auto fallbacks = FallbackKeySequences();
  for (const KeySequence& a : fallbacks) {
    const std::string_view first = a.sequence;
    // Two bytes would be too few: Esc and one more character is also what a terminal sends for Alt
    // with a key, or for Esc typed just before it.
    EXPECT_GE(first.size(), 3u) << first.substr(1);
    EXPECT_EQ(first.front(), '\x1b') << first;
    // An entry that decoded to an ignored or refused input would swallow the key it was added for.
    EXPECT_EQ(DecodeKeyCode(a.key_code).kind, Kind::kKey) << first.substr(1);
    for (const KeySequence& b : fallbacks) {
      const std::string_view second = b.sequence;
      // Compares addresses, not text, so an entry listed twice is still caught: a string starts
      // with itself. Both orders of a pair come up, so one starts_with check is enough. An entry
      // "\x1b[1", for example, would clash with "\x1b[1~" and "\x1b[15~".
      if (&a == &b) continue;
      EXPECT_FALSE(second.starts_with(first)) << first.substr(1) << " begins " << second.substr(1);
    }
  }
}

// What the keyboard's bytes make: fed one after another to one decoder,
// a "|" standing for the input falling silent for the escape delay.
std::vector<KeyInput> KeysOf(KeyDecoder& decoder, std::string_view bytes) {
  std::vector<KeyInput> inputs;
  for (const char byte : bytes) {
    const std::vector<KeyInput> more =
        byte == '|' ? decoder.Pause() : decoder.Feed(static_cast<std::uint8_t>(byte));
    inputs.insert(inputs.end(), more.begin(), more.end());
  }
  return inputs;
}

std::vector<KeyInput> KeysOf(std::string_view bytes) {
  KeyDecoder decoder;
  return KeysOf(decoder, bytes);
}

struct BytesCase {
  const char* what;
  std::string bytes;
  std::vector<KeyInput> expected;
};

// Every escape sequence is read whole: a known one is its key, and nothing
// else ever lets its ESC through as Esc nor its other bytes as typing.
// Each sequence is followed by "A|", so that a byte left behind shows.
TEST(KeyDecoder, EscapeSequencesBecomeTheirKeysOrNothing) {
  const KeyInput a = Key(KeyEvent::Char('A')), esc = Key(KeyEvent::Char(27));
  const std::vector<BytesCase> cases = {
      {"lone Esc", "\x1b|", {esc}},
      {"Esc, then typing", "\x1b|B", {esc, Key(KeyEvent::Char('B'))}},
      {"Alt+x", "\x1bx", {}},
      {"Alt+Enter", "\x1b\r", {}},
      {"Alt+Backspace", "\x1b\x7f", {}},
      {"Alt+e acute", "\x1b\xc3\xa9", {}},
      {"Alt+Esc", "\x1b\x1b|", {}},
      {"Alt+Up (rxvt)", "\x1b\x1b[A", {}},
      {"keypad 5 without NumLock", "\x1b[E", {}},
      {"keypad 5, application mode", "\x1bOE", {}},
      {"focus in", "\x1b[I", {}},
      {"focus out", "\x1b[O", {}},
      {"X10 mouse press", "\x1b[M !!", {}},
      {"X10 mouse far right", "\x1b[M#\xff\xa0", {}},
      {"SGR mouse press", "\x1b[<0;1;1M", {}},
      {"SGR mouse release", "\x1b[<0;12;5m", {}},
      {"unknown CSI", "\x1b[99~", {}},
      {"unknown SS3", "\x1bOZ", {}},
      {"F11, F12", "\x1b[23~\x1b[24~", {}},
      {"Shift+F1", "\x1b[1;2P", {}},
      {"Ctrl+Right", "\x1b[1;5C", {}},
      {"Linux console F6 and beyond", "\x1b[[F", {}},
      {"a paste's end without its start", "\x1b[201~", {}},
      {"incomplete CSI", "\x1b[1;|", {}},
      {"Alt+[", "\x1b[|", {}},
      {"Alt+O", "\x1bO|", {}},
      {"Alt, a character cut short", "\x1b\xe2\x96|", {}},
      {"X10 mouse cut short", "\x1b[M !|", {}},
      {"a sequence without end", "\x1b[" + std::string(200, '1') + "~", {}},
      {"F1 VT100", "\x1bOP", {Key(KeyEvent::Function(1))}},
      {"F1 rxvt", "\x1b[11~", {Key(KeyEvent::Function(1))}},
      {"F1 Linux console", "\x1b[[A", {Key(KeyEvent::Function(1))}},
      {"F4 VT100", "\x1bOS", {Key(KeyEvent::Function(4))}},
      {"F5 VT220", "\x1b[15~", {Key(KeyEvent::Function(5))}},
      {"F5 Linux console", "\x1b[[E", {Key(KeyEvent::Function(5))}},
      {"F10", "\x1b[21~", {Key(KeyEvent::Function(10))}},
      {"Up", "\x1b[A", {Ext(scan::kUp)}},
      {"Down, application mode", "\x1bOB", {Ext(scan::kDown)}},
      {"Left, then Right", "\x1b[D\x1b[C", {Ext(scan::kLeft), Ext(scan::kRight)}},
      {"Home tmux", "\x1b[1~", {Ext(scan::kHome)}},
      {"Home xterm", "\x1b[H", {Ext(scan::kHome)}},
      {"End xterm, application mode", "\x1bOF", {Ext(scan::kEnd)}},
      {"End rxvt", "\x1b[8~", {Ext(scan::kEnd)}},
      {"Ins", "\x1b[2~", {Ext(scan::kIns)}},
      {"Del", "\x1b[3~", {Ext(scan::kDel)}},
      {"PgUp, PgDn", "\x1b[5~\x1b[6~", {Ext(scan::kPgUp), Ext(scan::kPgDn)}},
      {"Shift+Tab", "\x1b[Z", {Ext(15)}},
      {"keypad Enter", "\x1bOM", {Key(KeyEvent::Char(13))}},
      {"keypad digits, application mode", "\x1bOp\x1bOy\x1bOn\x1bOm",
       {Key(KeyEvent::Char('0')), Key(KeyEvent::Char('9')), Key(KeyEvent::Char('.')), Key(KeyEvent::Char('-'))}},
      {"a sequence cut short by the next", "\x1b[12\x1b[A", {Ext(scan::kUp)}},
      {"a sequence cut short by a control character", "\x1b[1\r", {Key(KeyEvent::Char(13))}},
      {"a character cut short by a sequence", "\xc3\x1b[A", {kRefused, Ext(scan::kUp)}},
  };
  for (const BytesCase& c : cases) {
    std::vector<KeyInput> expected = c.expected;
    expected.push_back(a);
    EXPECT_EQ(KeysOf(c.bytes + "A|"), expected) << c.what;
  }
}

// A bracketed paste is typed as its characters: what the code page lacks
// is refused as typing it would be, and no control character it holds
// (line ends, Tab, ESC, a key's sequence) acts as a key.
TEST(KeyDecoder, ABracketedPasteIsTypedAsItsCharacters) {
  const auto chars = [](std::string_view text) {
    std::vector<KeyInput> inputs;
    for (const char c : text) inputs.push_back(Key(KeyEvent::Char(static_cast<std::uint8_t>(c))));
    return inputs;
  };
  const std::vector<BytesCase> cases = {
      {"text", "\x1b[200~LAMP\x1b[201~", chars("LAMP")},
      {"line ends and Tab", "\x1b[200~A\r\nB\tC\n\x1b[201~", chars("ABC")},
      {"Esc and Backspace", "\x1b[200~A\x1b" "B\x7f" "C\x08\x1b[201~", chars("ABC")},
      {"a key's sequence", "\x1b[200~\x1b[21~\x1b" "OP\x1b[201~", chars("[21~OP")},
      {"the end marker begun", "\x1b[200~\x1b[20X\x1b[2\x1b[201~", chars("[20X[2")},
      {"a silence inside", "\x1b[200~A|\x1b|[201~", chars("A")},
      {"code page 437 glyphs", "\x1b[200~\xc3\xa9\xe2\x96\x92\x1b[201~", {Key(KeyEvent::Char(130)), Key(KeyEvent::Char(177))}},
      {"a character the code page lacks", "\x1b[200~\xe2\x82\xac" "A\x1b[201~", {kRefused, Key(KeyEvent::Char('A'))}},
      {"a character cut short by the end", "\x1b[200~\xc3\x1b[201~", {kRefused}},
      {"a start inside", "\x1b[200~\x1b[200~A\x1b[201~", chars("[200~A")},
  };
  for (const BytesCase& c : cases) {
    std::vector<KeyInput> expected = c.expected;
    // After the paste, keys act again.
    expected.insert(expected.end(), {Key(KeyEvent::Char(13)), Key(KeyEvent::Char(27))});
    EXPECT_EQ(KeysOf(c.bytes + "\r\x1b|"), expected) << c.what;
  }
}

// Only a silence decides: while a sequence may go on, the reader must wait
// the escape delay for the rest; a paste waits for its end however long.
TEST(KeyDecoder, ASilenceMattersOnlyWhileASequenceIsIncomplete) {
  KeyDecoder decoder;
  EXPECT_FALSE(decoder.AwaitsRest());
  for (const char* bytes : {"\x1b", "\x1b[", "\x1b[1;5", "\x1b\xc3", "\x1b[M ", "\x1b\x1b"}) {
    KeysOf(decoder, bytes);
    EXPECT_TRUE(decoder.AwaitsRest()) << testing::PrintToString(std::string(bytes));
    decoder.Pause();
    EXPECT_FALSE(decoder.AwaitsRest()) << testing::PrintToString(std::string(bytes));
  }
  for (const char* bytes : {"\x1b[A", "A", "\xc3", "\x1b[200~", "\x1b[200~\x1b[20"}) {
    KeyDecoder fresh;
    KeysOf(fresh, bytes);
    EXPECT_FALSE(fresh.AwaitsRest()) << testing::PrintToString(std::string(bytes));
  }
}

// The terminal in use is the one described: its sequences are known before
// the fallbacks and before the general rules of sequences.
TEST(KeyDecoder, TheDescribedSequencesComeFirst) {
  KeyDecoder decoder({{"\x1b[M", KEY_F(1)},     // a console whose F1 is the X10 mouse's start
                      {"\x1b" "A", KEY_UP},      // VT52 style: ESC and one letter
                      {"\x1b[4~", KEY_HOME}});   // disagrees with the fallback End
  EXPECT_EQ(KeysOf(decoder, "\x1b[MA|"), (std::vector<KeyInput>{Key(KeyEvent::Function(1)), Key(KeyEvent::Char('A'))}));
  EXPECT_EQ(KeysOf(decoder, "\x1b" "A\x1b" "B|"), (std::vector<KeyInput>{Ext(scan::kUp)}));
  EXPECT_EQ(KeysOf(decoder, "\x1b[4~"), (std::vector<KeyInput>{Ext(scan::kHome)}));
  EXPECT_EQ(KeysOf(decoder, "\x1b[A\x1b|"), (std::vector<KeyInput>{Ext(scan::kUp), Key(KeyEvent::Char(27))}));
}

}  // namespace
}  // namespace console
