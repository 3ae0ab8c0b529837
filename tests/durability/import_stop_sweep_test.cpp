// UTILITY's import of a CSV file stopped at every change it makes: a small
// import into a catalog at COMPLETE level whose keys go into the indexes
// one by one, every change; a large one whose indexes are written anew, a
// spread of its changes. After each stop the catalog is opened as the next
// program opens it (KARDO's start-up, a UTILITY verb, UTILITY's menu, in
// turn), which undoes what the import left: every file of the catalog's
// folder is then byte for byte as before the import, or as the whole
// import leaves it, and no other file lies there.
#include <iostream>
#include <set>

#include "console/numbers.h"
#include "catalog/catalog.h"
#include "catalog/header_file.h"
#include "catalog/import_journal.h"
#include "durability_support.h"

namespace durability {
namespace {

using testing_support::ChangeKind;
using testing_support::ProgramStopped;
using testing_support::FaultFileSystem;
using testing_support::TempDir;
using Files = std::map<std::string, std::string>;

constexpr std::uint32_t kFixtureEntries = 16;

// catalog-small raised to COMPLETE, with its second and third files, and a
// record 17 past the count that an earlier run left free (status 0), which
// the import writes over.
void PrepareCatalog(const TempDir& dir) {
  dir.CopyFrom(BB_FIXTURES_DIR "/catalog-small");
  {
    console::PosixFileSystem files(console::FileNaming{dir.str(), {}});
    catalog::HeaderFile(files, "KARDO.INV").WriteLevel(catalog::StoredLevel(catalog::Level::kComplete));
  }
  dir.Write("KARDO.DA2", std::string(kFixtureEntries * catalog::second_record::kLength, ' '));
  dir.Write("KARDO.DA3", std::string(kFixtureEntries * catalog::third_record::kLength, ' '));
  std::string left_over(catalog::main_record::kLength, ' ');
  left_over.replace(catalog::main_record::kDescription.offset, 9, "LEFT OVER");
  console::PutInt16(left_over, catalog::main_record::kStatus, 0);
  dir.Write("KARDO.DAT", dir.Read("KARDO.DAT") + left_over);
}

// Rows whose descriptions all sort before the catalog's (their keys split
// the first leaf of each index), with fields of the second and third file.
std::string CsvOf(int rows) {
  std::string csv = "DESCRIPTION,MODEL#,ID MARK,OWNER(s),PUR. FROM\n";
  for (int i = 1; i <= rows; ++i) {
    const std::string n = std::to_string(i);
    csv += "AAA " + n + ",AM" + n + ",AI" + n + ",ANN,SHOP " + n + "\n";
  }
  return csv;
}

enum class Opener { kKardo, kVerb, kMenu };

// The catalog opened as the next program opens it.
void OpenAsTheNextProgram(const TempDir& dir, Opener opener) {
  console::PosixFileSystem files(console::FileNaming{dir.str(), {}});
  switch (opener) {
    case Opener::kKardo:
      EXPECT_EQ(RunKardo(files, ""), RunEnd::kKeysUsedUp);
      return;
    case Opener::kVerb: {
      std::istringstream in;
      std::ostringstream out, err;
      console::FixedClock clock;
      utility::VerbDevices d{files, clock, in, out, err};
      EXPECT_EQ(utility::CheckVerb(d, std::nullopt), utility::kExitDone) << out.str() << err.str();
      return;
    }
    case Opener::kMenu:
      EXPECT_EQ(RunUtility(files, ""), RunEnd::kKeysUsedUp);
      return;
  }
}

// Which files differ from the state before and from the state after.
std::string Differences(const Files& now, const Files& before, const Files& after) {
  std::set<std::string> names;
  for (const Files* files : {&now, &before, &after}) {
    for (const auto& [name, bytes] : *files) names.insert(name);
  }
  auto bytes_of = [](const Files& files, const std::string& name) {
    const auto it = files.find(name);
    return it == files.end() ? std::string("<none>") : it->second;
  };
  std::string text;
  for (const std::string& name : names) {
    const std::string is = bytes_of(now, name);
    text += name + (is == bytes_of(before, name) ? " as before" : "") + (is == bytes_of(after, name) ? " as after" : "") +
            (is != bytes_of(before, name) && is != bytes_of(after, name) ? " NEITHER" : "") + "; ";
  }
  return text;
}

// The import of `rows` run once without a stop: the folder before and
// after (each as the next program leaves it), the changes it made, and
// the change that records the imported file, the last before the import
// is confirmed.
struct Reference {
  Files before;
  Files after;
  long changes = 0;
  long recording_change = 0;
};

Reference ReferenceImport(const std::string& csv_path, int rows) {
  Reference reference;
  {
    TempDir dir;
    PrepareCatalog(dir);
    OpenAsTheNextProgram(dir, Opener::kKardo);
    reference.before = testing_support::Snapshot(dir);
    ExpectIndexesAgree(dir, "before the import");
  }
  TempDir dir;
  PrepareCatalog(dir);
  FaultFileSystem files(console::FileNaming{dir.str(), {}});
  files.after_change = [&](const std::string& path, ChangeKind kind) {
    if (kind == ChangeKind::kRecordWrite && path.ends_with(".IMP")) reference.recording_change = files.changes();
  };
  std::string err;
  EXPECT_EQ(RunImportVerb(files, csv_path, &err), utility::kExitDone) << err;
  reference.changes = files.changes();
  OpenAsTheNextProgram(dir, Opener::kKardo);
  reference.after = testing_support::Snapshot(dir);
  ExpectIndexesAgree(dir, "after the import");
  // The import did what the sweep relies on: every row saved and counted,
  // the record left over written over.
  console::PosixFileSystem posix(console::FileNaming{dir.str(), {}});
  EXPECT_EQ(catalog::HeaderFile(posix, "KARDO.INV").ClaimedEntryCount().value(), kFixtureEntries + rows);
  EXPECT_EQ(dir.Read("KARDO.DAT").substr(kFixtureEntries * catalog::main_record::kLength + 147, 6), "AAA 1 ");
  EXPECT_EQ(dir.Read("KARDO.DA3").size(), (kFixtureEntries + rows) * catalog::third_record::kLength);
  return reference;
}

// A fresh catalog stopped in the import at change `k`.
void StopImportAt(const TempDir& dir, const std::string& csv_path, long k) {
  PrepareCatalog(dir);
  FaultFileSystem files(console::FileNaming{dir.str(), {}});
  files.StopAt(k);
  try {
    RunImportVerb(files, csv_path);
  } catch (const ProgramStopped&) {
  }
  ASSERT_TRUE(files.stopped()) << "no change " << k;
}

struct Tally {
  int points = 0;
  int absent = 0;
  int whole = 0;
};

// Stops at change `k`, opens the catalog again and tells what it found.
void SweepPoint(const Reference& reference, const std::string& csv_path, long k, Tally& tally) {
  const std::string where = "stopped at change " + std::to_string(k) + " of " + std::to_string(reference.changes);
  SCOPED_TRACE(where);
  TempDir dir;
  StopImportAt(dir, csv_path, k);
  OpenAsTheNextProgram(dir, static_cast<Opener>(k % 3));
  const Files now = testing_support::Snapshot(dir);
  ++tally.points;
  if (now == reference.before) {
    ++tally.absent;
  } else if (now == reference.after) {
    ++tally.whole;
  } else {
    ADD_FAILURE() << where << ": " << Differences(now, reference.before, reference.after);
  }
}

void Report(const char* what, const Tally& tally, long changes, bool failed) {
  std::cout << what << ": kill points " << tally.points << " of " << changes << " (" << tally.absent
            << " left the import absent, " << tally.whole << " whole), differences " << (failed ? "some" : "none")
            << "\n";
}

class CsvFile {
 public:
  explicit CsvFile(int rows) { dir_.Write("rows.csv", CsvOf(rows)); }
  std::string path() const { return (dir_ / "rows.csv").string(); }

