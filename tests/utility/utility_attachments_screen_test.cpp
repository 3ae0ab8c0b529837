// Menu function 8: attach, list and detach with a typed entry number and
// a typed file path or name, the verb's report on the screen.
#include <gtest/gtest.h>

#include "utility_harness.h"

namespace {

using namespace utility_test;

const std::string kJpeg = std::string("\xFF\xD8\xFF\xE0", 4) + "a photo";

TEST(UtilityAttachmentsScreen, AttachListDetachFromTheMenu) {
  struct Case {
    std::string keys;
    std::string shown;
  } cases[] = {
      {"8", " <3> Detach a file from an entry "},
      {"8 1 2 Enter tv.jpg Enter", "Attached to entry 2: tv.jpg"},
      {"8 2 2 Enter", "    2  JPEG          11  tv.jpg"},
      {"8 1 2 Enter photos/tv.jpg Enter", "Attached to entry 2: tv-2.jpg (from "},
      {"8 3 2 Enter tv-2.jpg Enter", "Detached tv-2.jpg from entry 2."},
      {"8 2 1 Enter", "Entry 1 has no attachments."},
      // A deleted entry keeps taking attachments; a number of no entry not.
      {"8 1 3 Enter tv.jpg Enter", "Attached to entry 3: tv.jpg"},
      {"8 1 4 Enter tv.jpg Enter", "utility: entry 4 holds no saved or deleted entry"},
      {"8 1 x2 Enter", "Not an entry number; nothing was done."},
      {"8 1 2 Enter Enter", "No name given; nothing was done."},
      {"8 1 2 Enter missing.jpg Enter", "missing.jpg: no such file"},
      {"8 3 2 Enter ../KARDO.DAT Enter", "utility: entry 2 has no attachment named ../KARDO.DAT"},
  };
  UtilityHarness h;
  WriteCatalog(h.dir, "KARDO.DAT", {{"LAMP", "", ""}, {"TV", "", ""}, {"RUG", "", "", catalog::kStatusDeleted}});
  h.dir.Write("tv.jpg", kJpeg);
  std::filesystem::create_directories(h.dir / "photos");
  h.dir.Write("photos/tv.jpg", kJpeg);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    h.Run(c.keys);
    EXPECT_TRUE(h.Shows(c.shown)) << ScreenDump(h.screen());
  }
  EXPECT_EQ(h.dir.Read("KARDO.ATT/2/tv.jpg"), kJpeg);
  EXPECT_FALSE(h.dir.Exists("KARDO.ATT/2/tv-2.jpg"));
  EXPECT_FALSE(h.dir.Exists("KARDO.ATT/4"));
  h.Run("8 Esc");
  EXPECT_TRUE(h.Shows("Select a function:"));
  EXPECT_TRUE(h.Shows(" <8> Attachments "));
}

}  // namespace
