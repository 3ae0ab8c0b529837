// The keys of an index sorted in bounded memory: runs written to scratch
// and merged give exactly the order a sort in memory gives, equal keys by
// entry number, whatever the number of runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "support/temp_dir.h"
#include "catalog/maintenance/key_sort.h"

namespace {

using testing_support::TempDir;
using catalog::KeyEntry;
using catalog::KeyList;
using catalog::KeySort;

// Keys from a few texts, so that many are equal and only the entry number
// tells them apart; entry numbers in random order.
KeyList RandomKeys(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  KeyList keys(count);
  std::vector<std::uint32_t> records(count);
  for (std::size_t i = 0; i < count; ++i) records[i] = static_cast<std::uint32_t>(i + 1);
  std::shuffle(records.begin(), records.end(), random);
  for (std::size_t i = 0; i < count; ++i) {
    std::string text = "KEY " + std::to_string(random() % 50);
    text.resize(keys[i].key.size(), ' ');
    std::copy(text.begin(), text.end(), keys[i].key.begin());
    keys[i].record = records[i];
  }
  return keys;
}

KeyList SortedBy(KeySort& sort) {
  KeyList out;
  sort.ForEach([&](const KeyEntry& key) {
    out.push_back(key);
    return true;
  });
  return out;
}

TEST(KeySort, RunsMergedGiveTheOrderOfASortInMemory) {
  TempDir dir;
  // One run in memory, runs of 7 and 64 (the last one short), a run per key.
  for (const std::size_t run : {std::size_t{5000}, std::size_t{7}, std::size_t{64}, std::size_t{1}}) {
    const KeyList keys = RandomKeys(1000, static_cast<unsigned>(run));
    KeySort sort(dir.str(), keys.size(), run);
    for (const KeyEntry& key : keys) sort.Add(key);
    EXPECT_EQ(sort.size(), keys.size());
    KeyList expected = keys;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(SortedBy(sort), expected) << "runs of " << run;
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "the scratch file has no name";
}

TEST(KeySort, AWalkStopsWhereItsTakerSaysSoAndNoKeysIsNoWalk) {
  TempDir dir;
  KeySort sort(dir.str(), 100, 10);
  const KeyList keys = RandomKeys(100, 3);
  for (const KeyEntry& key : keys) sort.Add(key);
  std::size_t taken = 0;
  sort.ForEach([&](const KeyEntry&) { return ++taken < 25; });
  EXPECT_EQ(taken, 25u);
  KeySort none(dir.str(), 0, 10);
  EXPECT_TRUE(SortedBy(none).empty());
}

}  // namespace
