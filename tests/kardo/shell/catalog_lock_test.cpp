// One program per catalog: KARDO holds an advisory lock on the catalog's
// main file from the settings reload on; a second program finds it held,
// shows so and writes nothing. The lock goes before every hand-over.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "support/kardo_harness.h"

namespace {

using testing_support::KardoHarness;
using testing_support::TempDir;

// Every file of the directory with its bytes.
std::map<std::string, std::string> AllFiles(const TempDir& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    files[entry.path().filename().string()] = dir.Read(entry.path().filename().string());
  }
  return files;
}

// Whether some other open file could take the lock of the catalog now.
bool LockIsFree(const TempDir& dir) {
  console::PosixFileSystem files(console::FileNaming{dir.str(), {}});
  return files.OpenRecords("KARDO.DAT", 200)->TryLock();
}

TEST(CatalogLock, ASecondKardoOnTheCatalogShowsItIsInUseAndWritesNothing) {
  KardoHarness first;
  first.dir.CopyFrom(BB_FIXTURES_DIR "/catalog-small");
  first.Run("");
  ASSERT_TRUE(first.Shows("Select a function:"));
  EXPECT_FALSE(LockIsFree(first.dir));
  const auto before = AllFiles(first.dir);

  // The second program works on the same directory while the first one runs.
  testing_support::FaultFileSystem same_files(console::FileNaming{first.dir.str(), {}});
  console::ScriptedTerminal terminal;
  terminal.Type("1 LAMP F5");  // keys that would save an entry, had it got that far
  testing_support::CapturingPrinter printer;
  console::FixedClock clock{console::DateTime{1989, 6, 15, 14, 3, 27}};
  console::RecordingHandOver hand_over;
  kardo::KardoProgram second(kardo::Devices{terminal, same_files, printer, clock, hand_over});
  EXPECT_THROW(second.Run(), console::ScriptEnded);
  const auto& screen = second.kardo().con.screen();
  EXPECT_TRUE(testing_support::ScreenShows(screen, "The catalog KARDO.DAT is in use by another program."))
      << testing_support::ScreenDump(screen);
  EXPECT_TRUE(testing_support::ScreenShows(screen, "Push F1 to use another catalog."));
  EXPECT_TRUE(testing_support::ScreenShows(screen, "Push ESC to exit."));
  EXPECT_FALSE(testing_support::ScreenShows(screen, "BELONGINGSBOOK")) << "the rest of the screen is cleared";
  EXPECT_EQ(AllFiles(first.dir), before) << "the second program wrote to the directory";
}

TEST(CatalogLock, TheLockedScreenEndsWithEscAndOffersAnotherCatalogWithF1) {
  struct Case {
    const char* keys;
    const char* shows;
  };
  for (const Case& c : {Case{"Esc", "B E L O N G I N G S B O O K   Finished"},
                        Case{"x F1", "Enter drive and file name to use:"}}) {
    SCOPED_TRACE(c.keys);
    KardoHarness h;
    h.dir.CopyFrom(BB_FIXTURES_DIR "/catalog-small");
    console::PosixFileSystem other(console::FileNaming{h.dir.str(), {}});
    auto held = other.OpenRecords("KARDO.DAT", 200);
    ASSERT_TRUE(held->TryLock());
    h.Run(c.keys);
    EXPECT_TRUE(h.Shows(c.shows) || h.terminal.closing_line() == c.shows) << testing_support::ScreenDump(h.screen());
  }
}

TEST(CatalogLock, TheLockIsGivenUpBeforeEveryHandOver) {
  for (const char* item : {"4", "7"}) {
    SCOPED_TRACE(item);
    KardoHarness h;
    h.dir.CopyFrom(BB_FIXTURES_DIR "/catalog-small");
    h.Run(item);
    ASSERT_EQ(h.hand_over.started.size(), 1u);
    EXPECT_TRUE(LockIsFree(h.dir)) << "the program started next would find the catalog held";
  }
}

TEST(CatalogLock, ChoosingAnotherCatalogMovesTheLock) {
  KardoHarness h;
  h.dir.CopyFrom(BB_FIXTURES_DIR "/catalog-small");
  h.Run("5 HOUSE Enter");
  ASSERT_TRUE(h.Shows("Select a function:")) << testing_support::ScreenDump(h.screen());
  EXPECT_TRUE(LockIsFree(h.dir));
  console::PosixFileSystem other(console::FileNaming{h.dir.str(), {}});
  EXPECT_FALSE(other.OpenRecords("HOUSE.DAT", 200)->TryLock());
}

// The catalog open before stays open, and held, until another one has
// opened whole: one that another program holds leaves it locked, and
// coming back to it takes up the lock KARDO holds already rather than
// being refused by it.
TEST(CatalogLock, ACatalogHeldElsewhereLeavesTheOneOpenLocked) {
  for (const bool back : {false, true}) {
    SCOPED_TRACE(back ? "back to KARDO" : "at the refusal");
    KardoHarness h;
    h.dir.CopyFrom(BB_FIXTURES_DIR "/catalog-small");
    console::PosixFileSystem other(console::FileNaming{h.dir.str(), {}});
    auto held = other.OpenRecords("HOUSE.DAT", 200);
    ASSERT_TRUE(held->TryLock());
    h.Run(back ? "5 HOUSE Enter F1 KARDO Enter" : "5 HOUSE Enter");
    if (back) {
      EXPECT_TRUE(h.Shows("Select a function:")) << testing_support::ScreenDump(h.screen());
      EXPECT_EQ(h.Text(12, 28, 30), " <5> File Name [ KARDO      ] ");
    } else {
      EXPECT_TRUE(h.Shows("The catalog HOUSE.DAT is in use by another program."))
          << testing_support::ScreenDump(h.screen());
    }
    EXPECT_FALSE(LockIsFree(h.dir)) << "the catalog open was let go";
  }
}

}  // namespace
