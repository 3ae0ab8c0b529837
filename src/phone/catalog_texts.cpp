/*
 * Converts texts between stored code page 437 bytes and UTF-8, and checks typed-in numbers. On the
 * way in, StoredText decodes one character at a time with NextCodePoint and stops at the first it
 * can't store; on the way out, ShownText trims the padding before converting. FoldedCase works on
 * stored bytes, so form text must pass through StoredText before it is folded.
 */
#include "phone/catalog_texts.h"

#include <array>
#include <cstdint>

#include "console/concat.h"
#include "console/cp437.h"

namespace phone {
namespace {

// The next code point of well-formed UTF-8 at `at` (moved past it), or
// nothing for a malformed, overlong or surrogate sequence.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  int extra = 0;
  char32_t cp = 0;
  // The smallest code point that needs this length. The bytes C0 80 decode to 0, below 0x80, and
  // are refused as overlong.
  char32_t least = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07, least = 0x10000;
  } else {
    return std::nullopt;
  }
  // The last continuation byte must lie inside the text: a two-byte lead at the final index gives
  // at + 1 == size and fails.
  if (at + static_cast<std::size_t>(extra) >= text.size()) return std::nullopt;
  for (int i = 1; i <= extra; ++i) {
    const unsigned char next = byte(at + static_cast<std::size_t>(i));
    if ((next & 0xC0) != 0x80) return std::nullopt;
    // Each continuation byte adds six bits: for C3 A9, 0x03 shifted is 0xC0, and with 0x29 that
    // gives 0xE9 (é).
    cp = (cp << 6) | (next & 0x3F);
  }
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  at += static_cast<std::size_t>(extra) + 1;
  return cp;
}

// Small letters of code page 437 that have a capital there, and the capital.
constexpr std::array<std::pair<std::uint8_t, std::uint8_t>, 8> kAccentedPairs = {{
    {0x87, 0x80},  // ç Ç
    {0x81, 0x9A},  // ü Ü
    {0x82, 0x90},  // é É
    {0x84, 0x8E},  // ä Ä
    {0x86, 0x8F},  // å Å
    {0x91, 0x92},  // æ Æ
    {0x94, 0x99},  // ö Ö
    {0xA4, 0xA5},  // ñ Ñ
}};

// Compares as unsigned, since a plain char may be negative from 0x80 up and would then match no
// pair.
char Capital(char c) {
  const auto b = static_cast<std::uint8_t>(c);
  if (b >= 'a' && b <= 'z') return static_cast<char>(b - 'a' + 'A');
  for (const auto& [small, capital] : kAccentedPairs)
    if (b == small) return static_cast<char>(capital);
  return c;
}

}  // namespace

std::string ShownText(std::string_view stored) {
  std::size_t end = stored.size();
  while (end > 0 && (stored[end - 1] == ' ' || stored[end - 1] == '\0')) --end;
  // Zero bytes left inside the text become blanks: "A", zero, "B" shows as "A B".
  std::string shown;
  for (char c : stored.substr(0, end)) shown += c == '\0' ? ' ' : c;
  return console::cp437::ToUtf8(shown);
}

std::optional<std::string> StoredText(std::string_view utf8, std::string& refused) {
  std::string out;
  for (std::size_t at = 0; at < utf8.size();) {
    const std::size_t start = at;
    const std::optional<char32_t> cp = NextCodePoint(utf8, at);
    if (!cp) {
      refused = "a byte that is not UTF-8";
      return std::nullopt;
    }
    const std::optional<std::uint8_t> b =
        *cp < 0x20 || *cp == 0x7F ? std::nullopt : console::cp437::FromUnicode(*cp);
    // Byte 0 is refused as well, because ShownText would trim it or show it as a blank.
    if (!b || *b == 0) {
      refused = *cp < 0x20 || *cp == 0x7F ? std::string("a control character")
                                          : console::Concat({"\"", utf8.substr(start, at - start), "\""});
      return std::nullopt;
    }
    out += static_cast<char>(*b);
  }
  return out;
}

std::string FoldedCase(std::string_view stored) {
  std::string out(stored);
  for (char& c : out) c = Capital(c);
  return out;
}

bool ReadsWhole(std::string_view value_text) {
  std::size_t i = 0;
  const std::size_t n = value_text.size();
  auto blank = [&](std::size_t k) { return value_text[k] == ' ' || value_text[k] == '\0'; };
  while (i < n && blank(i)) ++i;
  std::size_t end = n;
  while (end > i && blank(end - 1)) --end;
  if (i == end) return true;
  if (value_text[i] == '+' || value_text[i] == '-') ++i;
  bool digits = false, point = false;
  for (; i < end; ++i) {
    const char c = value_text[i];
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // A sign or point alone is no number: "-12.5" passes, while "+" and "." fail here and "1.2.3"
  // and "1 2" fail in the loop.
  return digits;
}

}  // namespace phone
