/*
 * Turns block numbers into byte offsets and device exceptions into result codes, with three places
 * a block can be: held_, the cache and the file. Read asks them in that order. Write goes to held_
 * while holding is on, otherwise through WriteRun to the file and then into the cache. The cache
 * is a list in order of use plus a map of iterators into it, and the two must change together.
 */
#include "catalog/ndx/ndx_block_file.h"

#include <span>

namespace ndx {
namespace {

// Widened before the multiplication: block 8388608 starts at byte 4294967296, one more than 32
// bits can hold.
std::uint64_t OffsetOf(std::uint32_t number) { return static_cast<std::uint64_t>(number) * kBlockSize; }

Result OpenWith(console::FileSystem& files, const std::string& path, console::OpenMode mode,
                std::unique_ptr<console::RandomAccessFile>& file) {
  int code = 0;
  return OnDevice(code, [&] { file = files.OpenPath(path, mode); });
}

}  // namespace

BlockFile::BlockFile(std::unique_ptr<console::RandomAccessFile> file, std::size_t cache_blocks)
    : file_(std::move(file)), identity_(file_->Identity()), cache_capacity_(cache_blocks) {}

Result BlockFile::Open(console::FileSystem& files, const std::string& path, std::size_t cache_blocks,
                       std::unique_ptr<BlockFile>& out) {
  std::unique_ptr<console::RandomAccessFile> file;
  Result r = OpenWith(files, path, console::OpenMode::kExisting, file);
  if (r != kDone) return r;
  int code = 0;
  // The constructor asks the file for its identity, which can fail on the device as well, so it
  // runs inside OnDevice too.
  return OnDevice(code, [&] { out.reset(new BlockFile(std::move(file), cache_blocks)); });
}

Result BlockFile::Create(console::FileSystem& files, const std::string& path, std::size_t cache_blocks,
                         std::unique_ptr<BlockFile>& out) {
  std::unique_ptr<console::RandomAccessFile> file;
  Result r = OpenWith(files, path, console::OpenMode::kReplace, file);
  // A caller creating a file has no use for "missing", so a path that cannot be found counts as an
  // I/O failure here.
  if (r != kDone) return r == kFileMissing ? kIoError : r;
  int code = 0;
  return OnDevice(code, [&] { out.reset(new BlockFile(std::move(file), cache_blocks)); });
}

Result BlockFile::Read(std::uint32_t number, Block& out) {
  ++stats_.reads;
  // Held blocks come first because they are newer than the file; a hit leaves the cache and its
  // order alone.
  if (auto held = held_.find(number); held != held_.end()) {
    out = held->second;
    return kDone;
  }
  auto found = cached_.find(number);
  if (found != cached_.end()) {
    lru_.splice(lru_.begin(), lru_, found->second);
    out = found->second->second;
    return kDone;
  }
  ++stats_.file_reads;
  std::size_t got = 0;
  Result r = OnDevice(device_code_, [&] { got = file_->ReadAt(OffsetOf(number), std::span<std::uint8_t>(out)); });
  if (r != kDone) return kIoError;
  // Returned before Remember, so a partly read block never enters the cache; `out` may have been
  // partly overwritten.
  if (got < kBlockSize) return kDamaged;  // the block lies beyond the end of the file
  Remember(number, out);
  return kDone;
}

Result BlockFile::ReadRun(std::uint32_t first, std::uint8_t* data, std::size_t count) {
  stats_.reads += count;
  stats_.file_reads += count;
  std::size_t got = 0;
  Result r = OnDevice(device_code_, [&] {
    got = file_->ReadAt(OffsetOf(first), std::span<std::uint8_t>(data, count * kBlockSize));
  });
  if (r != kDone) return kIoError;
  return got < count * kBlockSize ? kDamaged : kDone;
}

Result BlockFile::Write(std::uint32_t number, const Block& block) {
  if (holding_) {
    Forget(number, 1);  // the cache holds what the file holds
    held_[number] = block;
    return kDone;
  }
  Result r = WriteRun(number, block.data(), 1);
  if (r == kDone) Remember(number, block);
  return r;
}

Result BlockFile::WriteRun(std::uint32_t first, const std::uint8_t* data, std::size_t count) {
  // Old copies go before the write, so none outlives a change of the file; Write puts the new one
  // back only on success.
  Forget(first, count);
  Result r = OnDevice(device_code_, [&] {
    file_->WriteAt(OffsetOf(first), std::span<const std::uint8_t>(data, count * kBlockSize));
  });
  if (r != kDone) {
    // What the file now holds is not known: forget the cached copies.
    DropCache();
    return kIoError;
  }
  stats_.writes += count;
  return kDone;
}

Result BlockFile::Sync() {
  ++stats_.syncs;
  return OnDevice(device_code_, [&] { file_->Sync(); }) == kDone ? kDone : kIoError;
}

Result BlockFile::Size(std::uint64_t& bytes) {
  return OnDevice(device_code_, [&] { bytes = file_->Size(); }) == kDone ? kDone : kIoError;
}

Result BlockFile::Truncate(std::uint32_t blocks) {
  DropCache();
  return OnDevice(device_code_, [&] { file_->Truncate(OffsetOf(blocks)); }) == kDone ? kDone : kIoError;
}

Result BlockFile::WriteHeld() {
  // Holding must end first, or Write below would put each block back into held_ instead of the
  // file. The map hands the blocks out in ascending order, and the first failure ends the loop
  // with the later ones unwritten.
  holding_ = false;
  std::map<std::uint32_t, Block> blocks = std::move(held_);
  held_.clear();
  for (const auto& [number, block] : blocks) {
    const Result r = Write(number, block);
    if (r != kDone) return r;
  }
  return kDone;
}

void BlockFile::DropHeld() {
  holding_ = false;
  held_.clear();
}

std::pair<std::uint64_t, std::uint64_t> BlockFile::Identity() const { return identity_; }

void BlockFile::DropCache() {
  lru_.clear();
  cached_.clear();
}

void BlockFile::Forget(std::uint32_t first, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    auto found = cached_.find(first + static_cast<std::uint32_t>(i));
    if (found == cached_.end()) continue;
    // The list node goes first, while the map entry that holds its iterator still exists.
    lru_.erase(found->second);
    cached_.erase(found);
  }
}

void BlockFile::Remember(std::uint32_t number, const Block& block) {
  // A capacity of 0 turns the cache off; without this return, the eviction below would call back()
  // on an empty list.
  if (cache_capacity_ == 0) return;
  auto found = cached_.find(number);
  if (found != cached_.end()) {
    found->second->second = block;
    // splice moves the node without invalidating its iterator, so the map entry stays right.
    lru_.splice(lru_.begin(), lru_, found->second);
    return;
  }
  // With room for two blocks, 5 and then 7 cached, adding 9 drops 5, the one unused longest.
  if (lru_.size() >= cache_capacity_) {
    cached_.erase(lru_.back().first);
    lru_.pop_back();
  }
  lru_.emplace_front(number, block);
  cached_[number] = lru_.begin();
}

}  // namespace ndx
