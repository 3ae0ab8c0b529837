/*
 * Checks the conversions between C++ numbers and record bytes (MBF singles and doubles, 16-bit
 * integers) and the reading of a number from typed text. Known values must match exactly in both
 * directions; then come the edges, such as overflow, NaN, a zero exponent byte and offsets past
 * the end. The record tests place the same encodings at byte offsets in a string. The text tests
 * hold NumericValue against fixed cases and std::from_chars, and ReadsWhole against whether that
 * reading used up the text.
 */
#include "console/numbers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace console {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A float and its four MBF bytes in stored order: mantissa low byte first, the sign in the top bit
// of the third byte, the exponent last.
struct SingleCase {
  float value;
  std::array<std::uint8_t, 4> bytes;
};

TEST(MbfSingle, EncodesAndDecodesKnownValues) {
  // The exponent byte is 129 plus the power of two, and the leading 1 of the mantissa is not
  // stored. 14 is 1.75 × 2^3: the exponent is 132 (0x84), and the fraction .75 fills the two bits
  // under the sign, 0x60.
  const std::vector<SingleCase> cases = {
      {1.0f, {0x00, 0x00, 0x00, 0x81}},
      {-1.0f, {0x00, 0x00, 0x80, 0x81}},
      {14.0f, {0x00, 0x00, 0x60, 0x84}},
      {0.0f, {0x00, 0x00, 0x00, 0x00}},
      {0.5f, {0x00, 0x00, 0x00, 0x80}},
      {100.0f, {0x00, 0x00, 0x48, 0x87}},
      {0.1f, {0xCD, 0xCC, 0x4C, 0x7D}},
      {-1234.5f, {0x00, 0x50, 0x9A, 0x8B}},
      {16777215.0f, {0xFF, 0xFF, 0x7F, 0x98}},  // all 24 mantissa bits in use
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EncodeMbfSingle(c.value), c.bytes) << c.value;
    EXPECT_EQ(DecodeMbfSingle(c.bytes.data()), c.value) << c.value;
  }
}

TEST(MbfSingle, OutOfRangeValuesSaturateOrVanish) {
  const std::array<std::uint8_t, 4> largest = {0xFF, 0xFF, 0x7F, 0xFF};
  const std::array<std::uint8_t, 4> most_negative = {0xFF, 0xFF, 0xFF, 0xFF};
  const std::array<std::uint8_t, 4> zero = {};
  EXPECT_EQ(EncodeMbfSingle(FLT_MAX), largest);
  EXPECT_EQ(EncodeMbfSingle(-FLT_MAX), most_negative);
  EXPECT_EQ(EncodeMbfSingle(static_cast<float>(kInf)), largest);
  EXPECT_EQ(EncodeMbfSingle(static_cast<float>(-kInf)), most_negative);
  EXPECT_EQ(EncodeMbfSingle(static_cast<float>(kNaN)), zero);
  EXPECT_EQ(EncodeMbfSingle(-0.0f), zero);
  EXPECT_EQ(EncodeMbfSingle(1e-39f), zero);  // below 2^-128
  // 2^-128 is about 2.94e-39, so 2e-39 lies nearer to it than to zero; it still becomes zero,
  // since it is not rounded up into the range.
  EXPECT_EQ(EncodeMbfSingle(2e-39f), zero);  // between 2^-129 and 2^-128
  // The smallest magnitude the format holds is 2^-128 (exponent byte 1).
  EXPECT_EQ(EncodeMbfSingle(std::ldexp(1.0f, -128)),
            (std::array<std::uint8_t, 4>{0x00, 0x00, 0x00, 0x01}));
}

TEST(MbfSingle, EveryByteDecodesToAFiniteValueAndExponentZeroIsZero) {
  const std::vector<std::array<std::uint8_t, 3>> mantissas = {
      {0x00, 0x00, 0x00}, {0xFF, 0xFF, 0xFF}, {0x01, 0x00, 0x80}, {0x55, 0xAA, 0x7F}};
  for (int exponent = 0; exponent <= 255; ++exponent) {
    for (const auto& m : mantissas) {
      const std::array<std::uint8_t, 4> bytes = {m[0], m[1], m[2],
                                                 static_cast<std::uint8_t>(exponent)};
      const float value = DecodeMbfSingle(bytes.data());
      ASSERT_TRUE(std::isfinite(value)) << exponent;
      if (exponent == 0) {
        // With exponent byte 0 the other bytes, sign bit included, do not count.
        EXPECT_EQ(value, 0.0f);
      } else if (exponent >= 3) {  // exponent bytes 1 and 2 lie in the float subnormals
        // Exponent byte 3 is 2^-126, the smallest normal float, so from here on all 24 mantissa
        // bits survive and the bytes must come back unchanged.
        EXPECT_EQ(EncodeMbfSingle(value), bytes) << exponent;
      }
    }
  }
  const std::array<std::uint8_t, 4> top = {0xFF, 0xFF, 0x7F, 0xFF};
  EXPECT_GT(DecodeMbfSingle(top.data()), 1.7e38f);
}

