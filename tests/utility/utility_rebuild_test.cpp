// Function 1: the three index files built from the main file, read back
// key for key by Perl's XBase reader; the files KARDO needs left intact
// when the rebuild is stopped or fails.
#include <gtest/gtest.h>

#include <filesystem>

#include "catalog/ndx/ndx_kit.h"
#include "catalog/maintenance/index_rebuild.h"
#include "support/fault_files.h"
#include "utility_harness.h"

namespace {

using namespace utility_test;

// Joins the three index files into one string, so that a single comparison before and after a run
// notices a change in any of them. The bars only separate the parts; the string is compared whole
// and not taken apart again.
std::string AllIndexBytes(const TempDir& dir) {
  return dir.Read(kIndexNames[0]) + "|" + dir.Read(kIndexNames[1]) + "|" + dir.Read(kIndexNames[2]);
}

// The rebuild writes under .TMP names before it replaces the .NDX files, so a .TMP file left in
// the directory means that a run did not clean up after itself. The extension is compared exactly,
// in upper case.
bool AnyTemporaryFile(const TempDir& dir) {
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    if (entry.path().extension() == ".TMP") return true;
  }
  return false;
}

// Works out the expected keys from the main file itself and compares them with what the Perl
// reader finds in each index. Callers check HavePerlReader first, as a missing dump fails here.
// The ASSERT leaves only this helper, not the test that called it.
void ExpectIndexesOf(const TempDir& dir, std::uint32_t count) {
  const std::string main = dir.Read("KARDO.DAT");
  for (int i = 0; i < 3; ++i) {
    const auto dumped = PerlDump((dir / kIndexNames[i]).string());
    ASSERT_TRUE(dumped.has_value()) << kIndexNames[i];
    EXPECT_EQ(*dumped, ExpectedKeys(main, count, kIndexFields[i])) << kIndexNames[i];
  }
}

// The index files that came with the fixtures are the reference. They are left out of the copy, so
// those compared with them can only come from the run.
TEST(UtilityRebuild, RebuildsTheFixtureIndexesKeyForKeyAsAnotherWriterWroteThem) {
  if (!HavePerlReader()) GTEST_SKIP() << "index_dump (libdbd-xbase-perl) is not installed";
  for (const auto& [fixture, count] : {std::pair<std::string, std::uint32_t>{"catalog-small", 16}, {"catalog-2000", 2000}}) {
    UtilityHarness h;
    CopyFixtureWithoutIndexes(h.dir, fixture);
    h.Run("1");
    EXPECT_TRUE(h.Shows("The three index files are built: " + std::to_string(count)));
    EXPECT_TRUE(h.Shows("Push any key...")) << fixture;
    for (int i = 0; i < 3; ++i) {
      const auto ours = PerlDump((h.dir / kIndexNames[i]).string());
      const auto theirs = PerlDump(std::string(BB_FIXTURES_DIR) + "/" + fixture + "/" + kIndexNames[i]);
      ASSERT_TRUE(ours && theirs) << fixture << " " << kIndexNames[i];
      EXPECT_EQ(*ours, *theirs) << fixture << " " << kIndexNames[i];
      // In these fixtures each entry has text in all three indexed fields, so each index holds as
      // many keys as there are entries.
      EXPECT_EQ(ours->size(), count);
    }
    ExpectIndexesOf(h.dir, count);
    EXPECT_FALSE(AnyTemporaryFile(h.dir));
    // A fresh run rebuilds over the index files just made, so this also covers replacing good
    // files; the x answers the closing prompt.
    h.Run("1 x");
    EXPECT_TRUE(h.Shows("Select a function:")) << "a key goes back to the menu";
    ExpectIndexesOf(h.dir, count);
  }
}

