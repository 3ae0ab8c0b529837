// The keys the three programs tell apart, named once: the characters of
// Enter, ESC and Backspace, the extended keys by scan code, the function
// keys (a program's own assignments or the extended codes of unassigned
// ones), and the code page 437 glyphs of shades, arrow marks and frames.
#pragma once

#include <cstdint>
#include <string>

#include "console/keyboard.h"
#include "console/terminal.h"

namespace console {

// Characters of keys that deliver one.
namespace key {
inline constexpr unsigned char kBackspace = 8;
inline constexpr unsigned char kTab = 9;
inline constexpr unsigned char kEnter = 13;
inline constexpr unsigned char kEsc = 27;
}  // namespace key

// The extended code an unassigned function key `n` (1..10) delivers.
constexpr std::uint8_t FunctionScanCode(int n) { return static_cast<std::uint8_t>(scan::kF1 + n - 1); }

// Whether `key` is the single character `c`, typed or delivered by a
// function key (ESC and Enter mean the same either way).
inline bool IsChar(const Key& key, unsigned char c) { return key.text.size() == 1 && key.code() == c; }
inline bool IsEnter(const Key& key) { return IsChar(key, key::kEnter); }
inline bool IsEsc(const Key& key) { return IsChar(key, key::kEsc); }

// Whether `key` is the extended key with scan code `code` (an arrow, PgUp,
// Home, Ins, ...).
inline bool IsExtendedKey(const Key& key, std::uint8_t code) {
  return IsExtended(key) && key.text[0] == '\0' && ExtendedCode(key) == code;
}

// Whether a function key delivered `key` as the character `code` of its
// assignment: the same character typed as text is not the function key.
inline bool IsAssignedFunctionKey(const Key& key, unsigned char code) { return key.function && IsChar(key, code); }

// Whether `key` is function key `n` left unassigned (its extended code).
inline bool IsUnassignedFunctionKey(const Key& key, int n) { return IsExtendedKey(key, FunctionScanCode(n)); }

// Code page 437 glyphs the screens draw with.
namespace glyph {
inline constexpr std::uint8_t kRightArrowMark = 16;
inline constexpr std::uint8_t kLeftArrowMark = 17;
inline constexpr std::uint8_t kLightShade = 176;
inline constexpr std::uint8_t kMediumShade = 177;
inline constexpr std::uint8_t kDarkShade = 178;
inline constexpr std::uint8_t kVertical = 179;
inline constexpr std::uint8_t kTopRight = 191;
inline constexpr std::uint8_t kBottomLeft = 192;
inline constexpr std::uint8_t kHorizontal = 196;
inline constexpr std::uint8_t kBottomRight = 217;
inline constexpr std::uint8_t kTopLeft = 218;

// One glyph as a text of one character.
inline std::string Text(std::uint8_t glyph) { return std::string(1, static_cast<char>(glyph)); }
// `count` glyphs in a row.
inline std::string Run(std::uint8_t glyph, int count) {
  return std::string(static_cast<std::size_t>(count), static_cast<char>(glyph));
}
}  // namespace glyph

}  // namespace console
