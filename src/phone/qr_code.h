// The pairing address as a QR code on an 80 x 25 console: two modules a
// character cell, drawn with code page 437's half blocks.
#pragma once

#include <string>
#include <vector>

namespace phone {

// Modules of light border around the code.
inline constexpr int kQrQuietZone = 2;

// The rows of the code in code page 437 bytes: light modules (the border
// included) are drawn, dark ones left blank, so the code reads dark on
// light where the console draws light on dark. Empty when the text does
// not fit a code.
std::vector<std::string> QrRows(const std::string& text);

}  // namespace phone
