#include "console/numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace console {
namespace {

// The layout shared by the two MBF widths: `kMantissaBytes` bytes of
// mantissa (least significant first, the sign in the top bit of the last
// one), then the exponent byte with a bias of 128.
template <std::size_t kBytes>
struct MbfLayout {
  static constexpr std::size_t kMantissaBytes = kBytes - 1;
  // Mantissa bits including the leading 1 that the sign bit stands in for.
  static constexpr int kMantissaBits = static_cast<int>(kMantissaBytes) * 8;
  static constexpr std::uint64_t kLeadingOne = std::uint64_t{1} << (kMantissaBits - 1);
  static constexpr std::uint64_t kAllOnes = (kLeadingOne << 1) - 1;
};

template <std::size_t kBytes>
std::array<std::uint8_t, kBytes> PackMbf(bool negative, int exponent, std::uint64_t mantissa) {
  using L = MbfLayout<kBytes>;
  std::array<std::uint8_t, kBytes> bytes{};
  const std::uint64_t stored = (mantissa & ~L::kLeadingOne) | (negative ? L::kLeadingOne : 0);
  for (std::size_t i = 0; i < L::kMantissaBytes; ++i) {
    bytes[i] = static_cast<std::uint8_t>(stored >> (8 * i));
  }
  bytes[kBytes - 1] = static_cast<std::uint8_t>(exponent);
  return bytes;
}

// Encodes a double into an MBF real of `kBytes` bytes, rounding the
// mantissa to nearest. The exponent byte can express 2^-128 up to just
// under 2^127; larger magnitudes saturate, smaller ones (and NaN) become 0.
template <std::size_t kBytes>
std::array<std::uint8_t, kBytes> EncodeMbf(double value) {
  using L = MbfLayout<kBytes>;
  if (std::isnan(value) || value == 0.0) return {};
  const bool negative = std::signbit(value);
  if (std::isinf(value)) return PackMbf<kBytes>(negative, 255, L::kAllOnes);

  int binary_exponent = 0;  // |value| = fraction * 2^binary_exponent
  const double fraction = std::frexp(std::fabs(value), &binary_exponent);  // [0.5, 1)
  auto mantissa =
      static_cast<std::uint64_t>(std::nearbyint(std::ldexp(fraction, L::kMantissaBits)));
  if (mantissa > L::kAllOnes) {  // rounding carried into a new bit
    mantissa >>= 1;
    ++binary_exponent;
  }
  // (0.5 + m / 2^bits) * 2^(e - 128): the exponent byte is the binary
  // exponent of the [0.5, 1) fraction plus 128.
  const int exponent = binary_exponent + 128;
  if (exponent > 255) return PackMbf<kBytes>(negative, 255, L::kAllOnes);
  if (exponent < 1) return {};
  return PackMbf<kBytes>(negative, exponent, mantissa);
}

// Any byte pattern decodes to a finite value: the largest is just under
// 2^127, well inside the range of a float.
template <std::size_t kBytes>
double DecodeMbf(const std::uint8_t* bytes) {
  using L = MbfLayout<kBytes>;
  const int exponent = bytes[kBytes - 1];
  if (exponent == 0) return 0.0;
  std::uint64_t stored = 0;
  for (std::size_t i = 0; i < L::kMantissaBytes; ++i) {
    stored |= std::uint64_t{bytes[i]} << (8 * i);
  }
  const bool negative = (stored & L::kLeadingOne) != 0;
  const std::uint64_t mantissa = stored | L::kLeadingOne;
  const double magnitude =
      std::ldexp(static_cast<double>(mantissa), exponent - 128 - L::kMantissaBits);
  return negative ? -magnitude : magnitude;
}

// Record bytes at `offset`; bytes past the end of the buffer read as zero,
// as a record past the end of its file does.
template <std::size_t kBytes>
std::array<std::uint8_t, kBytes> BytesAt(std::string_view record, std::size_t offset) {
  std::array<std::uint8_t, kBytes> bytes{};
  for (std::size_t i = 0; i < kBytes && offset < record.size() && i < record.size() - offset;
       ++i) {
    bytes[i] = static_cast<std::uint8_t>(record[offset + i]);
  }
  return bytes;
}

// A field that does not lie inside the record buffer is a fault of the
// caller's layout: refuse it rather than grow the record or write elsewhere.
template <std::size_t kBytes>
void PutBytes(std::string& record, std::size_t offset, const std::array<std::uint8_t, kBytes>& bytes) {
  if (offset > record.size() || record.size() - offset < kBytes) {
    throw std::out_of_range("field lies outside the record buffer");
  }
  for (std::size_t i = 0; i < kBytes; ++i) {
    record[offset + i] = static_cast<char>(bytes[i]);
  }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::array<std::uint8_t, 4> EncodeMbfSingle(float value) { return EncodeMbf<4>(value); }

float DecodeMbfSingle(const std::uint8_t* bytes) {
  return static_cast<float>(DecodeMbf<4>(bytes));
}

std::array<std::uint8_t, 8> EncodeMbfDouble(double value) { return EncodeMbf<8>(value); }

double DecodeMbfDouble(const std::uint8_t* bytes) { return DecodeMbf<8>(bytes); }

std::array<std::uint8_t, 2> EncodeInt16(std::int16_t value) {
  const auto bits = static_cast<std::uint16_t>(value);
  return {static_cast<std::uint8_t>(bits & 0xFF), static_cast<std::uint8_t>(bits >> 8)};
}

std::int16_t DecodeInt16(const std::uint8_t* bytes) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8)));
}

