// Damaged files give result codes: never a crash, a hang or a write.
#include <functional>
#include <vector>

#include "ndx_test_support.h"

namespace {

using ndx_test::Key;

// Where the blocks of the undamaged three-level file lie.
struct Shape {
  std::uint32_t root;
  std::uint32_t first_interior;  // the root's first child
  std::uint32_t first_leaf;      // that node's first child
  // Counts the header, which is block 0, so this value is itself the first block number beyond the
  // file.
  std::uint32_t blocks;
};

void PutU16(std::string& bytes, std::size_t at, std::uint16_t v) {
  ndx::WriteU16(reinterpret_cast<std::uint8_t*>(bytes.data() + at), v);
}
void PutU32(std::string& bytes, std::size_t at, std::uint32_t v) {
  ndx::WriteU32(reinterpret_cast<std::uint8_t*>(bytes.data() + at), v);
}
// A node block starts with a 4-byte key count, followed by entries of 48 bytes: child pointer (4),
// record number (4) and key (40). Entry 1 of block 2 thus starts at 1024 + 4 + 48 = 1076, and its
// key at 1084.
std::size_t BlockAt(std::uint32_t block) { return static_cast<std::size_t>(block) * 512; }
// Byte offset of the child pointer of entry i in a block.
std::size_t ChildAt(std::uint32_t block, int i) { return BlockAt(block) + 4 + 48 * static_cast<std::size_t>(i); }

struct DamageCase {
  const char* name;
  // Changes a copy of the good file's bytes in place, so one case does not affect the next.
  std::function<void(std::string&, const Shape&)> damage;
  ndx::Result on_open;  // kDone: the damage lies deeper and the operations find it
};

class NdxDamage : public ::testing::Test {
 protected:
  // Ten keys to a leaf give 30 leaves, and at most 11 pointers to an interior node give 3 of those
  // under the root. The cases rely on this depth of 3: first_interior must be neither the root nor
  // a leaf.
  void SetUp() override {
    path_ = (dir_ / "GOOD.NDX").string();
    ndx::BulkBuilder builder;
    ASSERT_EQ(builder.Start(path_, ndx::IndexDefinition{40, false, "DESCRIPTION"}, 300), ndx::kDone);
    for (int i = 0; i < 300; ++i) {
      // The numbers all have four digits, so text order is number order. ITEM 1000 gets record 1
      // and ITEM 1299 record 300.
      ASSERT_EQ(builder.Add(Key("ITEM " + std::to_string(1000 + i)), static_cast<std::uint32_t>(i + 1)), ndx::kDone);
    }
    ASSERT_EQ(builder.Finish(), ndx::kDone);
    std::unique_ptr<ndx::NdxFile> file;
    ASSERT_EQ(ndx::NdxFile::Open(path_, {}, file), ndx::kDone);
    int depth = 0;
    ASSERT_EQ(file->Depth(depth), ndx::kDone);
    ASSERT_EQ(depth, 3);
    ndx::Node root;
    ndx::Node interior;
    ASSERT_EQ(file->ReadNode(file->header().root(), root), ndx::kDone);
    ASSERT_EQ(file->ReadNode(root.child(0), interior), ndx::kDone);
    shape_ = Shape{file->header().root(), root.child(0), interior.child(0), file->header().block_count()};
    good_ = dir_.Read("GOOD.NDX");
  }

