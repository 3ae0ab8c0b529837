// The bulk builder: whole files from sorted entries, readable by the kit and
// by Perl's reader, and open to changes afterwards.
#include <random>

#include "ndx_test_support.h"

namespace {

using ndx_test::Entries;
using ndx_test::Key;

// `count` sorted entries; every key appears three times, with falling entry numbers.
Entries SortedEntries(std::uint64_t count) {
  // Record numbers fall from count to 1, so none is 0, which the builder refuses. With count 4 the
  // entries are BUILT 000000 with 4, 3 and 2, then BUILT 000001 with 1: sorted by key, though not
  // by number within a key.
  Entries out;
  for (std::uint64_t i = 0; i < count; ++i) {
    char text[32];
    std::snprintf(text, sizeof text, "BUILT %06llu", static_cast<unsigned long long>(i / 3));
    out.emplace_back(Key(text), static_cast<std::uint32_t>(count - i));
  }
  return out;
}

// Start is told the number of entries before the first Add. The first result other than kDone ends
// the build and is returned, and Finish is then not called.
ndx::Result Build(const std::string& path, const Entries& entries, bool unique = false) {
  ndx::BulkBuilder builder;
  ndx::Result r = builder.Start(path, ndx::IndexDefinition{40, unique, "DESCRIPTION"}, entries.size());
  for (const auto& [key, record] : entries) {
    if (r != ndx::kDone) return r;
    r = builder.Add(key, record);
  }
  return r == ndx::kDone ? builder.Finish() : r;
}

struct BuildCase {
  std::uint64_t count;
  int depth;
  std::uint64_t leaves;
};

TEST(NdxBuilder, BuildsBalancedFullTrees) {
  // The counts sit on both sides of each growth step. A leaf holds 10 keys, an interior node 11
  // pointers, and separators are copies of keys that stay in the leaves. So 110 entries fill 11
  // leaves under one root, 111 need a third level, 1210 fill 11 x 11 leaves and 1211 need a fourth
  // level. No entries still give one leaf, the root.
  const BuildCase cases[] = {
      {0, 1, 1},       {1, 1, 1},        {10, 1, 1},        {11, 2, 2},       {20, 2, 2},
      {21, 2, 3},      {110, 2, 11},     {111, 3, 12},      {1210, 3, 121},   {1211, 4, 122},
  };
  for (const BuildCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " entries");
    testing_support::TempDir dir;
    std::string path = (dir / "BUILT.NDX").string();
    Entries entries = SortedEntries(c.count);
    ASSERT_EQ(Build(path, entries), ndx::kDone);
    std::unique_ptr<ndx::NdxFile> file;
    ASSERT_EQ(ndx::NdxFile::Open(path, {}, file), ndx::kDone);
    ndx::TreeReport report;
    ASSERT_EQ(ndx::CheckTree(*file, report), ndx::kDone) << report.problem;
    EXPECT_EQ(report.keys, c.count);
    EXPECT_EQ(report.depth, c.depth);
    EXPECT_EQ(report.leaves, c.leaves);
    EXPECT_EQ(report.unused_blocks, 0u);
    EXPECT_EQ(report.inexact_separators, 0u);
    EXPECT_EQ(report.empty_leaves, 0u);
    ndx::Kit kit;
    ndx::Handle h = 0;
    ASSERT_EQ(kit.Open(path, 40, h), ndx::kDone);
    // The lists are compared position by position, so equal keys must come back in the order they
    // were added, with falling record numbers.
    EXPECT_EQ(ndx_test::WalkAll(kit, h), entries);
    if (ndx_test::HavePerlReader()) {
      EXPECT_EQ(ndx_test::PerlDump(path), entries);
    }
  }
  SKIP_UNLESS_CROSS_CHECKED_BY_PERL();
}

TEST(NdxBuilder, LeavesShareOutTheRemainder) {
  testing_support::TempDir dir;
  std::string path = (dir / "BUILT.NDX").string();
  ASSERT_EQ(Build(path, SortedEntries(21)), ndx::kDone);
  std::unique_ptr<ndx::NdxFile> file;
  ASSERT_EQ(ndx::NdxFile::Open(path, {}, file), ndx::kDone);
  ndx::Node root;
  ASSERT_EQ(file->ReadNode(file->header().root(), root), ndx::kDone);
  ASSERT_EQ(root.count(), 2);
  // A node with 2 keys has 3 children; child(2) is the pointer after the last key.
  for (int c = 0; c <= 2; ++c) {
    ndx::Node leaf;
    ASSERT_EQ(file->ReadNode(root.child(c), leaf), ndx::kDone);
    EXPECT_EQ(leaf.count(), 7);  // 7 + 7 + 7, not 10 + 10 + 1
  }
}

