#include "console/curses_keys.h"

#include "console/cp437.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace console {
namespace {

// Shift-Tab on the PC: character 0 and scan code 15.
constexpr std::uint8_t kBackTabScan = 15;

KeyInput Key(KeyEvent event) { return {KeyInput::Kind::kKey, event}; }
KeyInput Ignored() { return {KeyInput::Kind::kIgnored, {}}; }

constexpr KeySequence kFallbacks[] = {
    // Home and End: tmux and screen ("1~" "4~"), rxvt ("7~" "8~"), xterm in
    // either cursor-key mode.
    {"\x1b[1~", KEY_HOME},
    {"\x1b[7~", KEY_HOME},
    {"\x1b[H", KEY_HOME},
    {"\x1bOH", KEY_HOME},
    {"\x1b[4~", KEY_END},
    {"\x1b[8~", KEY_END},
    {"\x1b[F", KEY_END},
    {"\x1bOF", KEY_END},
    // The editing block as VT220-style terminals send it.
    {"\x1b[2~", KEY_IC},
    {"\x1b[3~", KEY_DC},
    {"\x1b[5~", KEY_PPAGE},
    {"\x1b[6~", KEY_NPAGE},
    // Arrows in normal and in application cursor-key mode.
    {"\x1b[A", KEY_UP},
    {"\x1b[B", KEY_DOWN},
    {"\x1b[C", KEY_RIGHT},
    {"\x1b[D", KEY_LEFT},
    {"\x1bOA", KEY_UP},
    {"\x1bOB", KEY_DOWN},
    {"\x1bOC", KEY_RIGHT},
    {"\x1bOD", KEY_LEFT},
    // F1..F4 VT100 style and old xterm or rxvt style; F1..F5 Linux console
    // style.
    {"\x1bOP", KEY_F(1)},
    {"\x1bOQ", KEY_F(2)},
    {"\x1bOR", KEY_F(3)},
    {"\x1bOS", KEY_F(4)},
    {"\x1b[11~", KEY_F(1)},
    {"\x1b[12~", KEY_F(2)},
    {"\x1b[13~", KEY_F(3)},
    {"\x1b[14~", KEY_F(4)},
    {"\x1b[[A", KEY_F(1)},
    {"\x1b[[B", KEY_F(2)},
    {"\x1b[[C", KEY_F(3)},
    {"\x1b[[D", KEY_F(4)},
    {"\x1b[[E", KEY_F(5)},
    // F5..F10 VT220 style (the numbers skip 16 between F5 and F6).
    {"\x1b[15~", KEY_F(5)},
    {"\x1b[17~", KEY_F(6)},
    {"\x1b[18~", KEY_F(7)},
    {"\x1b[19~", KEY_F(8)},
    {"\x1b[20~", KEY_F(9)},
    {"\x1b[21~", KEY_F(10)},
    // Enter on the keypad in application mode.
    {"\x1bOM", KEY_ENTER},
};

}  // namespace

KeyInput DecodeKeyCode(int key_code) {
  if (key_code >= KEY_F(1) && key_code <= KEY_F(10)) return Key(KeyEvent::Function(key_code - KEY_F0));
  switch (key_code) {
    case KEY_UP: return Key(KeyEvent::Extended(scan::kUp));
    case KEY_DOWN: return Key(KeyEvent::Extended(scan::kDown));
    case KEY_LEFT: return Key(KeyEvent::Extended(scan::kLeft));
    case KEY_RIGHT: return Key(KeyEvent::Extended(scan::kRight));
    // The keypad's corner keys are Home, PgUp, End and PgDn on the PC.
    case KEY_HOME:
    case KEY_A1: return Key(KeyEvent::Extended(scan::kHome));
    case KEY_END:
    case KEY_C1: return Key(KeyEvent::Extended(scan::kEnd));
    case KEY_PPAGE:
    case KEY_A3: return Key(KeyEvent::Extended(scan::kPgUp));
    case KEY_NPAGE:
    case KEY_C3: return Key(KeyEvent::Extended(scan::kPgDn));
    case KEY_IC: return Key(KeyEvent::Extended(scan::kIns));
    case KEY_DC: return Key(KeyEvent::Extended(scan::kDel));
    case KEY_BTAB: return Key(KeyEvent::Extended(kBackTabScan));
    case KEY_ENTER: return Key(KeyEvent::Char(13));
    case KEY_BACKSPACE: return Key(KeyEvent::Char(8));
    case KEY_RESIZE: return {KeyInput::Kind::kResize, {}};
    default: return Ignored();
  }
}

KeyInput DecodeCharacter(std::uint32_t character) {
  switch (character) {
    case '\r':
    case '\n': return Key(KeyEvent::Char(13));
    case 8:
    case 127: return Key(KeyEvent::Char(8));  // terminals send either for Backspace
    case 0: return Ignored();                 // Ctrl-Space: no PC key delivers 0 alone
    default: break;
  }
  // The other control characters (Tab, Esc, Ctrl-letters) are what the PC
  // delivers for those keys too.
  if (character < 32) return Key(KeyEvent::Char(static_cast<std::uint8_t>(character)));
  const std::optional<std::uint8_t> byte = cp437::FromUnicode(static_cast<char32_t>(character));
  // A glyph of the control bytes (an arrow glyph for ESC ...) is refused, so
  // a pasted picture cannot act as a key.
  if (!byte || *byte < 32) return {KeyInput::Kind::kRefused, {}};
  return Key(KeyEvent::Char(*byte));
}

namespace {

const KeyInput kRefusedInput{KeyInput::Kind::kRefused, {}};

// The smallest code point each length may carry: a longer form is not
// UTF-8.
constexpr std::uint32_t kSmallestOfLength[5] = {0, 0, 0x80, 0x800, 0x10000};

}  // namespace

std::vector<KeyInput> Utf8Decoder::Feed(std::uint8_t byte) {
  const bool continuation = (byte & 0xC0) == 0x80;
  if (missing_ > 0) {
    if (!continuation) {
      missing_ = 0;
      std::vector<KeyInput> inputs{kRefusedInput};
      for (const KeyInput& input : Feed(byte)) inputs.push_back(input);
      return inputs;
    }
    value_ = (value_ << 6) | (byte & 0x3Fu);
    if (--missing_ > 0) return {};
    const bool valid = value_ >= kSmallestOfLength[length_] && value_ <= 0x10FFFF &&
                       !(value_ >= 0xD800 && value_ <= 0xDFFF);
    return {valid ? DecodeCharacter(value_) : kRefusedInput};
  }
  if (byte < 0x80) return {DecodeCharacter(byte)};
  if (byte >= 0xC2 && byte <= 0xDF) {
    length_ = 2;
    value_ = byte & 0x1Fu;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    length_ = 3;
    value_ = byte & 0x0Fu;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    length_ = 4;
    value_ = byte & 0x07u;
  } else {
    return {kRefusedInput};  // a stray continuation byte, or one UTF-8 never uses
  }
  missing_ = length_ - 1;
  return {};
}

std::span<const KeySequence> FallbackKeySequences() { return kFallbacks; }

std::optional<int> FallbackKeyCode(std::string_view sequence) {
  for (const KeySequence& s : kFallbacks) {
    if (sequence == s.sequence) return s.key_code;
  }
  return std::nullopt;
}

}  // namespace console