// The header counts 6 entries, but entry 7 is in use and is taken in as well; the empty entry 8
// ends the scan before entry 9. Descriptions come from entries 1, 2, 3, 5, 6 and 7, models from 1,
// 3, 5 and 7, marks from 1, 2, 5 and 7, which gives the 6, 4 and 4 keys of the message.
TEST(UtilityRebuild, KeysComeFromEveryCountedEntryWithTextWhateverItsStatus) {
  if (!HavePerlReader()) GTEST_SKIP() << "index_dump (libdbd-xbase-perl) is not installed";
  UtilityHarness h;
  WriteCatalog(h.dir, "KARDO.DAT",
               {{"LAMP", "M-1", "RED"},
                {"lamp", "", "BLUE"},                        // lower case sorts after upper case
                {"RUG", "R-9", "", catalog::kStatusDeleted},   // deleted entries keep their keys
                {"", "", "", catalog::kStatusNone},            // nothing to index
                {"LAMP", "M-1", "RED", catalog::kStatusNone},  // undeleted: status 0, keys kept
                {"BED", " ", "   "},                         // blanks are no key
                {"CHAIR", "C-1", "GREEN"},                   // saved beyond the count below: in use
                {"", "", "", catalog::kStatusNone},            // the scan for saved entries ends here
                {"SOFA", "S-1", "BROWN"}},                   // not reached by that scan
               0, 0, 6);
  h.Run("1");
  EXPECT_TRUE(h.Shows("Entry 7 is saved past the header's count; its keys count too."));
  EXPECT_TRUE(h.Shows("The three index files are built: 6, 4 and 4 keys."));
  // Keys are stored at the full 40 characters, padded with blanks, so the expected ones must be
  // padded too.
  auto key = [](std::string text) {
    text.resize(40, ' ');
    return text;
  };
  // Order matters here: keys sort by character code, which puts "lamp" after "RUG", and equal keys
  // follow in entry order, LAMP 1 before LAMP 5.
  EXPECT_EQ(*PerlDump((h.dir / kIndexNames[0]).string()),
            (Keys{{key("BED"), 6}, {key("CHAIR"), 7}, {key("LAMP"), 1}, {key("LAMP"), 5}, {key("RUG"), 3},
                  {key("lamp"), 2}}));
  EXPECT_EQ(*PerlDump((h.dir / kIndexNames[1]).string()),
            (Keys{{key("C-1"), 7}, {key("M-1"), 1}, {key("M-1"), 5}, {key("R-9"), 3}}));
  EXPECT_EQ(*PerlDump((h.dir / kIndexNames[2]).string()),
            (Keys{{key("BLUE"), 2}, {key("GREEN"), 7}, {key("RED"), 1}, {key("RED"), 5}}));
}

TEST(UtilityRebuild, TheHeadersNameTheFieldAndAllowRepeatedKeysOf40Characters) {
  UtilityHarness h;
  // Two identical entries give a repeated key in each of the three indexes.
  WriteCatalog(h.dir, "KARDO.DAT", {{"LAMP", "M-1", "RED"}, {"LAMP", "M-1", "RED"}});
  h.Run("1");
  const char* expressions[3] = {"DESCRIPT", "MODEL_NO", "ID_MARK"};
  for (int i = 0; i < 3; ++i) {
    const std::string header = h.dir.Read(kIndexNames[i]).substr(0, 512);
    ASSERT_EQ(header.size(), 512u);
    EXPECT_EQ(console::GetInt16(header, 12), 40) << "key length";
    EXPECT_EQ(console::GetInt16(header, 16), 0) << "character keys";
    EXPECT_EQ(header[23], 0) << "not unique";
    // The expression ends at a zero byte, so building the string from c_str() cuts off the rest of
    // the header.
    EXPECT_EQ(std::string(header.c_str() + 24), expressions[i]);
  }
  // KARDO's kit opens them with key length 40 and adds a key that is there already.
  ndx::Kit kit;
  ndx::Handle handle = 0;
  ASSERT_EQ(kit.Open((h.dir / kIndexNames[0]).string(), 40, handle), ndx::kDone);
  std::string lamp = "LAMP";
  lamp.resize(40, ' ');
  // Entries 1 and 2 already hold this key. Adding it for entry 3 works only if the index accepts
  // repeated keys.
  EXPECT_EQ(kit.AddKey(handle, lamp, 3), ndx::kDone);
}

