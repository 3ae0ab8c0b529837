// Number encodings of the data files and the numeric value of a text.
//
// Microsoft Binary Format (MBF) reals: the exponent byte comes last with a
// bias of 128 (0 means the value 0); the mantissa is stored least significant
// byte first, its top bit replaced by the sign. 16-bit integers are signed
// little-endian. All functions are pure.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace console {

// 4-byte MBF single. Values too large for the format saturate to the largest
// magnitude; values too small to be represented become 0.
std::array<std::uint8_t, 4> EncodeMbfSingle(float value);
float DecodeMbfSingle(const std::uint8_t* bytes);

// 8-byte MBF double.
std::array<std::uint8_t, 8> EncodeMbfDouble(double value);
double DecodeMbfDouble(const std::uint8_t* bytes);

// Signed 16-bit little-endian integer.
std::array<std::uint8_t, 2> EncodeInt16(std::int16_t value);
std::int16_t DecodeInt16(const std::uint8_t* bytes);

// Convenience forms over a byte buffer held in a std::string (the record
// buffers of the programs): read or write at a byte offset.
float GetSingle(std::string_view record, std::size_t offset);
double GetDouble(std::string_view record, std::size_t offset);
std::int16_t GetInt16(std::string_view record, std::size_t offset);
void PutSingle(std::string& record, std::size_t offset, float value);
void PutDouble(std::string& record, std::size_t offset, double value);
void PutInt16(std::string& record, std::size_t offset, std::int16_t value);

// The number a text begins with: leading blanks skipped, an optional sign,
// digits with an optional decimal point; reading stops at the first
// character that cannot continue the number. A text that does not begin
// with a number is 0 ("1,500" reads as 1, "  125.50" as 125.5).
double NumericValue(std::string_view text);

// Whether NumericValue reads all of the text: after the number nothing but
// blanks, or the zero bytes of a field never written. A text of nothing
// but those reads whole (as 0); "1,500", "$1500", "about 200" do not.
bool ReadsWhole(std::string_view text);

}  // namespace console
