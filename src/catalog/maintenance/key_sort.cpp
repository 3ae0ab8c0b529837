#include "catalog/maintenance/key_sort.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <queue>
#include <type_traits>

#include "console/device_error.h"
#include "console/durable_file.h"

namespace catalog {
namespace {

static_assert(std::is_trivially_copyable_v<KeyEntry>);
constexpr std::size_t kKeyBytes = sizeof(KeyEntry);
// Keys read from each run at a time while the runs are merged.
constexpr std::size_t kKeysPerRead = 4096;

[[noreturn]] void ThrowErrno() { throw console::DeviceError(console::ErrorCodeForErrno(errno)); }

// An unnamed file in `directory`, or one whose name is gone at once where
// the file system cannot make unnamed files.
int OpenScratch(const std::string& directory) {
  const std::string where = directory.empty() ? "." : directory;
#ifdef O_TMPFILE
  const int unnamed = ::open(where.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (unnamed >= 0) return unnamed;
#endif
  std::string name = where + "/.bb-keys-XXXXXX";
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) ThrowErrno();
  ::unlink(name.c_str());
  return fd;
}

void ThrowIfFailed(int err) {
  if (err != 0) throw console::DeviceError(console::ErrorCodeForErrno(err));
}

void WriteAll(int fd, const char* data, std::size_t length, std::uint64_t at) {
  ThrowIfFailed(console::WriteAllAt(fd, data, length, at));
}

// The scratch file holds every key written; one that ends early has lost some.
void ReadAll(int fd, char* data, std::size_t length, std::uint64_t at) {
  std::size_t got = 0;
  ThrowIfFailed(console::ReadAllAt(fd, data, length, at, got));
  if (got < length) ThrowIfFailed(EIO);
}

// One run of the scratch file while the runs are merged: its keys a
// piece at a time.
class RunReader {
 public:
  RunReader(int fd, std::uint64_t first, std::uint64_t count) : fd_(fd), next_(first), left_(count) { Fill(); }
  bool done() const { return at_ == keys_.size(); }
  const KeyEntry& key() const { return keys_[at_]; }
  void Step() {
    if (++at_ == keys_.size()) Fill();
  }

 private:
  void Fill() {
    const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(left_, kKeysPerRead));
    keys_.resize(count);
    at_ = 0;
    if (count == 0) return;
    ReadAll(fd_, reinterpret_cast<char*>(keys_.data()), count * kKeyBytes, next_ * kKeyBytes);
    next_ += count;
    left_ -= count;
  }

  int fd_;
  std::uint64_t next_;
  std::uint64_t left_;
  KeyList keys_;
  std::size_t at_ = 0;
};

}  // namespace

KeySort::KeySort(std::string directory, std::uint64_t expected, std::size_t run_keys)
    : directory_(std::move(directory)), run_keys_(run_keys) {
  run_.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(expected, run_keys_)));
}

KeySort::~KeySort() {
  if (scratch_ >= 0) ::close(scratch_);
}

void KeySort::WriteRun() {
  if (scratch_ < 0) scratch_ = OpenScratch(directory_);
  std::sort(run_.begin(), run_.end());
  const std::uint64_t first = runs_.empty() ? 0 : runs_.back().first + runs_.back().second;
  WriteAll(scratch_, reinterpret_cast<const char*>(run_.data()), run_.size() * kKeyBytes, first * kKeyBytes);
  runs_.emplace_back(first, run_.size());
  run_.clear();
}

void KeySort::ForEach(const std::function<bool(const KeyEntry&)>& take) {
  if (runs_.empty()) {
    std::sort(run_.begin(), run_.end());
    for (const KeyEntry& key : run_) {
      if (!take(key)) break;
    }
  } else {
    if (!run_.empty()) WriteRun();
    Merge(take);
  }
  KeyList().swap(run_);
}

void KeySort::Merge(const std::function<bool(const KeyEntry&)>& take) {
  std::vector<RunReader> readers;
  readers.reserve(runs_.size());
  for (const auto& [first, count] : runs_) readers.emplace_back(scratch_, first, count);
  // The run whose next key comes first on top.
  auto later = [&](std::size_t a, std::size_t b) { return readers[b].key() < readers[a].key(); };
  std::priority_queue<std::size_t, std::vector<std::size_t>, decltype(later)> heads(later);
  for (std::size_t i = 0; i < readers.size(); ++i) {
    if (!readers[i].done()) heads.push(i);
  }
  while (!heads.empty()) {
    const std::size_t i = heads.top();
    heads.pop();
    if (!take(readers[i].key())) return;
    readers[i].Step();
    if (!readers[i].done()) heads.push(i);
  }
}

}  // namespace catalog
