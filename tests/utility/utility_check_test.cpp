// Function 3: each index file compared with the main file, the problems
// told in plain words, the rebuild offered when anything is wrong.
#include <gtest/gtest.h>

#include <filesystem>

#include "catalog/ndx/ndx_builder.h"
#include "catalog/ndx/ndx_kit.h"
#include "catalog/maintenance/index_check.h"
#include "support/kardo_harness.h"
#include "utility_harness.h"

namespace {

using namespace utility_test;

std::string Key(std::string text) {
  text.resize(40, ' ');
  return text;
}

// Changes an index of a copied fixture through the kit, as KARDO would.
void Change(const TempDir& dir, const char* name, const std::function<void(ndx::Kit&, ndx::Handle)>& change) {
  ndx::Kit kit;
  ndx::Handle handle = 0;
  ASSERT_EQ(kit.Open((dir / name).string(), 40, handle), ndx::kDone);
  change(kit, handle);
  kit.Close(handle);
}

TEST(UtilityCheck, TheIndexesAnotherWriterBuiltMatchTheirCatalog) {
  UtilityHarness h;
  h.dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-2000");
  h.Run("3");
  EXPECT_TRUE(h.Shows("KARDOX01.NDX (DESCRIPTION): all 2000 keys match the catalog."));
  EXPECT_TRUE(h.Shows("KARDOX02.NDX (MODEL#): all 2000 keys match the catalog."));
  EXPECT_TRUE(h.Shows("KARDOX03.NDX (ID MARK): all 2000 keys match the catalog."));
  EXPECT_TRUE(h.Shows("The three index files match the catalog."));
  EXPECT_TRUE(h.Shows("Push any key..."));
}

// Attachment folders of entries that do not exist are named beside the
// indexes' findings: a few, then how many more; a folder of an entry that
// exists is not.
TEST(UtilityCheck, AttachmentFoldersOfNoEntryAreNamed) {
  UtilityHarness h;
  h.dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-small");
  for (const char* entry : {"3", "50", "60", "70", "80", "90"}) {
    std::filesystem::create_directories(h.dir / "KARDO.ATT" / entry);
    h.dir.Write(std::string("KARDO.ATT/") + entry + "/receipt.pdf", "%PDF-1.4");
  }
  h.Run("3");
  EXPECT_TRUE(h.Shows("KARDO.ATT/50: attachments of no saved or deleted entry"));
  EXPECT_TRUE(h.Shows("KARDO.ATT/70: attachments of no saved or deleted entry"));
  EXPECT_TRUE(h.Shows("... and 2 more (utility check lists them all)"));
  EXPECT_FALSE(h.Shows("KARDO.ATT/3:"));
  EXPECT_TRUE(h.Shows("The three index files match the catalog."));
}

TEST(UtilityCheck, MissingAndExtraKeysAreNamedAndTheRebuildOfferedAndDone) {
  UtilityHarness h;
  h.dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-small");
  Change(h.dir, "KARDOX01.NDX", [](ndx::Kit& kit, ndx::Handle handle) {
    EXPECT_EQ(kit.DeleteKey(handle, Key("LAMP"), 3), ndx::kDone);
    EXPECT_EQ(kit.AddKey(handle, Key("GHOST"), 99), ndx::kDone);
    EXPECT_EQ(kit.AddKey(handle, Key("GHOST"), 98), ndx::kDone);
  });
  std::filesystem::remove(h.dir / "KARDOX03.NDX");
  h.Run("3");
  EXPECT_TRUE(h.Shows("KARDOX01.NDX (DESCRIPTION): 1 key missing, 2 extra keys."));
  EXPECT_TRUE(h.Shows("    extra: entry 98 \"GHOST\""));
  EXPECT_TRUE(h.Shows("    extra: entry 99 \"GHOST\""));
  EXPECT_TRUE(h.Shows("    missing: entry 3 \"LAMP\""));
  EXPECT_TRUE(h.Shows("KARDOX02.NDX (MODEL#): all 16 keys match the catalog."));
  EXPECT_TRUE(h.Shows("KARDOX03.NDX (ID MARK): the file is missing."));
  EXPECT_TRUE(h.Shows("Rebuild the three index files now? (Y/N)"));
  h.Run("3 Y");
  EXPECT_TRUE(h.Shows("The three index files are built: 16, 16 and 16 keys."));
  h.Run("3");
  EXPECT_TRUE(h.Shows("The three index files match the catalog."));
}

TEST(UtilityCheck, KeysOutOfOrderAndFilesThatCannotBeReadAreTold) {
  UtilityHarness h;
  h.dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-small");
  h.Run("1 x");
  // The rebuild writes the first leaf as block 1: swap the keys of its
  // first two entries (entries of 48 bytes after the key count: child,
  // record number, key), so that the second key comes first.
  std::string bytes = h.dir.Read("KARDOX02.NDX");
  const std::size_t first_key = 512 + 4 + 8;
  const std::string one = bytes.substr(first_key, 40);
  const std::string two = bytes.substr(first_key + 48, 40);
  ASSERT_LT(one, two);
  bytes.replace(first_key, 40, two);
  bytes.replace(first_key + 48, 40, one);
  h.dir.Write("KARDOX02.NDX", bytes);
  h.dir.Write("KARDOX03.NDX", std::string(1024, 'x'));
  h.Run("3");
  // Keys out of order inside a block are damage: the file is not walked
  // past it, and the check says where it lies.
  EXPECT_TRUE(h.Shows("KARDOX02.NDX (MODEL#): cannot be read: the file is damaged (index code 133)."))
      << ScreenDump(h.screen());
  EXPECT_TRUE(h.Shows("    block 1: keys out of order"));
  EXPECT_TRUE(h.Shows("KARDOX03.NDX (ID MARK): cannot be read: the file is not an index file KARDO can"))
      << ScreenDump(h.screen());
  EXPECT_TRUE(h.Shows("    use (index code 130)."));
  EXPECT_TRUE(h.Shows("Rebuild the three index files now? (Y/N)"));
}

TEST(UtilityCheck, AFileBuiltForUniqueKeysOrOfAnotherKeyLengthIsAProblem) {
  UtilityHarness h;
  h.dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-small");
  const std::string main = h.dir.Read("KARDO.DAT");
  const auto keys = ExpectedKeys(main, 16, catalog::main_record::kIdMark);
  ndx::BulkBuilder unique;
  ASSERT_EQ(unique.Start((h.dir / "KARDOX03.NDX").string(), ndx::IndexDefinition{40, true, "ID_MARK"}, keys.size()),
            ndx::kDone);
  for (const auto& [key, record] : keys) ASSERT_EQ(unique.Add(key, record), ndx::kDone);
  ASSERT_EQ(unique.Finish(), ndx::kDone);
  ASSERT_EQ(ndx::CreateIndex((h.dir / "KARDOX02.NDX").string(), ndx::IndexDefinition{30, false, "MODEL_NO"}), ndx::kDone);
  h.Run("3");
  EXPECT_TRUE(h.Shows("KARDOX01.NDX (DESCRIPTION): all 16 keys match the catalog."));
  EXPECT_TRUE(h.Shows("KARDOX02.NDX (MODEL#): cannot be read: its keys are not 40 characters long"));
  EXPECT_TRUE(h.Shows("(index code 131)."));
  EXPECT_TRUE(h.Shows("KARDOX03.NDX (ID MARK): built for unique keys (KARDO could not add a text"))
      << ScreenDump(h.screen());
  const std::string unique_file = h.dir.Read("KARDOX03.NDX");
  h.Run("3 N");
  EXPECT_TRUE(h.Shows("Select a function:")) << "N goes back to the menu";
  EXPECT_EQ(h.dir.Read("KARDOX03.NDX"), unique_file) << "and leaves the files as they are";
}

}  // namespace

