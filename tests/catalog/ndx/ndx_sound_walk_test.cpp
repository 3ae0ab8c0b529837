// The one-pass walk of a check: on a sound tree, whatever way it was
// written, it gives exactly the keys of a walk by steps and reads every
// block of the file once, in a few large reads.
#include <functional>
#include <random>

#include "ndx_test_support.h"
#include "support/fault_files.h"

namespace {

using ndx_test::Entries;
using ndx_test::Key;

void BuildSorted(const std::string& path, std::size_t count) {
  ndx::BulkBuilder builder;
  ASSERT_EQ(builder.Start(path, ndx::IndexDefinition{40, false, "DESCRIPTION"}, count), ndx::kDone);
  for (std::size_t i = 0; i < count; ++i) {
    // Runs of equal keys, as household texts repeat.
    ASSERT_EQ(builder.Add(Key("ITEM " + std::to_string(100000 + i / 3)), static_cast<std::uint32_t>(i + 1)),
              ndx::kDone);
  }
  ASSERT_EQ(builder.Finish(), ndx::kDone);
}

// Keys added and deleted one by one in random order, as KARDO's saves and
// deletes leave them: split blocks lie at the end of the file, in no order,
// and the blocks of deleted leaves are left unused.
void AddAndDelete(const std::string& path, int adds, int deletes) {
  ASSERT_EQ(ndx::CreateIndex(path, ndx::IndexDefinition{40, false, "DESCRIPTION"}), ndx::kDone);
  ndx::Kit kit;
  ndx::Handle h = 0;
  ASSERT_EQ(kit.Open(path, 40, h), ndx::kDone);
  std::mt19937 random(11);
  std::vector<std::pair<std::string, std::uint32_t>> added;
  for (int i = 0; i < adds; ++i) {
    added.emplace_back(Key("KEY " + std::to_string(random() % 400)), static_cast<std::uint32_t>(i + 1));
    ASSERT_EQ(kit.AddKey(h, added.back().first, added.back().second), ndx::kDone);
  }
  std::shuffle(added.begin(), added.end(), random);
  for (int i = 0; i < deletes; ++i) ASSERT_EQ(kit.DeleteKey(h, added[i].first, added[i].second), ndx::kDone);
  kit.Close(h);
}

struct TreeCase {
  const char* name;
  std::function<void(const std::string&)> write;
  std::uint64_t keys;
};

TEST(NdxSoundWalk, GivesTheKeysOfAWalkByStepsReadingEachBlockOnceInLargeReads) {
  const TreeCase cases[] = {
      {"empty", [](const std::string& p) { ndx::CreateIndex(p, ndx::IndexDefinition{40, false, "DESCRIPTION"}); }, 0},
      {"one leaf", [](const std::string& p) { BuildSorted(p, 7); }, 7},
      {"bulk built, more blocks than one read takes", [](const std::string& p) { BuildSorted(p, 25000); }, 25000},
      {"added and deleted one by one", [](const std::string& p) { AddAndDelete(p, 1200, 700); }, 500},
  };
  for (const TreeCase& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    const std::string path = (dir / "TREE.NDX").string();
    c.write(path);

    ndx::Kit kit;
    ndx::Handle h = 0;
    ASSERT_EQ(kit.Open(path, 40, h), ndx::kDone);
    const Entries stepped = ndx_test::WalkAll(kit, h);
    ASSERT_EQ(stepped.size(), c.keys);
    kit.Close(h);

    testing_support::FaultFileSystem files(console::FileNaming{});
    std::unique_ptr<ndx::NdxFile> file;
    ASSERT_EQ(ndx::NdxFile::Open(path, ndx::OpenOptions{40, 4096, &files}, file), ndx::kDone);
    const std::uint64_t blocks = file->header().block_count();
    files.ResetReads();
    Entries walked;
    ASSERT_EQ(ndx::WalkSoundTree(*file,
                                 [&walked](const std::uint8_t* key, std::uint32_t record) {
                                   walked.emplace_back(std::string(reinterpret_cast<const char*>(key), 40), record);
                                 }),
              ndx::kDone);
    EXPECT_EQ(walked, stepped);
    EXPECT_EQ(files.ReadsOf(path).bytes, blocks * 512) << "every block once";
    EXPECT_EQ(files.ReadsOf(path).calls, (blocks + 2047) / 2048) << "in reads of 1 MiB";
  }
}

}  // namespace