float GetSingle(std::string_view record, std::size_t offset) {
  return DecodeMbfSingle(BytesAt<4>(record, offset).data());
}

double GetDouble(std::string_view record, std::size_t offset) {
  return DecodeMbfDouble(BytesAt<8>(record, offset).data());
}

std::int16_t GetInt16(std::string_view record, std::size_t offset) {
  return DecodeInt16(BytesAt<2>(record, offset).data());
}

void PutSingle(std::string& record, std::size_t offset, float value) {
  PutBytes(record, offset, EncodeMbfSingle(value));
}

void PutDouble(std::string& record, std::size_t offset, double value) {
  PutBytes(record, offset, EncodeMbfDouble(value));
}

void PutInt16(std::string& record, std::size_t offset, std::int16_t value) {
  PutBytes(record, offset, EncodeInt16(value));
}

namespace {

constexpr int kExactDigits = 15;
constexpr std::array<double, 23> kExactPowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The number a text begins with and where its reading stopped.
struct ScannedNumber {
  double value = 0.0;
  std::size_t end = 0;    // the first character the number does not take
  bool digits = false;    // whether any digit was read
};

ScannedNumber ScanNumber(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ') ++pos;  // blanks only, not tabs

  bool negative = false;
  if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
    negative = text[pos] == '-';
    ++pos;
  }

  // The longest run of digits with at most one decimal point. Exponent
  // letters end the number like any other character. The digits are kept
  // as one whole number while they fit the fast reading below.
  const std::size_t start = pos;
  std::uint64_t digit_value = 0;
  int digit_count = 0;
  auto take_digits = [&] {
    const std::size_t first = pos;
    for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
      if (++digit_count > kExactDigits) continue;
      digit_value = digit_value * 10 + static_cast<std::uint64_t>(text[pos] - '0');
    }
    return pos - first;
  };
  const std::size_t whole_digits = take_digits();
  std::size_t fraction_digits = 0;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    fraction_digits = take_digits();
  }
  ScannedNumber scanned{0.0, pos, digit_count > 0};
  if (digit_count == 0) return scanned;

  // Up to 15 digits are a whole number a double holds exactly, and so is a
  // power of ten up to 10^22: one division of the two is the correctly
  // rounded value, the one from_chars gives, at a fraction of its cost
  // (every total of a report reads a VALUE per entry).
  if (digit_count <= kExactDigits && fraction_digits < kExactPowersOfTen.size()) {
    const double magnitude = static_cast<double>(digit_value) / kExactPowersOfTen[fraction_digits];
    if (magnitude != 0.0) scanned.value = negative ? -magnitude : magnitude;
    return scanned;
  }
  const std::string_view whole = text.substr(start, whole_digits);
  const bool whole_part_nonzero = whole.find_first_not_of('0') != std::string_view::npos;
  double magnitude = 0.0;
  const auto [end, error] = std::from_chars(text.data() + start, text.data() + pos, magnitude,
                                            std::chars_format::fixed);
  (void)end;
  if (error == std::errc::result_out_of_range) {
    // Too many digits for a double: saturate a huge number, drop a tiny one.
    magnitude = whole_part_nonzero ? std::numeric_limits<double>::max() : 0.0;
  } else if (error != std::errc{}) {
    return scanned;
  }
  if (magnitude == 0.0) return scanned;  // never a negative zero
  scanned.value = negative ? -magnitude : magnitude;
  return scanned;
}

bool IsFieldFill(char c) { return c == ' ' || c == '\0'; }

}  // namespace

double NumericValue(std::string_view text) { return ScanNumber(text).value; }

bool ReadsWhole(std::string_view text) {
  if (std::all_of(text.begin(), text.end(), IsFieldFill)) return true;
  const ScannedNumber scanned = ScanNumber(text);
  const auto rest = text.substr(scanned.end);
  return scanned.digits && std::all_of(rest.begin(), rest.end(), IsFieldFill);
}

}  // namespace console
