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
    // Shift-Tab on xterm, tmux and rxvt, also where the description (vt100)
    // has no back-tab.
    {"\x1b[Z", KEY_BTAB},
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

bool IsContinuationByte(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

// Continuation bytes after the first byte of a UTF-8 character, or 0 for
// a byte that does not begin one.
int ContinuationBytes(std::uint8_t byte) {
  if (byte >= 0xC2 && byte <= 0xDF) return 1;
  if (byte >= 0xE0 && byte <= 0xEF) return 2;
  if (byte >= 0xF0 && byte <= 0xF4) return 3;
  return 0;
}

}  // namespace

std::vector<KeyInput> Utf8Decoder::Feed(std::uint8_t byte) {
  if (missing_ > 0) {
    if (!IsContinuationByte(byte)) {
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
  missing_ = ContinuationBytes(byte);
  if (missing_ == 0) return {kRefusedInput};  // a stray continuation byte, or one UTF-8 never uses
  length_ = missing_ + 1;
  value_ = byte & (0x7Fu >> length_);  // the bits the first byte carries
  return {};
}

std::vector<KeyInput> Utf8Decoder::Cut() {
  if (missing_ == 0) return {};
  missing_ = 0;
  return {kRefusedInput};
}

std::span<const KeySequence> FallbackKeySequences() { return kFallbacks; }

std::optional<int> FallbackKeyCode(std::string_view sequence) {
  for (const KeySequence& s : kFallbacks) {
    if (sequence == s.sequence) return s.key_code;
  }
  return std::nullopt;
}

namespace {

constexpr std::uint8_t kEsc = 27;
// A bracketed paste comes between these two.
constexpr std::string_view kPasteStart = "\x1b[200~";
constexpr std::string_view kPasteEnd = "\x1b[201~";
// Longer sequences are kept no further: none of them is known, and bytes
// that never end a sequence must not grow it without bound.
constexpr std::size_t kLongestKeptSequence = 32;

// The bytes of a control sequence (ECMA-48): parameters and intermediates
// go on, a final byte ends it.
bool ContinuesSequence(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x3F; }
bool EndsSequence(std::uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }

// The numeric keypad in application mode (which the description's keypad
// mode may switch on) sends SS3 and a letter for each character key.
constexpr std::string_view kKeypadFinals = "pqrstuvwxylmnjkoX";
constexpr std::string_view kKeypadCharacters = "0123456789,-.*+/=";

std::optional<std::uint8_t> KeypadCharacter(std::string_view sequence) {
  if (sequence.size() != 3 || !sequence.starts_with("\x1bO")) return std::nullopt;
  const std::size_t at = kKeypadFinals.find(sequence[2]);
  if (at == std::string_view::npos) return std::nullopt;
  return static_cast<std::uint8_t>(kKeypadCharacters[at]);
}

void Append(std::vector<KeyInput>& inputs, const std::vector<KeyInput>& more) {
  inputs.insert(inputs.end(), more.begin(), more.end());
}

}  // namespace

KeyDecoder::KeyDecoder(std::vector<DescribedKey> described) : described_(std::move(described)) {}

std::vector<KeyInput> KeyDecoder::Feed(std::uint8_t byte) {
  switch (state_) {
    case State::kText: return FeedText(byte);
    case State::kSequence: return FeedSequence(byte);
    case State::kAltCharacter:
      // A byte that cannot continue the character is read anew.
      if (!IsContinuationByte(byte)) {
        state_ = State::kText;
        return FeedText(byte);
      }
      if (--skipped_bytes_ == 0) state_ = State::kText;
      return {};
    case State::kMouseReport:
      if (--skipped_bytes_ == 0) state_ = State::kText;
      return {};
    case State::kPaste: return FeedPaste(byte);
  }
  return {};
}

std::vector<KeyInput> KeyDecoder::Pause() {
  if (state_ == State::kPaste || state_ == State::kText) return {};
  const bool lone_esc = state_ == State::kSequence && sequence_.size() == 1 && !alt_;
  state_ = State::kText;
  if (lone_esc) return {{KeyInput::Kind::kKey, KeyEvent::Char(kEsc)}};
  return {};
}

bool KeyDecoder::AwaitsRest() const {
  return state_ == State::kSequence || state_ == State::kAltCharacter || state_ == State::kMouseReport;
}

std::vector<KeyInput> KeyDecoder::FeedText(std::uint8_t byte) {
  if (byte != kEsc) return text_.Feed(byte);
  state_ = State::kSequence;
  sequence_.assign(1, static_cast<char>(kEsc));
  alt_ = false;
  return text_.Cut();
}

std::vector<KeyInput> KeyDecoder::FeedSequence(std::uint8_t byte) {
  if (sequence_.size() == 1 && byte == kEsc) {
    // ESC ESC: Alt with whatever key the second one begins.
    alt_ = true;
    return {};
  }
  if (sequence_.size() < kLongestKeptSequence) sequence_.push_back(static_cast<char>(byte));
  if (const std::optional<KeyInput> known = KnownInput(sequence_)) {
    state_ = State::kText;
    if (alt_) return {};
    return {*known};
  }
  if (BeginsKnownSequence(sequence_)) return {};
  if (sequence_.size() == 2) {
    // A control sequence (CSI) or a single shift (SS3) begins; anything
    // else is Alt with a character, dropped with the whole character.
    if (byte == '[' || byte == 'O') return {};
    if (const int rest = ContinuationBytes(byte); rest > 0) {
      Skip(State::kAltCharacter, rest);
    } else {
      state_ = State::kText;
    }
    return {};
  }
  // The Linux console's function keys: "[[" and one letter.
  if (sequence_ == "\x1b[[") return {};
  if (sequence_.size() == 4 && sequence_.starts_with("\x1b[[")) {
    state_ = State::kText;
    return {};
  }
  // An X10 mouse report: three bytes of any value follow.
  if (sequence_ == "\x1b[M") {
    Skip(State::kMouseReport, 3);
    return {};
  }
  if (ContinuesSequence(byte)) return {};
  state_ = State::kText;
  if (EndsSequence(byte)) {
    if (sequence_ == kPasteStart) state_ = State::kPaste;
    return {};
  }
  // A byte that cannot stand in a sequence cuts it short: the sequence is
  // dropped and the byte read anew.
  return FeedText(byte);
}

std::vector<KeyInput> KeyDecoder::FeedPaste(std::uint8_t byte) {
  if (byte == static_cast<std::uint8_t>(kPasteEnd[paste_end_])) {
    if (++paste_end_ < kPasteEnd.size()) return {};
    paste_end_ = 0;
    state_ = State::kText;
    return text_.Cut();
  }
  if (paste_end_ == 0) return PastedText(byte);
  // Not the end after all: the ESC was a control character of the pasted
  // text and the bytes after it are text; `byte` may begin the end anew.
  const std::string_view seen = kPasteEnd.substr(1, paste_end_ - 1);
  paste_end_ = 0;
  std::vector<KeyInput> inputs;
  for (const char c : seen) Append(inputs, PastedText(static_cast<std::uint8_t>(c)));
  Append(inputs, FeedPaste(byte));
  return inputs;
}

std::vector<KeyInput> KeyDecoder::PastedText(std::uint8_t byte) {
  std::vector<KeyInput> inputs = text_.Feed(byte);
  std::erase_if(inputs, [](const KeyInput& input) {
    return input.kind == KeyInput::Kind::kKey && input.key.kind == KeyEvent::Kind::kChar && input.key.code < 32;
  });
  return inputs;
}

void KeyDecoder::Skip(State state, int bytes) {
  state_ = state;
  skipped_bytes_ = bytes;
}

std::optional<KeyInput> KeyDecoder::KnownInput(std::string_view sequence) const {
  // The description first: where it and a fallback disagree, the terminal
  // in use is the one described.
  for (const DescribedKey& key : described_) {
    if (sequence == key.sequence) return DecodeKeyCode(key.key_code);
  }
  if (const std::optional<int> key_code = FallbackKeyCode(sequence)) return DecodeKeyCode(*key_code);
  if (const std::optional<std::uint8_t> character = KeypadCharacter(sequence)) return DecodeCharacter(*character);
  return std::nullopt;
}

bool KeyDecoder::BeginsKnownSequence(std::string_view sequence) const {
  for (const DescribedKey& key : described_) {
    if (key.sequence.size() > sequence.size() && key.sequence.starts_with(sequence)) return true;
  }
  for (const KeySequence& fallback : kFallbacks) {
    const std::string_view known = fallback.sequence;
    if (known.size() > sequence.size() && known.starts_with(sequence)) return true;
  }
  return false;
}

}  // namespace console
