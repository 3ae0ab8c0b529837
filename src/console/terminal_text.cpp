/*
 * Works through the text once from left to right, at each step copying or escaping one character
 * and moving on by the bytes it used. A byte below 0x80 is judged alone; from 0x80 up, the
 * sequence check decides whether a whole character is taken or just its first byte is escaped, so
 * a broken sequence cannot swallow the good text after it.
 */
#include "console/terminal_text.h"

#include <cstdint>

namespace console {
namespace {

void PutEscaped(std::string& out, unsigned value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += "\\x";
  out += kHex[(value >> 4) & 0xF];
  out += kHex[value & 0xF];
}

// The length of the well-formed UTF-8 sequence at `text[at]` (its first
// byte at least 0x80), or 0 when it is not one; its code point in `cp`.
std::size_t Utf8Sequence(std::string_view text, std::size_t at, std::uint32_t& cp) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  std::uint32_t min = 0;
  // 0xC0 and 0xC1 could begin only overlong forms, and leads above 0xF4 lie past U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, cp = lead & 0x1Fu, min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, cp = lead & 0x0Fu, min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, cp = lead & 0x07u, min = 0x10000;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(at + i) & 0x3Fu);
  }
  // The lead byte alone does not rule out overlong forms: E0 80 80 gives 0, below its minimum of
  // 0x800. Surrogates are no characters either.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string TerminalSafe(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const auto c = static_cast<unsigned char>(text[at]);
    if (c == '\\') {
      out += "\\\\";
      ++at;
    } else if (c < 0x20 || c == 0x7F) {
      PutEscaped(out, c);
      ++at;
    } else if (c < 0x80) {
      out += static_cast<char>(c);
      ++at;
    } else {
      std::uint32_t cp = 0;
      const std::size_t length = Utf8Sequence(text, at, cp);
      if (length == 0) {
        PutEscaped(out, c);
        ++at;
      } else if (cp <= 0x9F) {
        PutEscaped(out, cp);  // a C1 control: CSI, OSC, ST ...
        at += length;
      } else {
        out.append(text.substr(at, length));
        at += length;
      }
    }
  }
  return out;
}

}  // namespace console
