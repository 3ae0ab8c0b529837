// Code page 437, the character set of the screen model, and Unicode, the
// character set of the terminal. Every byte has a visible glyph (the PC
// shows 0..31 and 127 as pictures too), so no byte of a data file can reach
// the terminal as a control sequence.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace console::cp437 {

// The glyph the PC shows for `byte`; 0 and 255 are blanks (a space and a
// no-break space).
char32_t ToUnicode(std::uint8_t byte);

// The byte whose glyph is `code_point`, or nothing when code page 437 has
// no such character. Besides the glyphs of ToUnicode, a few look-alikes are
// taken (Greek beta and mu, the ohm sign) because keyboards produce them
// for the same letters.
std::optional<std::uint8_t> FromUnicode(char32_t code_point);

// `text` in code page 437 as UTF-8, byte by byte through ToUnicode.
std::string ToUtf8(std::string_view text);

}  // namespace console::cp437
