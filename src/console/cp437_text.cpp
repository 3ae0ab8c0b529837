/*
 * Converts field texts between UTF-8 and code page 437, one character to one byte. FirstBadUtf8
 * and Utf8ToCp437 share one strict decoder, so they agree on what is malformed: the first returns
 * its offset, the second writes a counted "?" and goes on. Text of printable ASCII alone is copied
 * unchanged in both directions. No state is kept between calls.
 */
#include "console/cp437_text.h"

#include <algorithm>
#include <cstdint>

#include "console/cp437.h"

namespace console {
namespace {

// Decodes one character at `at`; its length, 0 when the bytes there are
// not well-formed UTF-8.
std::size_t DecodeOne(std::string_view text, std::size_t at, char32_t& code_point) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[at + i]); };
  const std::uint8_t lead = byte(0);
  std::size_t length = 0;
  char32_t cp = 0;
  char32_t smallest = 0;
  if (lead < 0x80) {
    code_point = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, cp = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, cp = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, cp = lead & 0x07, smallest = 0x10000;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i) & 0x3F);
  }
  // The smallest value for the length rules out overlong forms: C0 80 decodes to 0, below 0x80,
  // and is refused.
  if (cp < smallest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  code_point = cp;
  return length;
}

// Printable ASCII is the same bytes in UTF-8 and in code page 437.
bool IsPlainAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    const auto b = static_cast<std::uint8_t>(c);
    return b >= 32 && b < 127;
  });
}

}  // namespace

std::size_t FirstBadUtf8(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    if (static_cast<std::uint8_t>(text[at]) < 0x80) {
      ++at;
      continue;
    }
    char32_t cp = 0;
    const std::size_t length = DecodeOne(text, at, cp);
    if (length == 0) return at;
    at += length;
  }
  return std::string_view::npos;
}

Cp437Text Utf8ToCp437(std::string_view utf8) {
  Cp437Text out;
  if (IsPlainAscii(utf8)) {
    out.bytes = utf8;
    return out;
  }
  out.bytes.reserve(utf8.size());
  std::size_t at = 0;
  while (at < utf8.size()) {
    char32_t cp = 0;
    std::size_t length = DecodeOne(utf8, at, cp);
    // A malformed byte is stepped over alone and decoding resumes at the next one: a text ending
    // in E2 82 yields two "?" and adds 2 to the count.
    if (length == 0) length = 1, cp = 0xFFFD;
    at += length;
    if (cp == '\t' || cp == '\r' || cp == '\n') cp = ' ';
    // Tabs and line ends are blanks by now; any other control character skips the lookup and is
    // counted as replaced.
    const auto byte = cp >= 32 ? console::cp437::FromUnicode(cp) : std::nullopt;
    if (byte) {
      out.bytes.push_back(static_cast<char>(*byte));
    } else {
      out.bytes.push_back('?');
      ++out.replaced;
    }
  }
  return out;
}

std::string Cp437ToUtf8(std::string_view bytes) {
  if (IsPlainAscii(bytes)) return std::string(bytes);
  return console::cp437::ToUtf8(bytes);
}

}  // namespace console
