// A damaged index is never used silently and never written: the damage
// that opening can see cheaply is reported at the opening, the rest at the
// first operation whose path meets it, and the file is refused from then on.
#include <gtest/gtest.h>

#include "kardo/catalog_vocabulary.h"
#include "catalog/ndx/ndx_file.h"
#include "support/kardo_harness.h"

namespace {

using testing_support::KardoHarness;

TEST(DamagedIndex, AFileLongerOrShorterThanItsBlockCountIsReportedAtOpening) {
  for (int change : {+512, -512}) {
    SCOPED_TRACE(change);
    KardoHarness h;
    h.dir.CopyFrom(BB_FIXTURES_DIR "/catalog-small");
    std::string bytes = h.dir.Read("KARDOX02.NDX");
    bytes.resize(bytes.size() + static_cast<std::size_t>(change), '\0');
    h.dir.Write("KARDOX02.NDX", bytes);
    h.Run("");
    EXPECT_TRUE(h.Shows("CAN'T USE and/or FIND THE INDEXES")) << testing_support::ScreenDump(h.screen());
    EXPECT_EQ(h.dir.Read("KARDOX02.NDX"), bytes);
  }
}

TEST(DamagedIndex, KeysOutOfOrderOnTheWayOfASaveAreReportedAndTheFileIsNotWritten) {
  KardoHarness h;
  h.dir.CopyFrom(BB_FIXTURES_DIR "/catalog-small");
  // The first leaf of the description index with its first two keys swapped.
  std::uint32_t leaf = 0;
  {
    std::unique_ptr<ndx::NdxFile> file;
    ASSERT_EQ(ndx::NdxFile::Open((h.dir / "KARDOX01.NDX").string(), {}, file), ndx::kDone);
    ndx::Node root;
    ASSERT_EQ(file->ReadNode(file->header().root(), root), ndx::kDone);
    ASSERT_FALSE(root.is_leaf());
    leaf = root.child(0);
  }
  std::string bytes = h.dir.Read("KARDOX01.NDX");
  const std::size_t first_key = leaf * 512 + 4 + 8;
  const std::string one = bytes.substr(first_key, 40);
  bytes.replace(first_key, 40, bytes.substr(first_key + 48, 40));
  bytes.replace(first_key + 48, 40, one);
  h.dir.Write("KARDOX01.NDX", bytes);

  // The menu opens the file (its header, size and root are sound); a new
  // entry with the lowest description meets the damage.
  h.Run("1 AAA F5");
  EXPECT_TRUE(h.Shows("INDEXING ERROR CODE  133")) << testing_support::ScreenDump(h.screen());
  EXPECT_EQ(h.dir.Read("KARDOX01.NDX"), bytes) << "the damaged file was written to";
  // The key of the message leads to the full restart, which opens the
  // indexes again: the file found damaged stays refused.
  h.Run("1 AAA F5 x");
  EXPECT_TRUE(h.Shows("CAN'T USE and/or FIND THE INDEXES")) << testing_support::ScreenDump(h.screen());
  EXPECT_EQ(h.dir.Read("KARDOX01.NDX"), bytes) << "the damaged file was written to";
  EXPECT_EQ(h.dir.Read("KARDO.DAT").substr(16 * 200 + 147, 4), "AAA ") << "the entry itself is saved";
}

}  // namespace
