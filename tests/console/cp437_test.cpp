/*
 * Checks the two-way mapping between code page 437 bytes and Unicode, and the UTF-8 text built
 * from it. Fixed pairs anchor ToUnicode to known glyphs; sweeps over the bytes then require glyphs
 * that are printable, distinct and one column wide, and that FromUnicode leads back from them.
 * Byte 0 stays out of the way back: it shows a space, which belongs to byte 32.
 */
#include "console/cp437.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <set>
#include <string>
#include <vector>

namespace console::cp437 {
namespace {

struct GlyphCase {
  int byte;
  char32_t glyph;
};

TEST(Cp437, ShowsThePcGlyphOfEveryKindOfByte) {
  const std::vector<GlyphCase> cases = {
      {0, U' '},        {1, U'\u263A'},   {2, U'\u263B'},   {3, U'\u2665'},   {7, U'\u2022'},
      {8, U'\u25D8'},   {10, U'\u25D9'},  {13, U'\u266A'},  {16, U'\u25BA'},  {17, U'\u25C4'},
      {19, U'\u203C'},  {20, U'\u00B6'},  {21, U'\u00A7'},  {24, U'\u2191'},  {25, U'\u2193'},
      {26, U'\u2192'},  {27, U'\u2190'},  {28, U'\u221F'},  {31, U'\u25BC'},  {32, U' '},
      {65, U'A'},       {126, U'~'},      {127, U'\u2302'}, {128, U'\u00C7'}, {130, U'\u00E9'},
      {155, U'\u00A2'}, {158, U'\u20A7'}, {159, U'\u0192'}, {169, U'\u2310'}, {176, U'\u2591'},
      {177, U'\u2592'}, {178, U'\u2593'}, {179, U'\u2502'}, {186, U'\u2551'}, {196, U'\u2500'},
      {201, U'\u2554'}, {205, U'\u2550'}, {206, U'\u256C'}, {217, U'\u2518'}, {218, U'\u250C'},
      {219, U'\u2588'}, {220, U'\u2584'}, {221, U'\u258C'}, {222, U'\u2590'}, {223, U'\u2580'},
      {224, U'\u03B1'}, {225, U'\u00DF'}, {227, U'\u03C0'}, {230, U'\u00B5'}, {236, U'\u221E'},
      {241, U'\u00B1'}, {248, U'\u00B0'}, {250, U'\u00B7'}, {251, U'\u221A'}, {254, U'\u25A0'},
      {255, U'\u00A0'},
  };
  for (const GlyphCase& c : cases) {
    EXPECT_EQ(ToUnicode(static_cast<std::uint8_t>(c.byte)), c.glyph) << "byte " << c.byte;
  }
}

// No byte may reach the terminal as a control character, and no two bytes
// may look the same (byte 0 and the space are both blanks).
TEST(Cp437, EveryByteHasItsOwnPrintableGlyph) {
  // Counting from 1 leaves out byte 0, whose blank would make byte 32 look like a repeat.
  std::set<char32_t> seen;
  for (int byte = 1; byte < 256; ++byte) {
    const char32_t glyph = ToUnicode(static_cast<std::uint8_t>(byte));
    EXPECT_GE(glyph, U' ') << "byte " << byte;
    EXPECT_NE(glyph, U'\x7F') << "byte " << byte;
    EXPECT_FALSE(glyph >= 0x80 && glyph < 0xA0) << "byte " << byte << " is a C1 control";
    EXPECT_TRUE(seen.insert(glyph).second) << "byte " << byte << " repeats a glyph";
  }
}

TEST(Cp437, TypedGlyphsComeBackAsTheirBytes) {
  for (int byte = 1; byte < 256; ++byte) {
    const auto back = FromUnicode(ToUnicode(static_cast<std::uint8_t>(byte)));
    ASSERT_TRUE(back.has_value()) << "byte " << byte;
    EXPECT_EQ(*back, byte);
  }
}

TEST(Cp437, CharactersOutsideTheCodePageHaveNoByte) {
  const std::vector<char32_t> outside = {U'\0', U'\x07', U'\x1B', U'\x7F', U'\u0085', U'\u20AC',
                                         U'\u0100', U'\u00C0', U'\u2603', U'\U0001F600'};
  // The unary plus makes a plain integer of cp, so the message shows its hex code.
  for (char32_t cp : outside) EXPECT_FALSE(FromUnicode(cp).has_value()) << "U+" << std::hex << +cp;
}

// These hold in one direction only: 225 shows sharp s and 230 the micro sign, so beta and mu do
// not come back out.
TEST(Cp437, LookAlikeLettersTypeTheBytesThatShowThem) {
  EXPECT_EQ(FromUnicode(U'\u03B2'), 225);  // beta as sharp s
  EXPECT_EQ(FromUnicode(U'\u03BC'), 230);  // mu as micro
  EXPECT_EQ(FromUnicode(U'\u2126'), 234);  // ohm as omega
}

TEST(Cp437, TextBecomesUtf8WithoutControlBytes) {
  EXPECT_EQ(ToUtf8("A\xb2\x11\x10 \x82"), "A\u2593\u25C4\u25BA \u00E9");
  // The explicit length keeps the leading zero byte, which would otherwise end the string at once.
  EXPECT_EQ(ToUtf8(std::string("\0\x07\xff", 3)), " \u2022\u00A0");
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all.push_back(static_cast<char>(byte));
  // The unsigned type matters: UTF-8 bytes from 0x80 up would be negative in a signed char and
  // fail the lower bound.
  for (unsigned char c : ToUtf8(all)) EXPECT_TRUE(c >= 0x20 && c != 0x7F) << "byte " << +c;
}

// A glyph two columns wide would push the rest of its row to the right.
TEST(Cp437, EveryGlyphTakesOneColumn) {
  // Copied at once, since a later setlocale call may overwrite the string returned here; wcwidth
  // depends on this locale category.
  const std::string saved = std::setlocale(LC_CTYPE, nullptr);
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
  for (int byte = 0; byte < 256; ++byte) {
    const auto glyph = static_cast<wchar_t>(ToUnicode(static_cast<std::uint8_t>(byte)));
    // EXPECT and not ASSERT: the loop must run to its end so that the saved locale is put back.
    EXPECT_EQ(wcwidth(glyph), 1) << "byte " << byte;
  }
  std::setlocale(LC_CTYPE, saved.c_str());
}

}  // namespace
}  // namespace console::cp437
