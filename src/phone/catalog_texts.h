// Texts between the catalog's code page 437 bytes and the UTF-8 of the
// phone's pages and forms.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace phone {

// Stored bytes as UTF-8, without trailing blanks and zero bytes.
std::string ShownText(std::string_view stored);

// Well-formed UTF-8 as code page 437 bytes; nothing when a byte is not
// UTF-8 or a character has no byte (control characters have none: a field
// holds one line of visible text). `refused` then names the first such
// character as the page shows it.
std::optional<std::string> StoredText(std::string_view utf8, std::string& refused);

// Code page 437 bytes with the letters that have a capital folded to it
// (ASCII, and the accented pairs such as ä and Ä), so that a search finds
// "lamp" in "DESK LAMP".
std::string FoldedCase(std::string_view stored);

// Whether a VALUE text reads as a number in full, as the search and the
// totals read it: blanks, an optional sign, digits with an optional
// decimal point. An empty text reads as 0 in full.
bool ReadsWhole(std::string_view value_text);

}  // namespace phone