namespace {

// Entries saved on a new-entry screen left with F1 lie past the header's
// count until a later one is left with ESC: the check and the rebuild take
// them as KARDO does, so that KARDO's index search finds them afterwards.
TEST(UtilityCheck, EntriesSavedPastTheCountAreNamedCheckedAndRebuilt) {
  TempDir dir;
  dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-small");
  console::PosixFileSystem files(console::FileNaming{dir.str(), {}});
  {
    testing_support::KardoHarness kardo(files);
    kardo.Run("1 ZEBRA F5 YAK F5 F1");  // two saves, then the search screen: the count stays 16
  }
  UtilityHarness check(files);
  check.Run("3");
  EXPECT_TRUE(check.Shows("Entries 17 to 18 are saved past the header's count; their keys count too."))
      << ScreenDump(check.screen());
  EXPECT_TRUE(check.Shows("KARDOX01.NDX (DESCRIPTION): all 18 keys match the catalog."));
  EXPECT_TRUE(check.Shows("The three index files match the catalog."));
  check.End();  // the run ends: the catalog is free again

  UtilityHarness rebuild(files);
  rebuild.Run("1");
  EXPECT_TRUE(rebuild.Shows("The three index files are built: 18, 16 and 16 keys.")) << ScreenDump(rebuild.screen());

  // KARDO counts them (the new-entry screen left with ESC) and finds them
  // through the index.
  testing_support::KardoHarness again;
  again.dir.CopyFrom(dir.path());
  again.Run("1 Esc 3 ZEBRA F6");
  EXPECT_TRUE(again.Shows("ZEBRA")) << ScreenDump(again.screen());
  EXPECT_FALSE(again.Shows("CAN'T FIND IN INDEX"));
  EXPECT_EQ(again.Text(1, 68, 11), "        17 ") << ScreenDump(again.screen());
}

}  // namespace
