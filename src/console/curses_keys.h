// Decoding of what the keyboard sends (the bytes the curses read returns,
// escape sequences and pastes included, and the resize it reports) into the
// key events of the console, kept apart from the terminal so it can be
// tested without one.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/terminal.h"

namespace console {

// What one read of the keyboard stands for.
struct KeyInput {
  enum class Kind : std::uint8_t {
    kKey,      // a key for the program: `key`
    kRefused,  // a typed character code page 437 cannot hold: ring the bell
    kResize,   // the terminal changed its size: redraw, no key
    kIgnored,  // a key the programs have no use for (F11, mouse ...)
  };
  Kind kind = Kind::kIgnored;
  KeyEvent key;

  bool operator==(const KeyInput&) const = default;
};

// A function or editing key by its curses key code: the code of a known
// escape sequence, or the resize that wgetch reports.
KeyInput DecodeKeyCode(int key_code);

// A character: the Unicode code point `character` that the typed bytes made
// (control characters included).
KeyInput DecodeCharacter(std::uint32_t character);

// Typed text arrives as UTF-8 bytes, which the terminal decodes itself: a
// byte that cannot be UTF-8 (0x9B, 0xFF ...) is refused at once, where the
// curses decoding would hold back the keys after it until it gives up.
class Utf8Decoder {
 public:
  // What `byte` completes: nothing while a character is incomplete, the
  // character's input when it is whole (DecodeCharacter), a refusal for a
  // byte that cannot stand where it stands. A sequence cut short by a byte
  // that cannot continue it is refused, and that byte is decoded anew.
  std::vector<KeyInput> Feed(std::uint8_t byte);
  // The character being read is cut short by something that is not text
  // (an escape sequence): refused, or nothing when none is being read.
  std::vector<KeyInput> Cut();

 private:
  std::uint32_t value_ = 0;
  int length_ = 0;  // bytes of the character being read
  int missing_ = 0;  // continuation bytes still to come
};

// Escape sequences that some terminals send for keys their terminal
// description does not list under the TERM in use (tmux sends "\x1b[1~" for
// Home whatever TERM says, the Linux console "\x1b[[A" for F1 ...). The key
// decoder knows them besides the keys the description lists.
struct KeySequence {
  const char* sequence;
  int key_code;  // the curses key code it stands for
};
std::span<const KeySequence> FallbackKeySequences();

// The curses key code of a fallback sequence, or nothing.
std::optional<int> FallbackKeyCode(std::string_view sequence);

// A key's escape sequence as the terminal description lists it.
struct DescribedKey {
  std::string sequence;
  int key_code;  // the curses key code
};

// The bytes the keyboard sends, decoded into inputs. An escape sequence is
// read whole before it means anything, so that no part of one acts as a
// key: a known one (described, a fallback, the keypad's) is its key; any
// other complete one (a key the programs have no use for, a focus or mouse
// report, Alt with a key) and one left incomplete are dropped whole, as the
// PC drops the extended keys no screen acts on. An ESC is a key of its own
// only when nothing follows it before the input falls silent. Between the markers of a bracketed paste the bytes are
// text: each character arrives as if typed, and the control characters a
// paste holds (line ends, Tab, ESC ...) are dropped, so a paste never acts
// as Enter, Esc or any other key.
class KeyDecoder {
 public:
  explicit KeyDecoder(std::vector<DescribedKey> described = {});

  // What `byte` completes (nothing while a sequence or a character is
  // incomplete).
  std::vector<KeyInput> Feed(std::uint8_t byte);
  // The input has been silent for the escape delay: a lone ESC is the Esc
  // key, an incomplete sequence is dropped.
  std::vector<KeyInput> Pause();
  // Whether the bytes so far wait for the rest of a sequence, so that a
  // silence decides what they are (see Pause).
  bool AwaitsRest() const;

 private:
  enum class State : std::uint8_t {
    kText,
    kSequence,      // an escape sequence, in `sequence_`
    kAltCharacter,  // the rest of a UTF-8 character typed with Alt
    kMouseReport,   // the three bytes of an X10 mouse report
    kPaste,         // the text of a bracketed paste
  };

  std::vector<KeyInput> FeedText(std::uint8_t byte);
  std::vector<KeyInput> FeedSequence(std::uint8_t byte);
  std::vector<KeyInput> FeedPaste(std::uint8_t byte);
  std::vector<KeyInput> PastedText(std::uint8_t byte);
  void Skip(State state, int bytes);
  // What a known sequence stands for: a described or fallback key, or a
  // character of the keypad in application mode.
  std::optional<KeyInput> KnownInput(std::string_view sequence) const;
  bool BeginsKnownSequence(std::string_view sequence) const;

  std::vector<DescribedKey> described_;
  State state_ = State::kText;
  std::string sequence_;
  bool alt_ = false;            // an ESC came before the sequence: Alt with its key
  int skipped_bytes_ = 0;       // still to come in kAltCharacter and kMouseReport
  std::size_t paste_end_ = 0;   // bytes of the paste's end marker seen so far
  Utf8Decoder text_;
};

}  // namespace console
