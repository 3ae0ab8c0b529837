// Function 5: the planner's colours in record 9 of "INV-MEM.DAT", stored as
// CAVEL reads them, every other byte of the file left as it was.
#include <gtest/gtest.h>

#include "cavel/start_up.h"
#include "utility_harness.h"

namespace {

using namespace utility_test;

// Ten records of bytes of their own, record 9 holding `fore` and `back`.
std::string ColourFile(std::int16_t fore, std::int16_t back) {
  std::string bytes;
  // The pattern repeats after 251 bytes, which is no multiple of the record length, so the records
  // differ: the first starts with 11, the second with 155. A write to the wrong record or offset
  // therefore shows up when the whole file is compared.
  for (int i = 0; i < 10 * 126; ++i) bytes.push_back(static_cast<char>((i * 37 + 11) % 251));
  // Record 9 starts at 8 * 126 = 1008. The foreground is its first integer and the background lies
  // 17 bytes further, at 1025.
  console::PutInt16(bytes, 8 * 126, fore);
  console::PutInt16(bytes, 8 * 126 + 17, back);
  return bytes;
}

TEST(UtilityPlannerColours, ShowsTheStoredPairAndStoresTheNewOneAsThePlannerReadsIt) {
  UtilityHarness h;
  h.dir.Write("INV-MEM.DAT", ColourFile(3, 5));
  h.Run("5");
  EXPECT_TRUE(h.Shows("PLANNER COLORS"));
  EXPECT_EQ(h.Text(6, 24, 15), " < 3 >  CYAN   ");
  EXPECT_EQ(h.Text(8, 24, 15), " < 5 >  MAGENTA");
  EXPECT_EQ(h.CellAt(12, 30).fg, 3);
  EXPECT_EQ(h.CellAt(12, 30).bg, 5);

  // Two steps right take the foreground from 3 to 5. Six steps left take the background from 5
  // down to 0 and then round to 15.
  h.Run("5 Right Right Down Left Left Left Left Left Left Enter");  // 5 on 15
  EXPECT_TRUE(h.Shows("The planner's colours are stored."));
  const std::string stored = h.dir.Read("INV-MEM.DAT");
  std::string expected = ColourFile(5, 15);
  EXPECT_EQ(stored, expected) << "only the two integers of record 9 changed";
  // CAVEL's own reader decodes the record, so the test does not rest on its own idea of the layout
  // alone.
  const auto pair = cavel::ColoursFromRecord(std::string_view(stored).substr(8 * 126, 126));
  EXPECT_EQ(pair, (cavel::ColourPair{5, 15}));
}

TEST(UtilityPlannerColours, EqualColoursAreRefusedAndEscapeChangesNothing) {
  UtilityHarness h;
  h.dir.Write("INV-MEM.DAT", ColourFile(3, 5));
  // The foreground goes from 3 to 5 and meets the stored background of 5, so Enter is refused with
  // a beep.
  h.Run("5 Right Right Enter");
  EXPECT_EQ(h.terminal.beeps(), 1);
  EXPECT_TRUE(h.Shows("The two colours must differ"));
  h.Run("5 Right Esc");
  EXPECT_TRUE(h.Shows("Select a function:"));
  EXPECT_EQ(h.dir.Read("INV-MEM.DAT"), ColourFile(3, 5));
}

TEST(UtilityPlannerColours, AMissingFileShowsWhiteOnBlackAndIsCreatedWhenStored) {
  UtilityHarness h;
  h.Run("5");
  EXPECT_EQ(h.Text(6, 24, 15), " < 7 >  WHITE  ");
  EXPECT_EQ(h.Text(8, 24, 15), " < 0 >  BLACK  ");
  EXPECT_FALSE(h.dir.Exists("INV-MEM.DAT"));
  h.Run("5 Left Left Left Left Left Left Left Left Enter");  // 7 - 8 wraps to 31: blinking bright white
  const std::string stored = h.dir.Read("INV-MEM.DAT");
  ASSERT_EQ(stored.size(), 9u * 126);
  // The new file reaches just to the end of record 9, 9 * 126 = 1134 bytes, with zeros before it.
  // The background of 0 needs no bytes of its own here.
  std::string expected(9 * 126, '\0');
  console::PutInt16(expected, 8 * 126, 31);
  EXPECT_EQ(stored, expected);
}

}  // namespace