TEST(UtilityRebuild, ReplacesDamagedIndexFilesAndBuildsEmptyOnesForAnEmptyCatalog) {
  UtilityHarness h;
  WriteCatalog(h.dir, "KARDO.DAT", {});
  // The old contents are no index at all, so the rebuild cannot depend on reading the files it
  // replaces.
  for (const char* name : kIndexNames) h.dir.Write(name, "not an index at all");
  h.Run("1");
  EXPECT_TRUE(h.Shows("The three index files are built: 0, 0 and 0 keys."));
  EXPECT_TRUE(h.Shows("The catalog has no entries yet"));
  ndx::Kit kit;
  for (const char* name : kIndexNames) {
    ndx::Handle handle = 0;
    ASSERT_EQ(kit.Open((h.dir / name).string(), 40, handle), ndx::kDone) << name;
    std::string key;
    std::uint32_t record = 0;
    // An empty index is still a valid file: it opens normally, and stepping to the first key
    // reports that there is none.
    EXPECT_EQ(kit.Step(handle, key, record, ndx::kStepFirst), ndx::kNoMoreKeys);
  }
}

TEST(UtilityRebuild, EscapeStopsItWithTheOldFilesAsTheyWere) {
  UtilityHarness h;
  h.dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-2000");
  const std::string old = AllIndexBytes(h.dir);
  h.Run("1 ~Esc");
  EXPECT_TRUE(h.Shows("The rebuild was stopped. The index files are as they were."));
  // The stop takes effect at a progress report, which comes every 512 entries, so the count on the
  // screen is 512 and not some number in between.
  EXPECT_TRUE(h.Shows("Reading the catalog: 512 of 2000 entries")) << "stopped after the first run of entries";
  EXPECT_EQ(AllIndexBytes(h.dir), old);
  EXPECT_FALSE(AnyTemporaryFile(h.dir));
}

// Calls RebuildIndexes directly, without the screen, because the stop has to fall in a chosen
// phase rather than at a key press.
TEST(UtilityRebuild, StoppedWhileWritingTheSecondFileLeavesEveryOldFile) {
  TempDir dir;
  WriteCatalog(dir, "KARDO.DAT", std::vector<Entry>(9000, Entry{"SAME DESCRIPTION", "MODEL", "MARK"}));
  // These old index files belong to another catalog. That does not matter here, as only their
  // bytes are compared.
  for (const char* name : kIndexNames) {
    std::filesystem::copy_file(std::string(BB_FIXTURES_DIR) + "/catalog-small/" + name, dir / name);
  }
  const std::string old = AllIndexBytes(dir);
  console::PosixFileSystem files(console::FileNaming{dir.str(), {}});
  catalog::RebuildPhase phase_now = catalog::RebuildPhase::kReading;
  catalog::RebuildProgress progress;
  // The two callbacks work together: step notes the phase the rebuild has reached, and
  // stop_requested says yes once that is the writing of the second file. Both capture phase_now by
  // reference, so it must live until RebuildIndexes returns.
  progress.step = [&](catalog::RebuildPhase phase, std::uint64_t, std::uint64_t) { phase_now = phase; };
  progress.stop_requested = [&] { return phase_now == catalog::RebuildPhase::kWriting2; };
  const auto result = catalog::RebuildIndexes(files, catalog::DeriveCatalogNames("KARDO.DAT"), 9000, progress);
  EXPECT_EQ(result.outcome, catalog::RebuildResult::Outcome::kStopped);
  EXPECT_EQ(AllIndexBytes(dir), old) << "the first file was complete, but nothing replaces the old ones before all are";
  EXPECT_FALSE(AnyTemporaryFile(dir));
}

TEST(UtilityRebuild, ADiskFailureMidwayLeavesTheOldFilesAndAPlainMessage) {
  TempDir dir;
  dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-2000");
  const std::string old = AllIndexBytes(dir);
  testing_support::FaultFileSystem files(console::FileNaming{dir.str(), {}});
  // Past the second report of the progress (every 512 entries).
  files.FailReading("KARDO.DAT", 1025, console::error_code::kDiskMediaError);
  UtilityHarness u(files);
  u.Run("1");
  EXPECT_TRUE(u.Shows("The rebuild could not go on."));
  EXPECT_TRUE(u.Shows("The disk cannot be read or written.  Error code 72."));
  EXPECT_TRUE(u.Shows("Push any key..."));
  // The last report before the failure at 1025 is the second one, 2 x 512 = 1024, and it stays on
  // the screen beside the error.
  EXPECT_TRUE(u.Shows("Reading the catalog: 1024 of 2000 entries"));
  EXPECT_EQ(AllIndexBytes(dir), old);
  EXPECT_FALSE(AnyTemporaryFile(dir));
}

