// Field texts between the catalog's code page 437 and the UTF-8 of CSV
// files: every stored byte has a character (the PC's glyphs), so export
// loses nothing; an imported character without a code page 437 byte
// becomes "?" and is counted, so the import can report it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace console {

// The byte offset of the first byte that is not part of well-formed UTF-8
// (overlong forms, surrogates and code points past U+10FFFF included), or
// npos when the whole text is well-formed.
std::size_t FirstBadUtf8(std::string_view text);

struct Cp437Text {
  std::string bytes;
  std::size_t replaced = 0;  // characters without a byte, written as "?"
};

// Well-formed UTF-8 to code page 437. Tabs and line ends become blanks
// (a field holds one line); other control characters have no byte.
Cp437Text Utf8ToCp437(std::string_view utf8);

// Stored bytes to UTF-8, one character per byte; a zero byte (a field
// never written) is a blank.
std::string Cp437ToUtf8(std::string_view bytes);

}  // namespace console