struct DoubleCase {
  double value;
  std::array<std::uint8_t, 8> bytes;
};

TEST(MbfDouble, EncodesAndDecodesKnownValues) {
  const std::vector<DoubleCase> cases = {
      {1.0, {0, 0, 0, 0, 0, 0, 0x00, 0x81}},
      {-1.0, {0, 0, 0, 0, 0, 0, 0x80, 0x81}},
      {14.0, {0, 0, 0, 0, 0, 0, 0x60, 0x84}},
      {0.0, {0, 0, 0, 0, 0, 0, 0, 0}},
      {0.1, {0xD0, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0x4C, 0x7D}},
      {-1234.5, {0, 0, 0, 0, 0, 0x50, 0x9A, 0x8B}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EncodeMbfDouble(c.value), c.bytes) << c.value;
    EXPECT_EQ(DecodeMbfDouble(c.bytes.data()), c.value) << c.value;
  }
}

TEST(MbfDouble, HoldsEveryDoubleOfItsRangeExactly) {
  // The stored mantissa has 55 bits against the 52 of a double, so no bit is lost. 1e-38 and
  // 1.7e38 lie close to the ends of the range, roughly 2.9e-39 and 1.7014e38.
  for (const double value : {1.0 / 3.0, -2.0 / 3.0, 3.141592653589793, 123456789.123456789,
                             9007199254740993.0, 1e-38, 1.7e38}) {
    EXPECT_EQ(DecodeMbfDouble(EncodeMbfDouble(value).data()), value) << value;
  }
}

TEST(MbfDouble, DecodingRoundsTheLowMantissaBitsToNearest) {
  // One unit of a double at 1 is 8 units of the 55-bit MBF mantissa.
  const std::array<std::uint8_t, 8> below_half = {0x03, 0, 0, 0, 0, 0, 0, 0x81};
  // Above 1.0, 3 units are 3/8 of a double's last place and fall back to 1.0, while 5 units are
  // 5/8 and go up to 1 + 2^-52.
  const std::array<std::uint8_t, 8> above_half = {0x05, 0, 0, 0, 0, 0, 0, 0x81};
  EXPECT_EQ(DecodeMbfDouble(below_half.data()), 1.0);
  EXPECT_EQ(DecodeMbfDouble(above_half.data()), 1.0 + std::ldexp(1.0, -52));
}

TEST(MbfDouble, OutOfRangeValuesSaturateOrVanish) {
  const std::array<std::uint8_t, 8> largest = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF};
  const std::array<std::uint8_t, 8> zero = {};
  EXPECT_EQ(EncodeMbfDouble(1e300), largest);
  EXPECT_EQ(EncodeMbfDouble(kInf), largest);
  EXPECT_EQ(EncodeMbfDouble(-1e300)[6], 0xFF);
  EXPECT_EQ(EncodeMbfDouble(kNaN), zero);
  EXPECT_EQ(EncodeMbfDouble(1e-300), zero);
  EXPECT_EQ(EncodeMbfDouble(2e-39), zero);
  EXPECT_EQ(EncodeMbfDouble(-0.0), zero);

  // All 55 mantissa bits are set, more than a double holds, so rounding carries to 2^127, about
  // 1.7014e38, which is still finite.
  const double top = DecodeMbfDouble(largest.data());
  EXPECT_TRUE(std::isfinite(top));
  EXPECT_GT(top, 1.7e38);
  const std::array<std::uint8_t, 8> exponent_zero = {0xFF, 0xFF, 0xFF, 0xFF,
                                                     0xFF, 0xFF, 0xFF, 0x00};
  EXPECT_EQ(DecodeMbfDouble(exponent_zero.data()), 0.0);
}

TEST(Int16, IsSignedLittleEndian) {
  const std::vector<std::pair<std::int16_t, std::array<std::uint8_t, 2>>> cases = {
      {0, {0x00, 0x00}},     {1, {0x01, 0x00}},      {-1, {0xFF, 0xFF}},
      {258, {0x02, 0x01}},   {32767, {0xFF, 0x7F}},  {-32768, {0x00, 0x80}},
  };
  for (const auto& [value, bytes] : cases) {
    EXPECT_EQ(EncodeInt16(value), bytes) << value;
    EXPECT_EQ(DecodeInt16(bytes.data()), value) << value;
  }
}

TEST(RecordBuffer, PutsAndGetsFieldsAtTheirOffsetsOnly) {
  // The fields take 2, 4 and 8 bytes back to back, 14 in all; the six x's left over show that
  // nothing is written beyond them.
  std::string record(20, 'x');
  PutInt16(record, 0, -2);
  PutSingle(record, 2, 14.0f);
  PutDouble(record, 6, -1.0);
  EXPECT_EQ(record, std::string("\xFE\xFF\x00\x00\x60\x84\x00\x00\x00\x00\x00\x00\x80\x81xxxxxx",
                                20));
  EXPECT_EQ(GetInt16(record, 0), -2);
  EXPECT_EQ(GetSingle(record, 2), 14.0f);
  EXPECT_EQ(GetDouble(record, 6), -1.0);
}