TEST(NdxBuilder, BuiltFileTakesChanges) {
  testing_support::TempDir dir;
  std::string path = (dir / "BUILT.NDX").string();
  Entries entries = SortedEntries(3000);
  ASSERT_EQ(Build(path, entries), ndx::kDone);
  ndx::Kit kit;
  ndx::Handle h = 0;
  ASSERT_EQ(kit.Open(path, 40, h), ndx::kDone);
  ndx_test::Model model;
  for (const auto& [key, record] : entries) model.Add(key, record);
  std::mt19937 random(5);
  for (std::uint32_t i = 0; i < 1500; ++i) {
    const auto& victim = entries[random() % entries.size()];
    // The same victim can be drawn twice. The kit is asked to delete only what the model still
    // holds, since a pair already gone would not give kDone.
    if (model.Remove(victim.first, victim.second)) {
      ASSERT_EQ(kit.DeleteKey(h, victim.first, victim.second), ndx::kDone);
    }
    std::string key = entries[random() % entries.size()].first;
    // The keys come from the built ones, so new entries land among existing keys all over the
    // tree. Numbers from 10000 up cannot meet the built 1 to 3000, so no pair of key and number
    // occurs twice.
    ASSERT_EQ(kit.AddKey(h, key, 10000 + i), ndx::kDone);
    model.Add(key, 10000 + i);
  }
  EXPECT_EQ(ndx_test::WalkAll(kit, h), model.entries());
  ndx_test::ExpectSoundTree(path, model.entries().size());
  if (ndx_test::HavePerlReader()) {
      EXPECT_EQ(ndx_test::PerlDump(path), model.entries());
    }
  SKIP_UNLESS_CROSS_CHECKED_BY_PERL();
}

TEST(NdxBuilder, RefusesWhatItCannotBuild) {
  testing_support::TempDir dir;
  std::string path = (dir / "BAD.NDX").string();
  Entries sorted = SortedEntries(30);
  Entries unsorted = sorted;
  // Entry 4 now has BUILT 000006 and entry 5 still has BUILT 000001, so it is the Add of entry 5
  // that is refused.
  std::swap(unsorted[4], unsorted[20]);
  EXPECT_EQ(Build(path, unsorted), ndx::kNotSorted);
  EXPECT_EQ(Build(path, sorted, true), ndx::kKeyExists);  // equal keys in a unique index

  ndx::BulkBuilder fewer;
  ASSERT_EQ(fewer.Start(path, ndx::IndexDefinition{40, false, "X"}, 2), ndx::kDone);
  ASSERT_EQ(fewer.Add(Key("A"), 1), ndx::kDone);
  // Two entries were announced and one came, which shows only at Finish; one too many, as below,
  // is refused by Add itself.
  EXPECT_EQ(fewer.Finish(), ndx::kNotSorted);

  ndx::BulkBuilder more;
  ASSERT_EQ(more.Start(path, ndx::IndexDefinition{40, false, "X"}, 1), ndx::kDone);
  ASSERT_EQ(more.Add(Key("A"), 1), ndx::kDone);
  EXPECT_EQ(more.Add(Key("B"), 2), ndx::kNotSorted);

  ndx::BulkBuilder wrong;
  ASSERT_EQ(wrong.Start(path, ndx::IndexDefinition{40, false, "X"}, 1), ndx::kDone);
  EXPECT_EQ(wrong.Add("SHORT", 1), ndx::kBadKeyLength);
  EXPECT_EQ(wrong.Add(Key("A"), 0), ndx::kBadArgument);

  EXPECT_EQ(ndx::CreateIndex(path, ndx::IndexDefinition{0, false, "X"}), ndx::kBadArgument);
  EXPECT_EQ(ndx::CreateIndex(path, ndx::IndexDefinition{101, false, "X"}), ndx::kBadArgument);
  EXPECT_EQ(ndx::CreateIndex(path, ndx::IndexDefinition{40, false, std::string(101, 'X')}), ndx::kBadArgument);
  EXPECT_EQ(ndx::CreateIndex((dir / "NO" / "SUCH" / "DIR.NDX").string(), ndx::IndexDefinition{}), ndx::kIoError);
}

TEST(NdxBuilder, OtherKeyLengthsKeepTheirLayout) {
  for (int length : {1, 8, 13, 37, 100}) {
    SCOPED_TRACE("key length " + std::to_string(length));
    testing_support::TempDir dir;
    std::string path = (dir / "OTHER.NDX").string();
    ndx::BulkBuilder builder;
    ASSERT_EQ(builder.Start(path, ndx::IndexDefinition{length, false, "KEY"}, 200), ndx::kDone);
    Entries entries;
    for (int i = 0; i < 200; ++i) {
      std::string key(static_cast<std::size_t>(length), ' ');
      // Letter and digit tell the 200 keys apart: i = 27 gives B1. With length 1 there is only the
      // letter, so the 26 keys repeat 7 or 8 times each.
      key[0] = static_cast<char>('A' + i % 26);
      if (length > 1) key[1] = static_cast<char>('0' + i / 26);
      entries.emplace_back(key, static_cast<std::uint32_t>(i + 1));
    }
    // The loop goes from A to Z before the digit changes, so the keys are not yet in the order Add
    // demands.
    std::sort(entries.begin(), entries.end());
    for (const auto& [key, record] : entries) ASSERT_EQ(builder.Add(key, record), ndx::kDone);
    ASSERT_EQ(builder.Finish(), ndx::kDone);
    ndx::Kit kit;
    ndx::Handle h = 0;
    ASSERT_EQ(kit.Open(path, length, h), ndx::kDone);
    // The tilde sorts after blanks, digits and capital letters, so this key belongs at the very
    // end and the expected list stays sorted with a plain append.
    ASSERT_EQ(kit.AddKey(h, std::string(static_cast<std::size_t>(length), '~'), 999), ndx::kDone);
    entries.emplace_back(std::string(static_cast<std::size_t>(length), '~'), 999);
    EXPECT_EQ(ndx_test::WalkAll(kit, h), entries);
    if (ndx_test::HavePerlReader()) {
      EXPECT_EQ(ndx_test::PerlDump(path), entries);
    }
  }
  SKIP_UNLESS_CROSS_CHECKED_BY_PERL();
}

}  // namespace
