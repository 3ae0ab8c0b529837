// KARDO stopped at every change it makes to its files while it saves new
// entries (whose keys split leaves and interior blocks of the deep indexes
// of catalog-2000), edits entries (keys replaced, a key taken out) and
// marks one deleted. After each stop KARDO starts again on the files and
// they must hold exactly what the changes completed before the stop made
// of them: every confirmed save whole, the one in progress absent, the
// indexes agreeing with the catalog, sound, and read by Perl's XBase.
#include <array>
#include <iostream>

#include "console/numbers.h"
#include "durability_support.h"

namespace durability {
namespace {

using testing_support::ChangeKind;
using testing_support::FaultFileSystem;
using testing_support::TempDir;

// New entries at the low end of every index (full blocks there: each save
// splits a leaf, and splits reach up through the interior blocks), one
// between existing keys, the new-entry screen left with ESC (the count
// stored), an edit that replaces an old entry's three keys, an edit that
// blanks an old entry's description (its key taken out), a delete mark.
std::string SaveScript() {
  std::string keys = "1 ";
  for (int i = 1; i <= 6; ++i) {
    const std::string n = std::to_string(i);
    keys += "AAA" + n + " Enter AM" + n + " Enter AI" + n + " F5 ";
  }
  keys += "LAMP Space X Enter LM Enter LI F5 Esc ";
  keys += "2 301 Enter ZZZ Enter ZM Enter ZI F5 ";
  keys += "332 Enter";
  for (int i = 0; i < 40; ++i) keys += " Del";
  keys += " F5 624 Enter F4 F10";
  return keys;
}

// The catalog's files as they stand once the changes confirmed by the
// `change`-th change of the run have been written: what a start after a
// stop past that change must find, the redo log replayed.
struct Snapshot {
  long change = 0;
  std::string main;
  std::string header;
  std::array<std::string, 3> indexes;
  int frames_confirmed = 0;
};

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

Snapshot Take(const TempDir& dir, long change, int frames) {
  return {change, dir.Read("KARDO.DAT"), dir.Read("KARDO.INV"),
          {dir.Read("KARDOX01.NDX"), dir.Read("KARDOX02.NDX"), dir.Read("KARDOX03.NDX")}, frames};
}

// Runs `script` once without a stop. Every change KARDO makes goes through
// the redo log: a frame written whole to KARDO.SAV confirms it (a stop at
// the frame's own write tears it). The files hold what the frame confirms
// once the next frame is written (nothing reaches the files before its
// frame), or at the end of the run: the snapshot is taken then.
std::vector<Snapshot> ReferenceRun(const std::string& script, long& changes, std::string keys_end = "") {
  TempDir dir;
  dir.CopyFrom(BB_FIXTURES_DIR "/catalog-2000");
  FaultFileSystem files(console::FileNaming{dir.str(), {}});
  std::vector<Snapshot> snapshots{Take(dir, 0, 0)};
  long confirmed_at = 0;
  int frames = 0;
  files.after_change = [&](const std::string& path, ChangeKind kind) {
    if (!EndsWith(path, ".SAV") || kind != ChangeKind::kBlockWrite) return;
    if (confirmed_at != 0) snapshots.push_back(Take(dir, confirmed_at, frames));
    confirmed_at = files.changes();
    ++frames;
  };
  std::string screen;
  const RunEnd end = RunKardo(files, script, &screen);
  EXPECT_TRUE(end == RunEnd::kKeysUsedUp || end == RunEnd::kEnded);
  EXPECT_NE(screen.find(keys_end.empty() ? "Select a function:" : keys_end), std::string::npos) << screen;
  if (confirmed_at != 0) snapshots.push_back(Take(dir, confirmed_at, frames));
  changes = files.changes();
  return snapshots;
}

void ExpectFilesAre(const TempDir& dir, const Snapshot& expected) {
  EXPECT_TRUE(dir.Read("KARDO.DAT") == expected.main) << "the main file differs";
  EXPECT_TRUE(dir.Read("KARDO.INV") == expected.header) << "the header file differs";
  for (int i = 0; i < 3; ++i) {
    const std::string name = "KARDOX0" + std::to_string(i + 1) + ".NDX";
    EXPECT_TRUE(dir.Read(name) == expected.indexes[static_cast<std::size_t>(i)]) << name << " differs";
  }
}

const Snapshot& ExpectedAfterStopAt(const std::vector<Snapshot>& snapshots, long k) {
  const Snapshot* last = &snapshots.front();
  for (const Snapshot& s : snapshots) {
    if (s.change < k) last = &s;
  }
  return *last;
}

// The keys the reference run's saves gave the entries: what the script
// must have done for the sweep to mean anything.
TEST(KardoStopSweep, TheScriptSavesSplitsEditsAndDeletes) {
  long changes = 0;
  const auto snapshots = ReferenceRun(SaveScript(), changes);
  ASSERT_FALSE(HasFailure());
  const std::string& main = snapshots.back().main;
  auto field = [&](int entry, std::size_t offset) { return main.substr((entry - 1) * 200 + offset, 40); };
  EXPECT_EQ(field(2001, 147).substr(0, 5), "AAA1 ");
  EXPECT_EQ(field(2001, 0).substr(0, 4), "AM1 ");
  EXPECT_EQ(field(2001, 40).substr(0, 4), "AI1 ");
  EXPECT_EQ(field(2007, 147).substr(0, 7), "LAMP X ");
  EXPECT_EQ(field(301, 147).substr(0, 3), "ZZZ");  // typed over the old description
  EXPECT_EQ(field(301, 0).substr(0, 2), "ZM");
  EXPECT_EQ(field(332, 147), std::string(40, ' '));
  EXPECT_EQ(console::GetInt16(main, 623 * 200 + 187), catalog::kStatusDeleted);
  // Nine saves, the count stored when the new-entry screen is left, the
  // delete mark: a frame each.
  EXPECT_EQ(snapshots.back().frames_confirmed, 11);
  TempDir dir;
  dir.CopyFrom(BB_FIXTURES_DIR "/catalog-2000");
  console::PosixFileSystem files(console::FileNaming{dir.str(), {}});
  RunKardo(files, SaveScript());
  ExpectIndexesAgree(dir, "after the script");
  // The saves split blocks: the indexes grew.
  EXPECT_GT(dir.Read("KARDOX01.NDX").size(), 254464u);
}

// A save undone at the start leaves the chain of entries as it was: the
// next new entry takes the undone one's number and links to the entry
// saved before it.
TEST(KardoStopSweep, AfterAnUndoneSaveTheNextEntryLinksToTheLastConfirmedOne) {
  long changes = 0;
  const auto snapshots = ReferenceRun(SaveScript(), changes);
  ASSERT_GE(snapshots.size(), 3u);
  TempDir dir;
  // At the second save's frame, torn.
  ASSERT_TRUE(StopFixtureRunAt(dir, snapshots[2].change,
                               [](console::FileSystem& files) { RunKardo(files, SaveScript()); }));
  console::PosixFileSystem files(console::FileNaming{dir.str(), {}});
  RunKardo(files, "1 NEXT F5 Esc");
  const std::string main = dir.Read("KARDO.DAT");
  auto single = [&](int entry, std::size_t offset) { return console::GetSingle(main, (entry - 1) * 200 + offset); };
  EXPECT_EQ(main.substr(2001 * 200 + 147, 5), "NEXT ");
  EXPECT_EQ(single(2002, 133), 2001.0f) << "the previous-entry link";
  EXPECT_EQ(single(2001, 125), 2002.0f) << "the next-entry link of the entry before";
  EXPECT_EQ(console::GetSingle(dir.Read("KARDO.INV"), 4 * 14 + 2), 2002.0f) << "the entry saved last";
  ExpectIndexesAgree(dir, "after the next entry");
}

class KardoStopSweep : public ::testing::TestWithParam<int> {};

constexpr int kShards = 8;

// Kill points k = shard, shard + 8, ... of all the script's changes.
TEST_P(KardoStopSweep, EveryStopLeavesTheConfirmedSavesWholeAndTheOneInProgressAbsent) {
  const std::string script = SaveScript();
  long changes = 0;
  const auto snapshots = ReferenceRun(script, changes);
  ASSERT_GT(changes, 100);
  int points = 0;
  long confirmed = 0;
  for (long k = 1 + GetParam(); k <= changes; k += kShards) {
    const std::string where = "stopped at change " + std::to_string(k) + " of " + std::to_string(changes);
    SCOPED_TRACE(where);
    TempDir dir;
    ASSERT_TRUE(StopFixtureRunAt(dir, k, [&](console::FileSystem& files) { RunKardo(files, script); }));
    console::PosixFileSystem files(console::FileNaming{dir.str(), {}});
    std::string screen;
    ASSERT_EQ(RunKardo(files, "", &screen), RunEnd::kKeysUsedUp);
    ASSERT_NE(screen.find("INDEX [ ON  ]"), std::string::npos) << screen;
    const Snapshot& expected = ExpectedAfterStopAt(snapshots, k);
    ExpectFilesAre(dir, expected);
    ExpectIndexesAgree(dir, where);
    EXPECT_FALSE(dir.Exists("KARDO.SAV")) << "the redo log is left after the start";
    ++points;
    confirmed += expected.frames_confirmed;
    if (HasFailure()) break;
  }
  std::cout << "kill points " << points << " of " << changes << ", saves confirmed before them " << confirmed
            << ", differences " << (HasFailure() ? "some" : "none") << "\n";
}

INSTANTIATE_TEST_SUITE_P(Shards, KardoStopSweep, ::testing::Range(0, kShards));

// Two saves, the new-entry screen left, KARDO ended from the menu: its
// checkpoint syncs every file of the catalog and empties the redo log.
// Stopped at every change from the last frame on (its writes, the
// checkpoint's syncs, the log emptied and removed), the next start finds
// every save whole and leaves no log.
TEST(KardoCheckpointSweep, EveryStopInACheckpointLeavesEverySaveWhole) {
  const std::string script = "1 AAA1 Enter AM1 Enter AI1 F5 LAMP Enter LM Enter LI F5 Esc Esc";
  long changes = 0;
  const auto snapshots = ReferenceRun(script, changes, "Finished");
  ASSERT_EQ(snapshots.back().frames_confirmed, 3) << "two saves and the count";
  const long last_frame = snapshots.back().change;
  ASSERT_GT(changes - last_frame, 8) << "the checkpoint syncs the files and empties the log";
  int points = 0;
  for (long k = last_frame + 1; k <= changes; ++k) {
    const std::string where = "stopped at change " + std::to_string(k) + " of " + std::to_string(changes);
    SCOPED_TRACE(where);
    TempDir dir;
    ASSERT_TRUE(StopFixtureRunAt(dir, k, [&](console::FileSystem& files) { RunKardo(files, script); }));
    console::PosixFileSystem files(console::FileNaming{dir.str(), {}});
    ASSERT_EQ(RunKardo(files, ""), RunEnd::kKeysUsedUp);
    ExpectFilesAre(dir, snapshots.back());
    ExpectIndexesAgree(dir, where);
    EXPECT_FALSE(dir.Exists("KARDO.SAV")) << "the redo log is left after the start";
    ++points;
    if (HasFailure()) break;
  }
  // Without a stop the checkpoint leaves the files whole and no log.
  TempDir dir;
  dir.CopyFrom(BB_FIXTURES_DIR "/catalog-2000");
  console::PosixFileSystem files(console::FileNaming{dir.str(), {}});
  RunKardo(files, script);
  EXPECT_FALSE(dir.Exists("KARDO.SAV")) << "KARDO ended and left its redo log";
  ExpectFilesAre(dir, snapshots.back());
  std::cout << "kill points in the checkpoint " << points << ", differences " << (HasFailure() ? "some" : "none")
            << "\n";
}

}  // namespace
}  // namespace durability