TEST(RecordBuffer, BytesPastTheEndReadAsZeroAndWritesThereAreRefused) {
  const std::string record("\x01\x02\x03", 3);
  EXPECT_EQ(GetInt16(record, 2), 3);  // high byte missing
  EXPECT_EQ(GetInt16(record, 100), 0);
  EXPECT_EQ(GetSingle(record, 0), 0.0f);  // exponent byte missing
  EXPECT_EQ(GetDouble(std::string_view(), 0), 0.0);

  std::string buffer(5, '\0');
  // Offset 2 plus 4 bytes ends at 6, past the 5 there are; offset 1 below ends exactly at 5 and is
  // taken.
  EXPECT_THROW(PutSingle(buffer, 2, 1.0f), std::out_of_range);
  // npos + 2 wraps around to 1, so a bounds check that simply added offset and size would let this
  // write through.
  EXPECT_THROW(PutInt16(buffer, std::string::npos, 1), std::out_of_range);
  EXPECT_EQ(buffer, std::string(5, '\0'));
  EXPECT_NO_THROW(PutSingle(buffer, 1, 1.0f));
}

TEST(NumericValue, ReadsTheNumberATextBeginsWith) {
  // Leading spaces, one sign, digits and one point are read, and the first other character ends
  // the reading: "1.2.3" gives 1.2 and "1E5" gives 1. Without a digit the result is 0.
  const std::vector<std::pair<std::string, double>> cases = {
      {"  125.50", 125.5},
      {"1,200", 1.0},
      {"ABC", 0.0},
      {"-3", -3.0},
      {"+4", 4.0},
      {".5", 0.5},
      {"-.5", -0.5},
      {"7.", 7.0},
      {"12A", 12.0},
      {"", 0.0},
      {"-", 0.0},
      {".", 0.0},
      {"+-5", 0.0},
      {" - 5", 0.0},
      {"1.2.3", 1.2},
      {"1E5", 1.0},
      {"0x1F", 0.0},
      {"  42  ", 42.0},
      {"\t5", 0.0},  // only code 32 counts as a leading blank
      {std::string("12\0" "34", 5), 12.0},
      {std::string("\0" "5", 2), 0.0},
      {"\x01" "5", 0.0},
      {"3\x7F" "9", 3.0},
      {"\xB3" "9", 0.0},
      {"-0", 0.0},
      {"00012.500", 12.5},
      {"12345678901234567890", 12345678901234567890.0},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(NumericValue(text), expected) << '"' << text << '"';
  }
  // EXPECT_EQ takes -0.0 and 0.0 as equal, so the sign is asked for separately.
  EXPECT_FALSE(std::signbit(NumericValue("-0.000")));
}

// A text reads whole when the reading takes all of it: these are the
// amounts a total silently counts as less than what was typed.
TEST(NumericValue, ReadsWholeOnlyWhenTheNumberTakesTheWholeText) {
  // Blanks around the number and trailing zero bytes do not spoil a whole reading, and an empty or
  // blank text is whole too, though its value is 0. "1,500" is not: it reads as 1.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"1500", true},         {"  125.50  ", true}, {"-3", true},
      {"7.", true},           {".5", true},         {"", true},
      {"        ", true},     {std::string(8, '\0'), true},
      {std::string("12\0\0", 4), true},
      {"1,500", false},       {"$1500", false},     {"1.500,00", false},
      {"about 200", false},   {"1 500", false},     {"12A", false},
      {"-", false},           {".", false},         {"1E5", false},
      {"\t5", false},         {std::string("\0" "5", 2), false},
  };
  for (const auto& [text, whole] : cases) EXPECT_EQ(ReadsWhole(text), whole) << '"' << text << '"';
}

// Short numbers are read without from_chars: every such reading must be
// the correctly rounded value from_chars gives, around the limits of that
// reading too (15 digits, 22 of them after the point).
TEST(NumericValue, EveryNumberReadsAsFromCharsReadsIt) {
  std::mt19937 random(5);
  for (int i = 0; i < 200000; ++i) {
    const int digits = 1 + static_cast<int>(random() % 24);
    std::string text;
    for (int d = 0; d < digits; ++d) text.push_back(static_cast<char>('0' + random() % 10));
    if (random() % 4 != 0) text.insert(random() % (text.size() + 1), 1, '.');
    double expected = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), expected, std::chars_format::fixed);
    ASSERT_EQ(NumericValue(text), expected) << '"' << text << '"';
    ASSERT_EQ(NumericValue("-" + text), expected == 0.0 ? 0.0 : -expected) << '"' << text << '"';
  }
}

TEST(NumericValue, ExtremeDigitRunsStayFinite) {
  // A value too large for a double is held at DBL_MAX instead of becoming infinity; at the other
  // end 10^-401 is too small and becomes 0.
  EXPECT_EQ(NumericValue(std::string(400, '9')), DBL_MAX);
  EXPECT_EQ(NumericValue("-" + std::string(400, '9')), -DBL_MAX);
  EXPECT_EQ(NumericValue("0." + std::string(400, '0') + "1"), 0.0);
}

}  // namespace
}  // namespace console
