// Helpers for the tests of the NDX component: keys, walks, a model of the
// key order, and Perl's XBase reader as an independent reader of our files.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalog/ndx/ndx_builder.h"
#include "catalog/ndx/ndx_check.h"
#include "catalog/ndx/ndx_kit.h"
#include "support/temp_dir.h"

namespace ndx_test {

using Entries = std::vector<std::pair<std::string, std::uint32_t>>;

// A text padded with blanks to the key length, as keys are stored.
inline std::string Key(std::string text, std::size_t length = 40) {
  text.resize(length, ' ');
  return text;
}

inline std::string NewIndex(const testing_support::TempDir& dir, const std::string& name, bool unique = false,
                            int key_length = 40) {
  std::string path = (dir / name).string();
  EXPECT_EQ(ndx::CreateIndex(path, ndx::IndexDefinition{key_length, unique, "DESCRIPTION"}), ndx::kDone);
  return path;
}

// Every key of the handle's index through the kit's steps: from `start`
// (first or last key) in the direction of `step`.
inline Entries Walk(ndx::Kit& kit, ndx::Handle handle, int start, int step) {
  Entries out;
  std::string key;
  std::uint32_t record = 0;
  for (ndx::Result r = kit.Step(handle, key, record, start); r == ndx::kDone; r = kit.Step(handle, key, record, step)) {
    out.emplace_back(key, static_cast<std::uint32_t>(record));
  }
  return out;
}

inline Entries WalkAll(ndx::Kit& kit, ndx::Handle handle) {
  return Walk(kit, handle, ndx::kStepFirst, ndx::kStepNext);
}

// Every key read backwards from the last one, listed first to last.
inline Entries WalkBackwards(ndx::Kit& kit, ndx::Handle handle) {
  Entries out = Walk(kit, handle, ndx::kStepLast, ndx::kStepPrevious);
  std::reverse(out.begin(), out.end());
  return out;
}

// The order the index must hold: by key, equal keys in the order added.
class Model {
 public:
  void Add(const std::string& key, std::uint32_t record) {
    auto at = std::upper_bound(entries_.begin(), entries_.end(), key,
                               [](const std::string& k, const auto& e) { return k < e.first; });
    entries_.insert(at, {key, record});
  }
  bool Remove(const std::string& key, std::uint32_t record) {
    auto at = std::find(entries_.begin(), entries_.end(), std::make_pair(key, record));
    if (at == entries_.end()) return false;
    entries_.erase(at);
    return true;
  }
  const Entries& entries() const { return entries_; }

 private:
  Entries entries_;
};

inline bool HavePerlReader() { return std::system("command -v index_dump >/dev/null 2>&1") == 0; }

// Ends a test whose own checks have run as skipped when Perl's reader, its
// cross-check, is missing: it has not been checked in full.
#define SKIP_UNLESS_CROSS_CHECKED_BY_PERL()                        \
  if (!ndx_test::HavePerlReader())                                 \
  GTEST_SKIP() << "index_dump (libdbd-xbase-perl) is not installed: " \
                  "the files were not read back by Perl's XBase"

// What Perl's XBase reader lists for an index file: each key, a blank and
// its record number per line. nullopt when the reader failed.
inline std::optional<Entries> PerlDump(const std::string& path) {
  std::string command = "index_dump --tag=x '" + path + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string text;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
  if (pclose(pipe) != 0) return std::nullopt;
  Entries out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    std::size_t blank = line.rfind(' ');
    if (blank == std::string::npos) return std::nullopt;
    out.emplace_back(line.substr(0, blank), static_cast<std::uint32_t>(std::stoul(line.substr(blank + 1))));
  }
  return out;
}

// Opens `path` on its own and checks its whole tree: valid, every leaf
// holding keys, every interior key exact.
inline void ExpectSoundTree(const std::string& path, std::uint64_t keys) {
  std::unique_ptr<ndx::NdxFile> file;
  ASSERT_EQ(ndx::NdxFile::Open(path, {}, file), ndx::kDone);
  ndx::TreeReport report;
  ASSERT_EQ(ndx::CheckTree(*file, report), ndx::kDone) << report.problem;
  EXPECT_EQ(report.keys, keys);
  EXPECT_EQ(report.empty_leaves, 0u);
  EXPECT_EQ(report.inexact_separators, 0u);
}

}  // namespace ndx_test
