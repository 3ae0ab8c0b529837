// KARDO stopped at every change it makes to its files while it saves new
// entries (whose keys split leaves and interior blocks of the deep indexes
// of catalog-2000), edits entries (keys replaced, a key taken out) and
// marks one deleted. After each stop KARDO starts again on the files and
// they must hold exactly what the changes completed before the stop made
// of them: every confirmed save whole, the one in progress absent, the
// indexes agreeing with the catalog, sound, and read by Perl's XBase.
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

// The main and header files after the `change`-th change, at a moment when
// no save was in progress.
struct Snapshot {
  long change = 0;
  std::string main;
  std::string header;
  int saves_confirmed = 0;
};

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Runs the script once without a stop, taking a snapshot at every change
// that completes something: the end of a save (its journal emptied), or a
// write of the main or header file outside a save.
std::vector<Snapshot> ReferenceRun(const std::string& script, long& changes) {
  TempDir dir;
  dir.CopyFrom(BB_FIXTURES_DIR "/catalog-2000");
  FaultFileSystem files(console::FileNaming{dir.str(), {}});
  std::vector<Snapshot> snapshots{{0, dir.Read("KARDO.DAT"), dir.Read("KARDO.INV"), 0}};
  bool in_save = false;
  int confirmed = 0;
  files.after_change = [&](const std::string& path, ChangeKind kind) {
    bool completes = false;
    if (EndsWith(path, ".SAV")) {
      if (kind == ChangeKind::kRecordWrite) in_save = true;
      if (kind == ChangeKind::kTruncate && in_save) {
        in_save = false;
        completes = true;
        ++confirmed;
      }
    } else if (!in_save && kind == ChangeKind::kRecordWrite && (EndsWith(path, ".DAT") || EndsWith(path, ".INV"))) {
      completes = true;
    }
    if (completes) snapshots.push_back({files.changes(), dir.Read("KARDO.DAT"), dir.Read("KARDO.INV"), confirmed});
  };
  std::string screen;
  EXPECT_EQ(RunKardo(files, script, &screen), RunEnd::kKeysUsedUp);
  EXPECT_NE(screen.find("Select a function:"), std::string::npos) << screen;
  changes = files.changes();
  return snapshots;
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
  EXPECT_EQ(snapshots.back().saves_confirmed, 9);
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
  // Three changes into the second save: its note, the link of entry 2001.
  ASSERT_TRUE(StopFixtureRunAt(dir, snapshots[1].change + 3,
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
    EXPECT_TRUE(dir.Read("KARDO.DAT") == expected.main) << "the main file differs";
    EXPECT_TRUE(dir.Read("KARDO.INV") == expected.header) << "the header file differs";
    ExpectIndexesAgree(dir, where);
    EXPECT_FALSE(dir.Exists("KARDO.SAV") && !dir.Read("KARDO.SAV").empty()) << "an unfinished save is left";
    ++points;
    confirmed += expected.saves_confirmed;
    if (HasFailure()) break;
  }
  std::cout << "kill points " << points << " of " << changes << ", saves confirmed before them " << confirmed
            << ", differences " << (HasFailure() ? "some" : "none") << "\n";
}

INSTANTIATE_TEST_SUITE_P(Shards, KardoStopSweep, ::testing::Range(0, kShards));

}  // namespace
}  // namespace durability
