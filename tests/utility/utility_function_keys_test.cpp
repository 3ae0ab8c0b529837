// UTILITY's function keys arrive as their extended keys, so the characters
// the other two programs give theirs, typed as text, are refused like any
// other text, and the function keys themselves still act.
#include <gtest/gtest.h>

#include "utility_harness.h"

namespace {

using namespace utility_test;

TEST(UtilityFunctionKeys, CharactersOfTheOtherProgramsFunctionKeysTypedAreRefused) {
  // Sigma and sigma (CAVEL's F1 and F2), the corners (CAVEL's F9 and F10),
  // and 169 and 171 (KARDO's F1 and F3).
  for (const char* typed : {"\xE4", "\xE5", "\xDA", "\xD9", "\xA9", "\xAB"}) {
    UtilityHarness h;
    WriteCatalog(h.dir, "KARDO.DAT", {{"LAMP", "", ""}});
    h.Run(typed);
    EXPECT_EQ(h.terminal.beeps(), 1) << static_cast<int>(static_cast<unsigned char>(typed[0]));
    EXPECT_FALSE(h.Shows("HELP  SCREEN")) << static_cast<int>(static_cast<unsigned char>(typed[0]));
    EXPECT_TRUE(h.Shows("Select a function:"));
    EXPECT_TRUE(h.hand_over.started.empty());
    EXPECT_FALSE(h.ended);
  }
}

TEST(UtilityFunctionKeys, F1ShowsHelpAndF10Leaves) {
  UtilityHarness h;
  WriteCatalog(h.dir, "KARDO.DAT", {{"LAMP", "", ""}});
  h.Run("F1");
  EXPECT_TRUE(h.Shows("<  HELP  SCREEN  >"));
  UtilityHarness leaving;
  WriteCatalog(leaving.dir, "KARDO.DAT", {{"LAMP", "", ""}});
  leaving.Run("F10");
  EXPECT_TRUE(leaving.ended) << "started without KARDO, F10 leaves to the system";
}

}  // namespace
