/*
 * Moves whole blocks between a file descriptor and memory, with a least-recently-used cache in
 * between. The list lru_ owns the cached blocks in order of use, and the map cached_ finds a
 * block's place in that list by its number, so both must change together. Read fills the cache
 * through Remember; Write goes through WriteRun, which drops the old copies, and then remembers
 * the new block. Even a Read served from the cache reorders the list and changes the counters.
 */
#include "kardo/storage/index/ndx_block_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace ndx {
namespace {

Result OpenWith(const std::string& path, int flags, int& fd) {
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC, 0600);  // the owner's only, like every catalog file
  } while (fd < 0 && errno == EINTR);
  if (fd >= 0) return kDone;
  return errno == ENOENT ? kFileMissing : kIoError;
}

// Both factors are widened before the multiplication. Block 8388608 starts at byte 4294967296,
// which a 32-bit product would wrap to 0, the first block.
off_t OffsetOf(std::uint32_t number) { return static_cast<off_t>(number) * static_cast<off_t>(kBlockSize); }

}  // namespace

Result BlockFile::Open(const std::string& path, std::size_t cache_blocks, std::unique_ptr<BlockFile>& out) {
  int fd = -1;
  Result r = OpenWith(path, O_RDWR, fd);
  if (r != kDone) return r;
  struct stat st {};
  // No BlockFile owns the descriptor yet, so it is closed by hand on this path.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return kIoError;
  }
  out.reset(new BlockFile(fd, cache_blocks));
  return kDone;
}

Result BlockFile::Create(const std::string& path, std::size_t cache_blocks, std::unique_ptr<BlockFile>& out) {
  int fd = -1;
  Result r = OpenWith(path, O_RDWR | O_CREAT | O_TRUNC, fd);
  // With O_CREAT a missing file is no error, so ENOENT here points to the path leading to it, and
  // callers get kIoError instead.
  if (r != kDone) return r == kFileMissing ? kIoError : r;
  out.reset(new BlockFile(fd, cache_blocks));
  return kDone;
}

BlockFile::~BlockFile() { ::close(fd_); }

Result BlockFile::Read(std::uint32_t number, Block& out) {
  ++stats_.reads;
  auto found = cached_.find(number);
  if (found != cached_.end()) {
    // splice moves the node without copying the block and keeps its iterator valid, so the entry
    // in cached_ needs no update.
    lru_.splice(lru_.begin(), lru_, found->second);
    out = found->second->second;
    return kDone;
  }
  ++stats_.file_reads;
  std::size_t done = 0;
  while (done < kBlockSize) {
    ssize_t n = ::pread(fd_, out.data() + done, kBlockSize - done, OffsetOf(number) + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return kIoError;
    if (n == 0) return kDamaged;  // the block lies beyond the end of the file
    done += static_cast<std::size_t>(n);
  }
  Remember(number, out);
  return kDone;
}

Result BlockFile::Write(std::uint32_t number, const Block& block) {
  Result r = WriteRun(number, block.data(), 1);
  if (r == kDone) Remember(number, block);
  return r;
}

Result BlockFile::WriteRun(std::uint32_t first, const std::uint8_t* data, std::size_t count) {
  std::size_t total = count * kBlockSize;
  std::size_t done = 0;
  while (done < total) {
    // A call may write less than asked. For three blocks (1536 bytes), a first call that writes
    // 1000 is followed by one for the other 536, 1000 bytes further on.
    ssize_t n = ::pwrite(fd_, data + done, total - done, OffsetOf(first) + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // What the file now holds is not known: forget the cached copies.
      DropCache();
      return kIoError;
    }
    done += static_cast<std::size_t>(n);
  }
  stats_.writes += count;
  // The cached copies are now older than the file. They are dropped, not replaced, so a long run
  // does not push other blocks out of the cache.
  for (std::size_t i = 0; i < count; ++i) {
    auto found = cached_.find(first + static_cast<std::uint32_t>(i));
    if (found != cached_.end()) {
      lru_.erase(found->second);
      cached_.erase(found);
    }
  }
  return kDone;
}

Result BlockFile::Sync() {
  ++stats_.syncs;
  int rc;
  do {
    rc = ::fdatasync(fd_);
  } while (rc != 0 && errno == EINTR);
  return rc == 0 ? kDone : kIoError;
}

long long BlockFile::Size() const {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return -1;
  return static_cast<long long>(st.st_size);
}

std::pair<std::uint64_t, std::uint64_t> BlockFile::Identity() const {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return {0, 0};
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

void BlockFile::DropCache() {
  lru_.clear();
  cached_.clear();
}

void BlockFile::Remember(std::uint32_t number, const Block& block) {
  // A capacity of 0 turns the cache off; without this return the eviction below would take the
  // back of an empty list.
  if (cache_capacity_ == 0) return;
  auto found = cached_.find(number);
  if (found != cached_.end()) {
    found->second->second = block;
    lru_.splice(lru_.begin(), lru_, found->second);
    return;
  }
  if (lru_.size() >= cache_capacity_) {
    cached_.erase(lru_.back().first);
    lru_.pop_back();
  }
  lru_.emplace_front(number, block);
  cached_[number] = lru_.begin();
}

}  // namespace ndx