 private:
  TempDir dir_;
};

constexpr int kSmallRows = 20;
constexpr int kShards = 4;

class SmallImportStopSweep : public ::testing::TestWithParam<int> {};

// Kill points k = 1 + shard, 1 + shard + 4, ... of every change.
TEST_P(SmallImportStopSweep, EveryStopOfASmallImportLeavesItWholeOrAbsent) {
  const CsvFile csv(kSmallRows);
  const Reference reference = ReferenceImport(csv.path(), kSmallRows);
  ASSERT_FALSE(HasFailure());
  ASSERT_GT(reference.changes, 100);
  Tally tally;
  for (long k = 1 + GetParam(); k <= reference.changes && !HasFailure(); k += kShards) {
    SweepPoint(reference, csv.path(), k, tally);
  }
  Report("small import", tally, reference.changes, HasFailure());
  EXPECT_GT(tally.absent, 0);
  EXPECT_GT(tally.whole, 0) << "the last changes come after the import is confirmed";
}

INSTANTIATE_TEST_SUITE_P(Shards, SmallImportStopSweep, ::testing::Range(0, kShards));

// From a thousand rows on, the three index files are written anew from
// the catalog, a run of blocks per write: few enough changes to stop at
// every one of them too.
TEST(ImportStopSweep, EveryStopOfALargeImportLeavesItWholeOrAbsent) {
  constexpr int kRows = 1000;
  const CsvFile csv(kRows);
  const Reference reference = ReferenceImport(csv.path(), kRows);
  ASSERT_FALSE(HasFailure());
  ASSERT_GT(reference.changes, 30);
  Tally tally;
  for (long k = 1; k <= reference.changes && !HasFailure(); ++k) SweepPoint(reference, csv.path(), k, tally);
  Report("large import", tally, reference.changes, HasFailure());
  EXPECT_GT(tally.absent, 0);
  EXPECT_GT(tally.whole, 0);
}

// The undo itself stopped at each of its changes, after an import stopped
// with everything written but not confirmed: the next opening undoes the
// rest, and the catalog is as before.
TEST(ImportStopSweep, AStopDuringTheUndoIsUndoneAtTheNextOpening) {
  const CsvFile csv(kSmallRows);
  const Reference reference = ReferenceImport(csv.path(), kSmallRows);
  ASSERT_GT(reference.recording_change, 0);
  const catalog::CatalogNames names = catalog::DeriveCatalogNames("KARDO.DAT");
  Tally tally;
  for (long j = 1;; ++j) {
    const std::string where = "undo stopped at change " + std::to_string(j);
    SCOPED_TRACE(where);
    TempDir dir;
    StopImportAt(dir, csv.path(), reference.recording_change);
    FaultFileSystem files(console::FileNaming{dir.str(), {}});
    files.StopAt(j);
    try {
      catalog::RecoverUnfinishedImport(files, names);
    } catch (const ProgramStopped&) {
    }
    if (!files.stopped()) break;  // the undo makes fewer changes than j
    OpenAsTheNextProgram(dir, Opener::kKardo);
    const Files now = testing_support::Snapshot(dir);
    ++tally.points;
    if (now != reference.before) ADD_FAILURE() << where << ": " << Differences(now, reference.before, reference.after);
    ++tally.absent;
    if (HasFailure()) break;
  }
  EXPECT_GT(tally.points, 10) << "the undo puts back three indexes and five files";
  Report("undo", tally, tally.points, HasFailure());
}

}  // namespace
}  // namespace durability