TEST(UtilityRebuild, AFullDiskWhileWritingLeavesTheOldFiles) {
  TempDir dir;
  dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-small");
  const std::string old = AllIndexBytes(dir);
  testing_support::FaultFileSystem files(console::FileNaming{dir.str(), {}});
  // The second file's first block write (after its creation as a text
  // file and its opening for blocks) finds the disk full.
  files.FailAt(3, console::error_code::kDiskFull, "KARDOX02.TMP");
  UtilityHarness u(files);
  u.Run("1");
  // The failure hits KARDOX02.TMP, but the message gives the name the user knows, that of the
  // index file it was to become.
  EXPECT_TRUE(u.Shows("KARDOX02.NDX could not be written. The disk is full.  Error code 61.")) << ScreenDump(u.screen());
  EXPECT_TRUE(u.Shows("The index files are as they were."));
  // The first index was already written to its temporary file by then. It must not replace
  // KARDOX01.NDX alone, or the three indexes would no longer match each other.
  EXPECT_EQ(AllIndexBytes(dir), old);
  EXPECT_FALSE(AnyTemporaryFile(dir));
}

TEST(UtilityRebuild, AWriteProtectedDirectoryLeavesEverythingAsItWas) {
  UtilityHarness h;
  h.dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-small");
  const std::string old = AllIndexBytes(h.dir);
  // The first harness only supplies the directory; the second one runs UTILITY on the same
  // directory through the failing files.
  testing_support::FaultFileSystem files(console::FileNaming{h.dir.str(), {}});
  files.FailOpening("KARDOX01.TMP", console::error_code::kPermissionDenied);
  UtilityHarness u(files);
  u.Run("1");
  EXPECT_TRUE(u.Shows("The disk or directory is write-protected.  Error code 70."));
  EXPECT_TRUE(u.Shows("The index files are as they were."));
  EXPECT_EQ(AllIndexBytes(h.dir), old);
  EXPECT_FALSE(AnyTemporaryFile(h.dir));
}

// Each case must be refused before anything is written. The whole directory is compared, names and
// contents, so a file added, removed or changed would show.
TEST(UtilityRebuild, ACatalogItCannotIndexGetsAPlainMessageAndNoFileChanges) {
  struct Case {
    const char* what;
    std::string name;
    bool write_main;
    std::int64_t count;
    const char* message;
  };
  const Case cases[] = {
      {"digit in the name", "HOUSE2.DAT", true, 1, "The catalog HOUSE2 has a digit in its name."},
      {"no main file", "HOUSE.DAT", false, 1, "The catalog HOUSE has no main file (HOUSE.DAT)."},
      {"count beyond the main file", "HOUSE.DAT", true, 5,
       "The header of the catalog counts 5 entries, but the main file"},
  };
  for (const Case& c : cases) {
    UtilityHarness h;
    // Two entries are written, but the header gets the count of the case; with 5 it promises three
    // more than the main file holds.
    WriteCatalog(h.dir, c.name, {{"LAMP", "M-1", "RED"}, {"BED", "B-1", "BLUE"}}, 0, 0, c.count);
    // Removing the main file afterwards leaves the other files of the catalog in place, so it is
    // the only thing missing.
    if (!c.write_main) std::filesystem::remove(h.dir / c.name);
    std::vector<std::pair<std::string, std::string>> before;
    for (const auto& entry : std::filesystem::directory_iterator(h.dir.path())) {
      before.emplace_back(entry.path().filename().string(), h.dir.Read(entry.path().filename().string()));
    }
    h.Run("1");
    EXPECT_TRUE(h.Shows(c.message)) << c.what;
    EXPECT_TRUE(h.Shows("Push any key...")) << c.what;
    std::vector<std::pair<std::string, std::string>> after;
    for (const auto& entry : std::filesystem::directory_iterator(h.dir.path())) {
      after.emplace_back(entry.path().filename().string(), h.dir.Read(entry.path().filename().string()));
    }
    // A directory iterator gives its entries in no fixed order, so both lists are sorted before
    // they are compared.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before) << c.what;
  }
}

}  // namespace
