// Real peers: what we write must read back, key for key and in order, with
// Perl's XBase reader; the indexes libxbase64 wrote (the fixtures) must
// step, search and take changes with our kit.
#include <fstream>
#include <iterator>
#include <random>

#include "ndx_test_support.h"

namespace {

using ndx_test::Entries;
using ndx_test::Key;

// A macro, not a function, because GTEST_SKIP returns from the function it stands in: inside a
// helper it would end the helper and let the test run on.
#define REQUIRE_PERL_READER()                                                   \
  if (!ndx_test::HavePerlReader()) GTEST_SKIP() << "index_dump is not installed"

// Description-like texts with many repeats, so that equal keys span leaves.
std::string RandomText(std::mt19937& random) {
  // A second word comes in about two texts of three and a number in one of four, so about 1/3 *
  // 3/4 = a quarter of the texts are one of just ten words. The longest, such as "TABLE TABLE 19",
  // stay far below the 40 characters of a key.
  static const char* const kWords[] = {"LAMP", "TABLE", "CHAIR", "OAK", "RED", "DESK", "lamp", "SOFA", "TV", "RUG"};
  std::string text = kWords[random() % 10];
  if (random() % 3 != 0) text += std::string(" ") + kWords[random() % 10];
  if (random() % 4 == 0) text += " " + std::to_string(random() % 20);
  return text;
}

// The parameter seeds the generator, so a failure can be repeated by running the same seed.
class NdxPeers : public ::testing::TestWithParam<unsigned> {};

TEST_P(NdxPeers, PerlReadsBackEveryChange) {
  REQUIRE_PERL_READER();
  testing_support::TempDir dir;
  std::string path = ndx_test::NewIndex(dir, "RANDOM.NDX");
  ndx::Kit kit;
  ndx::Handle h = 0;
  ASSERT_EQ(kit.Open(path, 40, h), ndx::kDone);
  std::mt19937 random(GetParam());
  ndx_test::Model model;
  Entries present;
  std::uint32_t next_record = 1;
  for (int op = 0; op < 3000; ++op) {
    // Grow to about 1500 keys, then shrink again to a handful.
    bool grow = op < 2000 ? random() % 10 < 7 : random() % 10 < 1;
    // An empty index has nothing to delete, so it gets an add whatever was drawn; this also keeps
    // the modulo below from dividing by zero.
    if (grow || present.empty()) {
      std::string key = Key(RandomText(random));
      ASSERT_EQ(kit.AddKey(h, key, next_record), ndx::kDone);
      model.Add(key, next_record);
      // Record numbers are not reused, so a key and its number name exactly one entry even among
      // equal keys.
      present.emplace_back(key, next_record++);
    } else {
      std::size_t pick = random() % present.size();
      ASSERT_EQ(kit.DeleteKey(h, present[pick].first, present[pick].second), ndx::kDone);
      model.Remove(present[pick].first, present[pick].second);
      present.erase(present.begin() + static_cast<long>(pick));
    }
    if (op % 500 == 499) {
      SCOPED_TRACE("after operation " + std::to_string(op + 1));
      ASSERT_EQ(ndx_test::WalkAll(kit, h), model.entries());
      // The kit still has the file open and Sync has not been called, so Perl sees what the
      // changes themselves wrote.
      std::optional<Entries> perl = ndx_test::PerlDump(path);
      ASSERT_TRUE(perl.has_value());
      ASSERT_EQ(*perl, model.entries());
      ndx_test::ExpectSoundTree(path, model.entries().size());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, NdxPeers, ::testing::Values(1u, 2u, 3u));

// The main file's field that each fixture index is built over.
struct IndexField {
  const char* file;
  std::size_t offset;  // in the 200-byte record of KARDO.DAT
};
const IndexField kFixtureIndexes[] = {{"KARDOX01.NDX", 147}, {"KARDOX02.NDX", 0}, {"KARDOX03.NDX", 40}};

// The parameter is a fixture directory and the number of keys in each of its indexes. The tests
// work on a copy, so their changes don't reach the fixtures.
class NdxFixture : public ::testing::TestWithParam<std::pair<const char*, std::size_t>> {
 protected:
  void SetUp() override { dir_.CopyFrom(std::string(BB_FIXTURES_DIR) + "/" + GetParam().first); }
  std::string Field(std::uint32_t record, std::size_t offset) {
    if (data_.empty()) data_ = dir_.Read("KARDO.DAT");
    // Record numbers start at 1: for record 3 and offset 147 the field starts at byte 2 * 200 +
    // 147 = 547.
    return data_.substr((record - 1) * 200 + offset, 40);
  }
  testing_support::TempDir dir_;
  std::string data_;
};

TEST_P(NdxFixture, StepsEveryKeyInOrder) {
  ndx::Kit kit;
  for (const IndexField& index : kFixtureIndexes) {
    SCOPED_TRACE(index.file);
    ndx::Handle h = 0;
    ASSERT_EQ(kit.Open((dir_ / index.file).string(), 40, h), ndx::kDone);
    Entries forward = ndx_test::WalkAll(kit, h);
    ASSERT_EQ(forward.size(), GetParam().second);
    // Compares the keys alone, as equal keys need not have ascending record numbers.
    EXPECT_TRUE(std::is_sorted(forward.begin(), forward.end(),
                               [](const auto& a, const auto& b) { return a.first < b.first; }));
    for (const auto& [key, record] : forward) ASSERT_EQ(key, Field(record, index.offset)) << "entry " << record;
    EXPECT_EQ(ndx_test::WalkBackwards(kit, h), forward);
    if (ndx_test::HavePerlReader()) {
      // An optional without a value equals no list, so a dump that gives none fails the check too.
      EXPECT_EQ(ndx_test::PerlDump((dir_ / index.file).string()), forward);
    }
    kit.Close(h);
  }
  SKIP_UNLESS_CROSS_CHECKED_BY_PERL();
}

TEST_P(NdxFixture, PrefixLookupsFindTheFirstMatch) {
  ndx::Kit kit;
  ndx::Handle h = 0;
  ASSERT_EQ(kit.Open((dir_ / "KARDOX01").string(), 40, h), ndx::kDone);
  Entries all = ndx_test::WalkAll(kit, h);
  for (const char* text : {"LAMP", "LA", "L", "DESK", "lamp", "T", "B", "ZZZZ", "0"}) {
    SCOPED_TRACE(text);
    // The expected entry comes from a plain scan in index order; rfind with position 0 can match
    // just at the start of the key.
    auto first = std::find_if(all.begin(), all.end(), [&](const auto& e) { return e.first.rfind(text, 0) == 0; });
    std::string key = text;
    std::uint32_t record = 0;
    ndx::Result r = kit.Step(h, key, record, ndx::kStepFind);
    if (first == all.end()) {
      EXPECT_EQ(r, ndx::kKeyNotFound);
      continue;
    }
    ASSERT_EQ(r, ndx::kDone);
    EXPECT_EQ(key, first->first);
    EXPECT_EQ(record, first->second);
    // The next steps continue through the index from there.
    for (auto at = first + 1; at != all.end() && at != first + 4; ++at) {
      ASSERT_EQ(kit.Step(h, key, record, ndx::kStepNext), ndx::kDone);
      EXPECT_EQ(key, at->first);
      EXPECT_EQ(record, at->second);
    }
  }
}

TEST(NdxFixtureSmall, LampLookupAndNeighbours) {
  testing_support::TempDir dir;
  dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-small");
  ndx::Kit kit;
  ndx::Handle h = 0;
  ASSERT_EQ(kit.Open((dir / "KARDOX01.NDX").string(), 40, h), ndx::kDone);
  std::string key = "LAMP";
  std::uint32_t record = 0;
  ASSERT_EQ(kit.Step(h, key, record, ndx::kStepFind), ndx::kDone);
  EXPECT_EQ(key, Key("LAMP"));
  EXPECT_EQ(record, 3);
  ASSERT_EQ(kit.Step(h, key, record, ndx::kStepNext), ndx::kDone);
  EXPECT_EQ(key, Key("LAMP SHADE"));
  ASSERT_EQ(kit.Step(h, key, record, ndx::kStepNext), ndx::kDone);
  EXPECT_EQ(key, Key("LAN LAMP"));
  // From LAN LAMP the three steps back pass LAMP SHADE and LAMP.
  ASSERT_EQ(kit.Step(h, key, record, ndx::kStepPrevious), ndx::kDone);
  ASSERT_EQ(kit.Step(h, key, record, ndx::kStepPrevious), ndx::kDone);
  ASSERT_EQ(kit.Step(h, key, record, ndx::kStepPrevious), ndx::kDone);
  EXPECT_EQ(key, Key("FRIDGE"));  // across the leaf boundary
  ASSERT_EQ(kit.Step(h, key = "lamp", record, ndx::kStepFind), ndx::kDone);
  EXPECT_EQ(record, 16);
}

TEST_P(NdxFixture, UpdatesAreReadBackByPerl) {
  REQUIRE_PERL_READER();
  ndx::Kit kit;
  std::mt19937 random(11);
  for (const IndexField& index : kFixtureIndexes) {
    SCOPED_TRACE(index.file);
    std::string path = (dir_ / index.file).string();
    ndx::Handle h = 0;
    ASSERT_EQ(kit.Open(path, 40, h), ndx::kDone);
    // The model starts from the order the fixture has, so equal keys already there must keep it,
    // with added ones after them.
    ndx_test::Model model;
    Entries before = ndx_test::WalkAll(kit, h);
    for (const auto& [key, record] : before) model.Add(key, record);
    // Delete every third key, add new ones (some equal to keys already there).
    for (std::size_t i = 0; i < before.size(); i += 3) {
      ASSERT_EQ(kit.DeleteKey(h, before[i].first, before[i].second), ndx::kDone);
      model.Remove(before[i].first, before[i].second);
    }
    // With 16 keys, six are deleted (0, 3 and so on to 15) and eight added, which leaves 18; with
    // 2000 keys it is 667 deleted, 1000 added and 2333 left.
    for (std::uint32_t record = 5000; record < 5000 + before.size() / 2; ++record) {
      // The list still holds the deleted keys, so an add may bring one of them back.
      std::string key = random() % 2 ? before[random() % before.size()].first : Key(RandomText(random));
      ASSERT_EQ(kit.AddKey(h, key, record), ndx::kDone);
      model.Add(key, record);
    }
    EXPECT_EQ(ndx_test::WalkAll(kit, h), model.entries());
    EXPECT_EQ(ndx_test::PerlDump(path), model.entries());
    std::unique_ptr<ndx::NdxFile> file;
    ASSERT_EQ(ndx::NdxFile::Open(path, {}, file), ndx::kDone);
    ndx::TreeReport report;
    EXPECT_EQ(ndx::CheckTree(*file, report), ndx::kDone) << report.problem;
    // A leaf that loses its last key must leave the tree, also in a tree that our kit did not
    // build.
    EXPECT_EQ(report.empty_leaves, 0u);
    kit.Close(h);
  }
}

// Test names may hold just letters, digits and underscores, so the directory names with their
// hyphens are turned into Small and Large.
INSTANTIATE_TEST_SUITE_P(Catalogs, NdxFixture,
                         ::testing::Values(std::make_pair("catalog-small", std::size_t{16}),
                                           std::make_pair("catalog-2000", std::size_t{2000})),
                         [](const auto& info) { return std::string(info.param.first) == "catalog-small" ? "Small" : "Large"; });

}  // namespace
