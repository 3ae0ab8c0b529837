#include "utility/index_rebuild.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "console/device_error.h"
#include "kardo/storage/index/ndx_builder.h"

namespace utility {
namespace {

constexpr std::uint64_t kProgressEvery = 4096;

// The temporary files of one rebuild: removed when the rebuild does not
// get as far as renaming them over the old files.
class TemporaryFiles {
 public:
  explicit TemporaryFiles(std::array<std::string, 3> paths) : paths_(std::move(paths)) {}
  ~TemporaryFiles() {
    for (const std::string& path : paths_) {
      if (!path.empty()) std::remove(path.c_str());
    }
  }
  TemporaryFiles(const TemporaryFiles&) = delete;
  TemporaryFiles& operator=(const TemporaryFiles&) = delete;

  const std::string& path(std::size_t i) const { return paths_[i]; }
  // The file has become the index itself: nothing left to remove.
  void Renamed(std::size_t i) { paths_[i].clear(); }

 private:
  std::array<std::string, 3> paths_;
};

[[noreturn]] void ThrowErrno() { throw console::DeviceError(console::ErrorCodeForErrno(errno)); }

// Makes the renames durable: the directory entries are on disk too.
void SyncDirectoryOf(const std::string& path) {
  std::string directory = std::filesystem::path(path).parent_path().string();
  if (directory.empty()) directory = ".";
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // the renames are done; only their durability is left to the system
  ::fsync(fd);
  ::close(fd);
}

// Writes one index bottom-up from its sorted keys. Returns the builder's
// result; on kIoError `device_code` tells the disk's failure when known.
ndx::Result WriteIndex(const std::string& path, const IndexTarget& target, const KeyList& keys, RebuildPhase phase,
                       const RebuildProgress& progress, bool& stopped, int& device_code) {
  ndx::BulkBuilder builder;
  const ndx::IndexSpec spec{kIndexKeyLength, false, target.expression};
  errno = 0;
  ndx::Result r = builder.Start(path, spec, keys.size());
  std::uint64_t done = 0;
  for (const KeyEntry& entry : keys) {
    if (r != ndx::kDone) break;
    r = builder.Add(entry.text(), entry.record);
    if (++done % kProgressEvery == 0) {
      if (progress.step) progress.step(phase, done, keys.size());
      if (progress.stop_requested && progress.stop_requested()) {
        stopped = true;
        return ndx::kDone;
      }
    }
  }
  if (r == ndx::kDone) r = builder.Finish();
  // The builder returns at once when the system refuses a write, so errno
  // still tells why (a full disk, a write-protected one).
  if (r == ndx::kIoError && errno != 0) device_code = console::ErrorCodeForErrno(errno);
  if (r == ndx::kDone && progress.step) progress.step(phase, keys.size(), keys.size());
  return r;
}

}  // namespace

RebuildResult RebuildIndexes(console::FileSystem& files, const kardo::CatalogNames& names, std::uint32_t count,
                             const RebuildProgress& progress) {
  const auto targets = IndexTargetsOf(names.data_file_name);
  std::array<std::string, 3> temp_paths;
  std::array<std::string, 3> final_paths;
  for (std::size_t i = 0; i < 3; ++i) {
    temp_paths[i] = files.PathOf(targets[i].temp_name);
    final_paths[i] = files.PathOf(targets[i].file_name);
  }
  TemporaryFiles temporary(temp_paths);
  // Creating the temporary files through the file system first turns a
  // directory that cannot be written into its plain failure code.
  for (const IndexTarget& target : targets) files.CreateText(target.temp_name)->Close();

  RebuildResult result;
  CatalogKeys keys;
  const Progress reading{[&](std::uint64_t done, std::uint64_t total) {
                           if (progress.step) progress.step(RebuildPhase::kReading, done, total);
                         },
                         progress.stop_requested};
  if (!CollectKeys(files, names.data_file_name, count, targets, keys, reading)) {
    result.outcome = RebuildResult::Outcome::kStopped;
    return result;
  }

  constexpr RebuildPhase kWriting[3] = {RebuildPhase::kWriting1, RebuildPhase::kWriting2, RebuildPhase::kWriting3};
  for (std::size_t i = 0; i < 3; ++i) {
    if (progress.step) progress.step(kWriting[i], 0, keys[i].size());
    std::sort(keys[i].begin(), keys[i].end());
    bool stopped = false;
    const ndx::Result r =
        WriteIndex(temporary.path(i), targets[i], keys[i], kWriting[i], progress, stopped, result.device_code);
    if (stopped) {
      result.outcome = RebuildResult::Outcome::kStopped;
      return result;
    }
    if (r != ndx::kDone) {
      result.outcome = RebuildResult::Outcome::kIndexFailure;
      result.failed_index = static_cast<int>(i) + 1;
      result.code = r;
      return result;
    }
    result.keys[i] = keys[i].size();
    KeyList().swap(keys[i]);  // the memory goes back before the next index is sorted
  }

  for (std::size_t i = 0; i < 3; ++i) {
    if (std::rename(temporary.path(i).c_str(), final_paths[i].c_str()) != 0) ThrowErrno();
    temporary.Renamed(i);
  }
  SyncDirectoryOf(final_paths[0]);
  return result;
}

}  // namespace utility
