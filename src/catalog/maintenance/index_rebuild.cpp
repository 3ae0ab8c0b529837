#include "catalog/maintenance/index_rebuild.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "console/device_error.h"
#include "catalog/ndx/ndx_builder.h"
#include "catalog/ndx/ndx_file.h"
#include "catalog/ndx/ndx_journal.h"
#include "catalog/record_fields.h"
#include "catalog/maintenance/key_sort.h"

namespace catalog {
namespace {

constexpr std::uint64_t kProgressEvery = 4096;

// The temporary files of one rebuild: removed when the rebuild does not
// get as far as renaming them over the old files.
class TemporaryFiles {
 public:
  TemporaryFiles(console::FileSystem& files, std::array<std::string, 3> paths)
      : files_(files), paths_(std::move(paths)) {}
  ~TemporaryFiles() {
    for (const std::string& path : paths_) {
      if (path.empty()) continue;
      // Nothing may leave a destructor; a file left behind is emptied by
      // the next rebuild.
      try {
        files_.RemovePath(path);
      } catch (...) {
      }
    }
  }
  TemporaryFiles(const TemporaryFiles&) = delete;
  TemporaryFiles& operator=(const TemporaryFiles&) = delete;

  const std::string& path(std::size_t i) const { return paths_[i]; }
  // The file has become the index itself: nothing left to remove.
  void Renamed(std::size_t i) { paths_[i].clear(); }

