/*
 * Checks the two ways a value becomes text: FormatTemplate fills fields marked by "#" or by a pair
 * of backslashes, and RunningNumber writes a number without a template. Tables of template, value
 * and exact result go through ExpectNumbers or ExpectTexts, one value to a template; calls with
 * several values or none are compared directly. Whole strings are compared, so field width,
 * padding and the literal text around a field are checked together. The tests share no state and
 * can run in any order.
 */
#include "console/templates.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace console {
namespace {

struct NumberCase {
  std::string tmpl;
  double value;
  std::string written;
};

// Uses EXPECT, so one wrong row does not hide the rows after it; the message names the template
// and value, since the rows have no names of their own.
void ExpectNumbers(const std::vector<NumberCase>& cases) {
  for (const auto& c : cases) {
    EXPECT_EQ(FormatTemplate(c.tmpl, c.value), c.written)
        << '"' << c.tmpl << "\" with " << c.value;
  }
}

struct TextCase {
  std::string tmpl;
  std::string value;
  std::string written;
};

void ExpectTexts(const std::vector<TextCase>& cases) {
  for (const auto& c : cases) {
    EXPECT_EQ(FormatTemplate(c.tmpl, c.value), c.written)
        << '"' << c.tmpl << "\" with \"" << c.value << '"';
  }
}

// Commas and the point count towards the width. "#########," is ten wide, so 1234 becomes "1,234"
// behind five blanks. "##,##" is five wide, and 123456 grouped takes seven characters and runs
// past it.
TEST(FormatTemplate, NumberFieldsAlignRoundAndGroup) {
  ExpectNumbers({
      {"#########,", 1234, "     1,234"},
      {"#########,", 1234567, " 1,234,567"},
      {"#########,", 999, "       999"},
      {"TOTAL VALUE: $#######,.##", 1234.5, "TOTAL VALUE: $   1,234.50"},
      {"###,###.##", 1234.5, "  1,234.50"},
      {"#####.##", 12.5, "   12.50"},
      {"#####", 42, "   42"},
      {"#######.##", 0, "      0.00"},
      {"#####.##", 12.344, "   12.34"},
      {"#####.##", 12.346, "   12.35"},
      {"#,###,###.##", 1234567.5, "1,234,567.50"},
      {"#,###,###.##", 12.5, "       12.50"},
      {"###,###.##", 999999.994, "999,999.99"},
      {"#####", 0.4, "    0"},
      {"#####", 1234.5, " 1235"},
      {"##,##", 123456, "123,456"},  // commas anywhere mean grouping
  });
}

// Halves are judged on the decimal digits a reader sees, not on the stored binary value: 2.675 is
// held as slightly less than that, yet gives 2.68. Halves go away from zero and not to the even
// digit, so 2.5 gives 3 and -2.5 gives -3.
TEST(FormatTemplate, RoundsHalfAwayFromZeroOnTheShownDigits) {
  ExpectNumbers({
      {"#.##", 2.675, "2.68"},
      {"#.##", 0.125, "0.13"},
      {"##.##", -2.675, "-2.68"},
      {"#", 0.5, "1"},
      {"#", 1.5, "2"},
      {"#", 2.5, "3"},
      {"##", -2.5, "-3"},
      {"#.##", 0.005, "0.01"},
      {"#.##", 0.0049, "0.00"},
      {"#.##", 0.0005, "0.00"},
      {"####.##", 9.995, "  10.00"},
  });
}

// The minus sign takes a place in the field: -42 fills three of five places in "#####" but runs
// past "##". The sign is decided after rounding, and NaN is written as 0.
TEST(FormatTemplate, SignsAndValuesTooLongForTheField) {
  ExpectNumbers({
      {"#####", -42, "  -42"},
      {"#########,", -1234, "    -1,234"},
      {"#####.##", -0.5, "   -0.50"},
      {"#####", -0.0, "    0"},
      {"#.##", -0.001, "0.00"},  // rounds to zero: no sign
      // A number is never cut; it runs past its field instead.
      {"#####", 1234567, "1234567"},
      {"##", -42, "-42"},
      {"TOTAL VALUE: $#######,.##", 1234567.891, "TOTAL VALUE: $1,234,567.89"},
      {"###,###.##", 999999.995, "1,000,000.00"},
      {"##", std::numeric_limits<double>::quiet_NaN(), " 0"},
  });
  // Infinity is written as the largest finite double, which has 309 digits. That value is
  // 1.7976931348623157E+308; rounded to 15 significant digits it begins 179769313486232, as
  // expected below.
  const std::string huge = FormatTemplate("#####", std::numeric_limits<double>::infinity());
  EXPECT_EQ(huge.size(), 309u);
  EXPECT_EQ(huge.substr(0, 15), "179769313486232");
}

TEST(FormatTemplate, TextFieldsPadOrCut) {
  ExpectTexts({
      {"\\\\", "Y", "Y "},
      {"\\\\", "", "  "},
      {"\\  \\ ", "OWNER(s)", "OWNE "},
      {" <6> Level [ \\          \\ ] ", "DETAIL", " <6> Level [ DETAIL       ] "},
      {"\\      \\ ", "ABCDEFGHIJ", "ABCDEFGH "},
      // Code page 437 bytes, a NUL among them, pass through untouched.
      {"[\\  \\]", std::string("\xB3\xDB\0\xFF", 4), std::string("[\xB3\xDB\0\xFF]", 6)},
      {"\\  \\", "\xC9\xCD\xCD\xCD\xBB", "\xC9\xCD\xCD\xCD"},
  });
}

TEST(FormatTemplate, CharactersOutsideFieldsAreCopied) {
  ExpectNumbers({
      {"number of entries so far (#####).", 17, "number of entries so far (   17)."},
      {"#####.", 3, "    3."},  // a point with no "#" after it is not part of the field
      {"$##.## (MONTHLY)", 5, "$ 5.00 (MONTHLY)"},
      {",##", 5, ", 5"},  // a comma in front of the "#" is literal
  });
  // A backslash that does not open a text field is an ordinary character
  // and uses no value.
  ExpectTexts({
      {"C:\\DATA \\  \\", "KARDO", "C:\\DATA KARD"},
      {"\\  x", "ignored", "\\  x"},
      {"END\\", "ignored", "END\\"},
      {"PLAIN TEXT", "ignored", "PLAIN TEXT"},
  });
}

TEST(FormatTemplate, TakesOneValueForEachFieldInOrder) {
  const std::string policy_row =
      "\\       \\   \\                \\   \\             \\   \\      \\   $########";
  const std::string row = FormatTemplate(
      policy_row, {std::string("JOHN"), std::string("ACME LIFE INSURANCE CO"),
                   std::string("PL-12345"), std::string("TERM"), 250000.0});
  EXPECT_EQ(row,
            "JOHN        ACME LIFE INSURANC   PL-12345          TERM       $  250000");
  // The parts before the dollar sign are 9, 18, 15 and 8 wide, each followed by three blanks: 50 +
  // 12 = 62.
  EXPECT_EQ(row.find('$'), 62u);  // column 67 when the row is written from column 5

  // Missing values are 0 or empty; surplus values are ignored.
  EXPECT_EQ(FormatTemplate("\\  \\|####|#.#", std::vector<TemplateValue>{}),
            "    |   0|0.0");
  EXPECT_EQ(FormatTemplate("##", std::vector<TemplateValue>{7.0, 8.0}), " 7");
}

TEST(FormatTemplate, ConvertsAValueOfTheOtherKind) {
  // Text for a number field is read as far as it forms a number: "1,200" stops at the comma and
  // gives 1, and "ABC" gives 0.
  ExpectTexts({
      {"#####.##", "  125.50", "  125.50"},
      {"#####.##", "1,200", "    1.00"},
      {"#####", "ABC", "    0"},
  });
  // A number in a text field is left-aligned without a leading blank for the sign, and it is cut
  // like any text: 12345 in two places leaves "12".
  ExpectNumbers({
      {"\\    \\|", 53, "53    |"},
      {"\\    \\|", -7.5, "-7.5  |"},
      {"\\\\", 12345, "12"},
  });
}

TEST(FormatTemplate, TemplatesOfBothPrograms) {
  // A comma directly after the last "#" belongs to the field even when the sentence goes on behind
  // it, so it widens the field by one and turns grouping on. Without a comma, 345678.9 stays
  // ungrouped.
  ExpectNumbers({
      {"SEARCHING #########, ... ", 12345, "SEARCHING     12,345 ... "},
      {" ENTRY: #########,", 7, " ENTRY:          7"},
      {" ENTRY TO COPY: ########,  TO CHANGE ENTER NEW NUMBER: ", 1500,
       " ENTRY TO COPY:     1,500  TO CHANGE ENTER NEW NUMBER: "},
      {"#########, ", 1000, "     1,000 "},
      {"#", 7, "7"},
      {"LISTING: #########,", 250, "LISTING:        250"},
      {"######.##  ", 250, "   250.00  "},
      {"##  ", 3, " 3  "},
      {"   ##", 12, "   12"},
      {"########", 250000, "  250000"},
      {"           MORTGAGE/RENT: $######.##   (MONTHLY)", 850,
       "           MORTGAGE/RENT: $   850.00   (MONTHLY)"},
      {"    TOTAL LIFE INSURANCE NEEDED: $#######.##", 345678.9,
       "    TOTAL LIFE INSURANCE NEEDED: $ 345678.90"},
  });
  ExpectTexts({
      {" <5> File Name [ \\        \\ ] ", "KARDO.DAT", " <5> File Name [ KARDO.DAT  ] "},
      {"\\   \\ ", "MODEL", "MODEL "},
      {"            \\  \\: ", "VALUE", "            VALU: "},
      {"   \\      \\: ", "SERIAL NUMBER", "   SERIAL N: "},
      {"  \\\\ ", "N", "  N  "},
      {"\\                \\", "ACME", "ACME              "},
  });
}

TEST(RunningNumber, WritesBlankOrSignDigitsBlank) {
  // Whole numbers keep all their digits, as 123456789 does, while fractions are rounded to seven,
  // so 123456789.5 becomes 123456800. No zero is written before the point. 1E-7 still fits as a
  // plain fraction; 1.5E-10 takes an exponent.
  const std::vector<std::pair<double, std::string>> cases = {
      {53, " 53 "},
      {-7, "-7 "},
      {0, " 0 "},
      {-0.0, " 0 "},
      {0.5, " .5 "},
      {-0.25, "-.25 "},
      {1234.5, " 1234.5 "},
      {1.0 / 3.0, " .3333333 "},
      {2.0 / 3.0, " .6666667 "},
      {123456789, " 123456789 "},
      {123456789.5, " 123456800 "},  // 7 significant digits for fractions
      {1e15, " 1000000000000000 "},
      {1e-7, " .0000001 "},
      {1.5e-10, " 1.5E-10 "},
      {-1e20, "-1E+20 "},
      {std::numeric_limits<double>::quiet_NaN(), " 0 "},
      {std::numeric_limits<double>::infinity(), " 1.797693E+308 "},
  };
  for (const auto& [value, expected] : cases) {
    EXPECT_EQ(RunningNumber(value), expected) << value;
  }
  // Two blanks follow the colon: one from the literal, one standing where a minus sign would be.
  EXPECT_EQ("ERROR CODE: " + RunningNumber(53), "ERROR CODE:  53 ");
}

}  // namespace
}  // namespace console