  testing_support::TempDir dir_;
  std::string path_;
  Shape shape_{};
  std::string good_;
};

// Every way of damaging the three-level file, with what opening it gives.
std::vector<DamageCase> DamageCases() {
  return {
      {"empty file", [](std::string& b, const Shape&) { b.clear(); }, ndx::kNotAnIndex},
      {"shorter than a header", [](std::string& b, const Shape&) { b.resize(300); }, ndx::kNotAnIndex},
      {"truncated in its last block", [](std::string& b, const Shape&) { b.resize(b.size() - 100); }, ndx::kDamaged},
      {"truncated by whole blocks", [](std::string& b, const Shape&) { b.resize(b.size() - 2048); }, ndx::kDamaged},
      {"block count beyond the file", [](std::string& b, const Shape& s) { PutU32(b, 4, s.blocks + 1); },
       ndx::kDamaged},
      {"block count of 1", [](std::string& b, const Shape&) { PutU32(b, 4, 1); }, ndx::kDamaged},
      {"key length 37", [](std::string& b, const Shape&) { PutU16(b, 12, 37); }, ndx::kWrongKeyLength},
      {"key length 30 with record size 48", [](std::string& b, const Shape&) { PutU16(b, 12, 30); },
       ndx::kNotAnIndex},
      {"key length 0", [](std::string& b, const Shape&) { PutU16(b, 12, 0); }, ndx::kNotAnIndex},
      {"numeric keys", [](std::string& b, const Shape&) { PutU16(b, 16, 1); }, ndx::kWrongKeyType},
      {"keys per block 0", [](std::string& b, const Shape&) { PutU16(b, 14, 0); }, ndx::kNotAnIndex},
      {"keys per block 11", [](std::string& b, const Shape&) { PutU16(b, 14, 11); }, ndx::kNotAnIndex},
      {"key record size 40", [](std::string& b, const Shape&) { PutU16(b, 18, 40); }, ndx::kNotAnIndex},
      {"root 0", [](std::string& b, const Shape&) { PutU32(b, 0, 0); }, ndx::kDamaged},
      {"root beyond the file", [](std::string& b, const Shape& s) { PutU32(b, 0, s.blocks); }, ndx::kDamaged},
      {"root with 200 keys", [](std::string& b, const Shape& s) { PutU32(b, BlockAt(s.root), 200); },
       ndx::kDamaged},
      {"root with 11 keys", [](std::string& b, const Shape& s) { PutU32(b, BlockAt(s.root), 11); }, ndx::kDamaged},
      {"leaf with 11 keys", [](std::string& b, const Shape& s) { PutU32(b, BlockAt(s.first_leaf), 11); },
       ndx::kDone},
      {"leaf with 4 billion keys",
       [](std::string& b, const Shape& s) { PutU32(b, BlockAt(s.first_leaf), 0xFFFFFFFFu); }, ndx::kDone},
      {"child pointer beyond the file",
       [](std::string& b, const Shape& s) { PutU32(b, ChildAt(s.first_interior, 0), s.blocks + 5); }, ndx::kDone},
      {"child pointer to the header block",
       [](std::string& b, const Shape& s) { PutU32(b, ChildAt(s.first_interior, 0), 0); }, ndx::kDone},
      {"child pointer back to the root",
       [](std::string& b, const Shape& s) { PutU32(b, ChildAt(s.first_interior, 0), s.root); }, ndx::kDone},
      {"child pointer to its own block",
       [](std::string& b, const Shape& s) { PutU32(b, ChildAt(s.first_interior, 0), s.first_interior); },
       ndx::kDone},
      {"interior node without keys", [](std::string& b, const Shape& s) { PutU32(b, BlockAt(s.first_interior), 0); },
       ndx::kDone},
      {"leaf entry with a child pointer",
       [](std::string& b, const Shape& s) { PutU32(b, ChildAt(s.first_leaf, 0), s.first_interior); }, ndx::kDone},
      {"longer than its block count", [](std::string& b, const Shape&) { b.append(512, '\0'); }, ndx::kDamaged},
      {"keys out of order in a leaf",
       [](std::string& b, const Shape& s) { b.replace(ChildAt(s.first_leaf, 0) + 8, 40, Key("ZZZ")); }, ndx::kDone},
      {"a leaf's key below the interior key before it",
       [](std::string& b, const Shape& s) {
         b.replace(ChildAt(s.first_interior, 0) + 8, 40, Key("ITEM 0"));  // the separator over the first leaf
         b.replace(ChildAt(s.first_interior, 1) + 8, 40, Key("ITEM 0"));  // keys above: the second leaf's low bound
       },
       ndx::kDone},
  };
}

TEST_F(NdxDamage, EveryDamageGivesAResultCodeAndNothingIsWritten) {
  for (const DamageCase& c : DamageCases()) {
    SCOPED_TRACE(c.name);
    std::string bytes = good_;
    c.damage(bytes, shape_);
    dir_.Write("BAD.NDX", bytes);
    std::string path = (dir_ / "BAD.NDX").string();
    ndx::Kit kit;
    ndx::Handle h = 0;
    ASSERT_EQ(kit.Open(path, 40, h), c.on_open);
    if (c.on_open != ndx::kDone) {
      EXPECT_EQ(h, 0);
      continue;
    }
    // The damage lies under the lowest keys: walking, adding a low key and
    // deleting the first key all reach it.
    std::string key;
    std::uint32_t record = 0;
    ndx::Result walk = kit.Step(h, key, record, ndx::kStepFirst);
    for (int steps = 0; walk == ndx::kDone && steps < 1000; ++steps) walk = kit.Step(h, key, record, ndx::kStepNext);
    EXPECT_EQ(walk, ndx::kDamaged);
    EXPECT_EQ(kit.Step(h, key = "ITEM 1000", record, ndx::kStepFind), ndx::kDamaged);
    EXPECT_EQ(kit.AddKey(h, Key(""), 999), ndx::kDamaged);
    EXPECT_EQ(kit.DeleteKey(h, Key("ITEM 1000"), 1), ndx::kDamaged);
    EXPECT_EQ(dir_.Read("BAD.NDX"), bytes) << "the damaged file was written to";
    // Once met, the damage makes the whole file unusable, also what lies
    // outside it, and also when it is opened again in the same run.
    EXPECT_EQ(kit.Step(h, key = "ITEM 1299", record, ndx::kStepFind), ndx::kDamaged);
    EXPECT_EQ(kit.AddKey(h, Key("ITEM 2000"), 999), ndx::kDamaged);
    ndx::Handle again = 0;
    EXPECT_EQ(kit.Open(path, 40, again), ndx::kDamaged);
    EXPECT_EQ(dir_.Read("BAD.NDX"), bytes) << "the damaged file was written to";
    // A new run opens it (only the cheap checks run at opening) and uses
    // what lies outside the damage until it meets it.
    ndx::Kit fresh;
    ASSERT_EQ(fresh.Open(path, 40, again), ndx::kDone);
    EXPECT_EQ(fresh.Step(again, key = "ITEM 1299", record, ndx::kStepFind), ndx::kDone);
    EXPECT_EQ(record, 300);
  }
}

TEST_F(NdxDamage, AWalkThatGoesRoundEndsWithACode) {
  // Twenty interior blocks, each with all eleven pointers to the next one,
  // above one leaf: no path has a cycle, but a walk would pass the leaf
  // 11^20 times.
  const std::uint32_t levels = 20;
  std::string bytes = good_.substr(0, 512);
  PutU32(bytes, 0, 1);
  PutU32(bytes, 4, levels + 2);
  for (std::uint32_t block = 1; block <= levels; ++block) {
    std::string node(512, '\0');
    PutU32(node, 0, 10);
    for (int i = 0; i <= 10; ++i) {
      PutU32(node, 4 + 48 * static_cast<std::size_t>(i), block + 1);
      if (i < 10) node.replace(12 + 48 * static_cast<std::size_t>(i), 40, Key("SAME"));
    }
    bytes += node;
  }
  std::string leaf(512, '\0');
  PutU32(leaf, 0, 1);
  PutU32(leaf, 8, 1);
  leaf.replace(12, 40, Key("SAME"));
  bytes += leaf;
  dir_.Write("BAD.NDX", bytes);
  ndx::Kit kit;
  ndx::Handle h = 0;
  ASSERT_EQ(kit.Open((dir_ / "BAD.NDX").string(), 40, h), ndx::kDone);
  for (int mode : {ndx::kStepNext, ndx::kStepPrevious}) {
    std::string key;
    std::uint32_t record = 0;
    ndx::Result walk = kit.Step(h, key, record, mode == ndx::kStepNext ? ndx::kStepFirst : ndx::kStepLast);
    int steps = 0;
    while (walk == ndx::kDone && steps < 100000) {
      walk = kit.Step(h, key, record, mode);
      ++steps;
    }
    EXPECT_EQ(walk, ndx::kDamaged);
    EXPECT_LE(steps, static_cast<int>(levels) + 2);
  }
  std::unique_ptr<ndx::NdxFile> file;
  ASSERT_EQ(ndx::NdxFile::Open((dir_ / "BAD.NDX").string(), {}, file), ndx::kDone);
  ndx::TreeReport report;
  EXPECT_EQ(ndx::CheckTree(*file, report), ndx::kDamaged);
  std::uint64_t taken = 0;
  EXPECT_EQ(ndx::WalkSoundTree(*file, [&taken](const std::uint8_t*, std::uint32_t) { ++taken; }), ndx::kDamaged);
  EXPECT_LE(taken, 1u) << "the one-pass walk goes round too";
}

TEST_F(NdxDamage, DamageFoundByCheckTree) {
  std::string bytes = good_;
  // Swap two keys of the first leaf: readable, but out of order.
  std::string first = bytes.substr(BlockAt(shape_.first_leaf) + 12, 40);
  std::string second = bytes.substr(BlockAt(shape_.first_leaf) + 60, 40);
  // Key 0 starts at 12 and key 1 at 12 + 48 = 60, so the leaf now begins with ITEM 1001, ITEM
  // 1000. Counts and pointers are untouched, and opening succeeds.
  bytes.replace(BlockAt(shape_.first_leaf) + 12, 40, second);
  bytes.replace(BlockAt(shape_.first_leaf) + 60, 40, first);
  dir_.Write("BAD.NDX", bytes);
  std::unique_ptr<ndx::NdxFile> file;
  ASSERT_EQ(ndx::NdxFile::Open((dir_ / "BAD.NDX").string(), {}, file), ndx::kDone);
  ndx::TreeReport report;
  EXPECT_EQ(ndx::CheckTree(*file, report), ndx::kDamaged);
  EXPECT_NE(report.problem, "");
  EXPECT_EQ(ndx::CheckTree(*file, report), ndx::kDamaged);

  std::unique_ptr<ndx::NdxFile> good;
  ASSERT_EQ(ndx::NdxFile::Open(path_, {}, good), ndx::kDone);
  // The report still holds what the damaged file left in it, so the 300 keys expected below also
  // show that a check starts its count afresh.
  EXPECT_EQ(ndx::CheckTree(*good, report), ndx::kDone) << report.problem;
  EXPECT_EQ(report.keys, 300u);
}

// The one-pass walk of a check never takes a damaged tree for a sound one,
// and leaves the file usable for the readers that then say what is wrong.
TEST_F(NdxDamage, TheOnePassWalkTakesNoDamagedTreeForSound) {
  for (const DamageCase& c : DamageCases()) {
    if (c.on_open != ndx::kDone) continue;
    SCOPED_TRACE(c.name);
    std::string bytes = good_;
    c.damage(bytes, shape_);
    dir_.Write("BAD.NDX", bytes);
    std::unique_ptr<ndx::NdxFile> file;
    ASSERT_EQ(ndx::NdxFile::Open((dir_ / "BAD.NDX").string(), {}, file), ndx::kDone);
    EXPECT_NE(ndx::WalkSoundTree(*file, [](const std::uint8_t*, std::uint32_t) {}), ndx::kDone);
    EXPECT_FALSE(file->damaged());
    ndx::TreeReport report;
    EXPECT_EQ(ndx::CheckTree(*file, report), ndx::kDamaged);
  }
}

}  // namespace