 private:
  console::FileSystem& files_;
  std::array<std::string, 3> paths_;
};

// Writes one index bottom-up from its sorted keys. Returns the builder's
// result; on kIoError `device_code` tells the disk's failure when known.
ndx::Result WriteIndex(console::FileSystem& files, const std::string& path, const IndexTarget& target, KeySort& keys,
                       RebuildPhase phase, const RebuildProgress& progress, bool& stopped, int& device_code) {
  ndx::BulkBuilder builder(&files);
  const ndx::IndexDefinition definition{kIndexKeyLength, false, target.expression};
  const std::uint64_t total = keys.size();
  ndx::Result r = builder.Start(path, definition, total);
  std::uint64_t done = 0;
  keys.ForEach([&](const KeyEntry& entry) {
    if (r != ndx::kDone) return false;
    r = builder.Add(entry.text(), entry.record);
    if (++done % kProgressEvery == 0) {
      if (progress.step) progress.step(phase, done, total);
      stopped = progress.stop_requested && progress.stop_requested();
    }
    return !stopped;
  });
  if (stopped) return ndx::kDone;
  if (r == ndx::kDone) r = builder.Finish();
  if (r == ndx::kIoError) device_code = builder.device_code();
  if (r == ndx::kDone && progress.step) progress.step(phase, total, total);
  return r;
}

// Opening the old file repairs it from its journal and drops the journal;
// one that is no index keeps a journal, which is dropped here.
void RepairOldIndex(console::FileSystem& files, const std::string& path) {
  std::unique_ptr<ndx::NdxFile> old;
  ndx::OpenOptions options;
  options.files = &files;
  options.cache_blocks = 0;
  ndx::NdxFile::Open(path, options, old);
  old.reset();
  files.RemovePath(ndx::JournalPathOf(path));
}

// Where each index is written first, and where it belongs.
struct IndexPaths {
  std::array<std::string, 3> temporary;
  std::array<std::string, 3> in_place;
};

IndexPaths PathsOf(console::FileSystem& files, const std::array<IndexTarget, 3>& targets) {
  IndexPaths paths;
  for (std::size_t i = 0; i < 3; ++i) {
    paths.temporary[i] = files.PathOf(targets[i].temp_name);
    paths.in_place[i] = files.PathOf(targets[i].file_name);
  }
  return paths;
}

// Whether anything stands at `path`, a link too (even one to nothing):
// such a name is removed, never followed.
bool IsThere(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// What a stopped rebuild left under the temporary names goes first, so
// that the new files are made afresh (and a link left there is never
// written through).
void RemoveLeftBehind(console::FileSystem& files, const std::array<std::string, 3>& temporary) {
  for (const std::string& path : temporary) {
    if (IsThere(path)) files.RemovePath(path);
  }
}

// Creating the temporary files through the file system first turns a
// directory that cannot be written into its plain failure code.
void CreateTemporaryFiles(console::FileSystem& files, const std::array<IndexTarget, 3>& targets) {
  for (const IndexTarget& target : targets) files.CreateText(target.temp_name)->Close();
}

Progress ReadingProgress(const RebuildProgress& progress) {
  return {[&progress](std::uint64_t done, std::uint64_t total) {
            if (progress.step) progress.step(RebuildPhase::kReading, done, total);
          },
          progress.stop_requested};
}

using IndexKeys = std::array<std::unique_ptr<KeySort>, 3>;

// Sorts and writes each index at its path. False, with the outcome in
// `result`, when the user stopped it or an index failed.
bool WriteIndexes(console::FileSystem& files, const std::array<std::string, 3>& paths,
                  const std::array<IndexTarget, 3>& targets, IndexKeys& keys, const RebuildProgress& progress,
                  RebuildResult& result) {
  constexpr RebuildPhase kWriting[3] = {RebuildPhase::kWriting1, RebuildPhase::kWriting2, RebuildPhase::kWriting3};
  for (std::size_t i = 0; i < 3; ++i) {
    if (progress.step) progress.step(kWriting[i], 0, keys[i]->size());
    bool stopped = false;
    const ndx::Result r =
        WriteIndex(files, paths[i], targets[i], *keys[i], kWriting[i], progress, stopped, result.device_code);
    if (stopped) {
      result.outcome = RebuildResult::Outcome::kStopped;
      return false;
    }
    if (r != ndx::kDone) {
      result.outcome = RebuildResult::Outcome::kIndexFailure;
      result.failed_index = static_cast<int>(i) + 1;
      result.code = r;
      return false;
    }
    result.keys[i] = keys[i]->size();
    keys[i].reset();  // the memory goes back before the next index is sorted
  }
  return true;
}

// A journal beside an old file belongs to that file: it is dealt with
// before the new file takes the old one's place, so that it is never
// applied to the new one. (The catalog is locked: no change of the old
// file is running.)
void ReplaceOldIndexes(console::FileSystem& files, TemporaryFiles& temporary,
                       const std::array<std::string, 3>& in_place) {
  for (std::size_t i = 0; i < 3; ++i) {
    RepairOldIndex(files, in_place[i]);
    files.RenamePath(temporary.path(i), in_place[i]);
    temporary.Renamed(i);
  }
  files.SyncDirectoryOf(in_place[0]);
}

}  // namespace

RebuildResult WriteIndexFiles(console::FileSystem& files, const catalog::CatalogNames& names, std::uint32_t count,
                              const std::array<std::string, 3>& paths, const RebuildProgress& progress) {
  const auto targets = IndexTargetsOf(names.data_file_name);
  // However many entries there are, the keys are sorted in bounded memory,
  // runs of them on scratch beside the catalog.
  const std::string directory = std::filesystem::path(files.PathOf(names.data_file_name)).parent_path().string();
  IndexKeys keys;
  for (auto& index : keys) index = std::make_unique<KeySort>(directory, count);
  RebuildResult result;
  if (!ForEachCatalogKey(
          files, names, count, [&](std::size_t index, const KeyEntry& key) { keys[index]->Add(key); },
          ReadingProgress(progress))) {
    result.outcome = RebuildResult::Outcome::kStopped;
    return result;
  }
  WriteIndexes(files, paths, targets, keys, progress, result);
  return result;
}

RebuildResult RebuildIndexes(console::FileSystem& files, const catalog::CatalogNames& names, std::uint32_t count,
                             const RebuildProgress& progress) {
  const auto targets = IndexTargetsOf(names.data_file_name);
  const IndexPaths paths = PathsOf(files, targets);
  TemporaryFiles temporary(files, paths.temporary);
  RemoveLeftBehind(files, paths.temporary);
  CreateTemporaryFiles(files, targets);
  const RebuildResult result = WriteIndexFiles(files, names, count, paths.temporary, progress);
  if (result.outcome == RebuildResult::Outcome::kBuilt) ReplaceOldIndexes(files, temporary, paths.in_place);
  return result;
}

std::vector<std::string> LeftBehindIndexFiles(console::FileSystem& files, const catalog::CatalogNames& names) {
  std::vector<std::string> left;
  for (const IndexTarget& target : IndexTargetsOf(names.data_file_name)) {
    if (IsThere(files.PathOf(target.temp_name))) left.push_back(catalog::TrimRight(target.temp_name));
  }
  return left;
}

}  // namespace catalog