namespace durability {
namespace {

// KARDO stopped in the middle of saving a new entry leaves its save
// journal; an import before KARDO starts again must not build on the half
// save: KARDO's later undo would put the main file back to its old length
// and cut the imported entries off with it. The import's opening undoes
// the save first, so the imported entries are the ones that stay.
TEST(ImportAfterAStoppedSave, TheImportedEntriesOutliveTheUndoOfTheSave) {
  for (long k = 1;; ++k) {
    SCOPED_TRACE("KARDO stopped at change " + std::to_string(k));
    TempDir dir;
    ASSERT_TRUE(StopFixtureRunAt(dir, k, [](console::FileSystem& files) { RunKardo(files, "1 QQQ Enter F5 Esc"); }))
        << "the save ended before a stop inside it was found";
    if (!dir.Exists("KARDO.SAV") || dir.Read("KARDO.SAV").empty()) continue;  // not inside the save yet
    dir.Write("rows.csv", "DESCRIPTION,MODEL#,ID MARK\nAAA 1,AM1,AI1\nAAA 2,AM2,AI2\nAAA 3,AM3,AI3\n");
    {
      console::PosixFileSystem files(console::FileNaming{dir.str(), {}});
      std::string err;
      ASSERT_EQ(RunImportVerb(files, (dir / "rows.csv").string(), &err), utility::kExitDone) << err;
      EXPECT_EQ(RunKardo(files, ""), RunEnd::kKeysUsedUp);
    }
    const std::string main = dir.Read("KARDO.DAT");
    ASSERT_EQ(main.size(), 2003 * catalog::main_record::kLength) << "the imported entries were cut off";
    for (int i = 1; i <= 3; ++i) {
      const std::string record = main.substr((2000 + i - 1) * catalog::main_record::kLength, catalog::main_record::kLength);
      EXPECT_EQ(record.substr(catalog::main_record::kDescription.offset, 5), "AAA " + std::to_string(i));
    }
    ExpectIndexesAgree(dir, "after the import and KARDO's start");
    return;
  }
}

}  // namespace
}  // namespace durability
