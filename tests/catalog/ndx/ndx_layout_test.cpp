// The bytes we write, checked against the dBASE III layout and against the
// header of the index files written by another implementation.
#include <fstream>
#include <iterator>

#include "console/concat.h"
#include "ndx_test_support.h"

namespace {

using ndx_test::Key;

std::uint32_t U32(const std::string& bytes, std::size_t at) {
  return ndx::ReadU32(reinterpret_cast<const std::uint8_t*>(bytes.data() + at));
}
std::uint16_t U16(const std::string& bytes, std::size_t at) {
  return ndx::ReadU16(reinterpret_cast<const std::uint8_t*>(bytes.data() + at));
}

TEST(NdxLayout, NewFileHeaderAndEmptyRoot) {
  testing_support::TempDir dir;
  ASSERT_EQ(ndx::CreateIndex((dir / "NEW.NDX").string(), ndx::IndexDefinition{40, true, "DESCRIPTION"}), ndx::kDone);
  std::string bytes = dir.Read("NEW.NDX");
  ASSERT_EQ(bytes.size(), 1024u);  // the header and one empty leaf
  EXPECT_EQ(U32(bytes, 0), 1u);    // root block
  EXPECT_EQ(U32(bytes, 4), 2u);    // blocks in the file
  EXPECT_EQ(U32(bytes, 8), 0u);
  EXPECT_EQ(U16(bytes, 12), 40);  // key length
  EXPECT_EQ(U16(bytes, 14), 10);  // keys per block: (512 - 8) / 48
  EXPECT_EQ(U16(bytes, 16), 0);   // character keys
  EXPECT_EQ(U16(bytes, 18), 48);  // key record size: 40 + 8
  EXPECT_EQ(bytes[23], 1);        // unique
  EXPECT_EQ(std::string(bytes.data() + 24), "DESCRIPTION");
  EXPECT_EQ(bytes.substr(512), std::string(512, '\0'));
}

TEST(NdxLayout, HeaderFieldsMatchTheFixturesWriter) {
  testing_support::TempDir dir;
  ASSERT_EQ(ndx::CreateIndex((dir / "NEW.NDX").string(), ndx::IndexDefinition{40, false, "KEY"}), ndx::kDone);
  std::string ours = dir.Read("NEW.NDX");
  for (const char* fixture : {"catalog-small/KARDOX01.NDX", "catalog-2000/KARDOX03.NDX"}) {
    std::ifstream in(std::string(BB_FIXTURES_DIR) + "/" + fixture, std::ios::binary);
    std::string theirs((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GE(theirs.size(), 512u) << fixture;
    // Key length, keys per block, key type, key record size, flags and the
    // key expression: every byte from offset 12 of the header block.
    EXPECT_EQ(ours.substr(12, 500), theirs.substr(12, 500)) << fixture;
  }
}

TEST(NdxLayout, LeafAndInteriorBlocksAfterASplit) {
  testing_support::TempDir dir;
  std::string path = ndx_test::NewIndex(dir, "SPLIT.NDX");
  ndx::Kit kit;
  ndx::Handle h = 0;
  ASSERT_EQ(kit.Open(path, 40, h), ndx::kDone);
  for (int i = 0; i < 11; ++i) ASSERT_EQ(kit.AddKey(h, Key(console::Concat({"K", std::to_string(10 + i)})), 100 + i), ndx::kDone);
  std::string bytes = dir.Read("SPLIT.NDX");
  ASSERT_EQ(bytes.size(), 4u * 512);
  EXPECT_EQ(U32(bytes, 0), 3u);  // the new root went into block 3
  EXPECT_EQ(U32(bytes, 4), 4u);

  // Block 1, the left leaf: ten entries of child 0, record number, key.
  std::size_t leaf = 512;
  EXPECT_EQ(U32(bytes, leaf), 10u);
  for (int i = 0; i < 10; ++i) {
    std::size_t entry = leaf + 4 + 48 * static_cast<std::size_t>(i);
    EXPECT_EQ(U32(bytes, entry), 0u);
    EXPECT_EQ(U32(bytes, entry + 4), 100u + static_cast<std::uint32_t>(i));
    EXPECT_EQ(bytes.substr(entry + 8, 40), Key(console::Concat({"K", std::to_string(10 + i)})));
  }
  EXPECT_EQ(bytes.substr(leaf + 4 + 480, 28), std::string(28, '\0'));

  // Block 2, the right leaf, holds the eleventh key.
  EXPECT_EQ(U32(bytes, 1024), 1u);
  EXPECT_EQ(U32(bytes, 1024 + 8), 110u);
  EXPECT_EQ(bytes.substr(1024 + 12, 40), Key("K20"));

  // Block 3, the root: one key, the highest of the left leaf, with record
  // number 0, then the right-most pointer in an entry of its own.
  std::size_t root = 1536;
  EXPECT_EQ(U32(bytes, root), 1u);
  EXPECT_EQ(U32(bytes, root + 4), 1u);
  EXPECT_EQ(U32(bytes, root + 8), 0u);
  EXPECT_EQ(bytes.substr(root + 12, 40), Key("K19"));
  EXPECT_EQ(U32(bytes, root + 52), 2u);
  EXPECT_EQ(bytes.substr(root + 56, 512 - 56), std::string(512 - 56, '\0'));
}

}  // namespace
