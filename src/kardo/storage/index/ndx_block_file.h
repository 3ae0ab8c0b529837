// A file of 512-byte blocks read with pread and written with pwrite.
//
// Writes go straight to the file: when Write returns the block is in the
// operating system's hands, so a program that hands over to another one
// without closing loses nothing. Sync makes the writes durable. A bounded
// cache keeps copies of clean blocks (every cached block equals the file)
// so that the upper levels of a tree are not read again and again.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "kardo/storage/index/ndx_layout.h"

namespace ndx {

// Counters per open file, for the benchmark and for tests that check how
// many blocks an operation touches.
struct BlockStats {
  std::uint64_t reads = 0;       // blocks the index asked for (from the cache or the file)
  std::uint64_t file_reads = 0;  // blocks read from the file (cache misses)
  std::uint64_t writes = 0;      // blocks written to the file
  std::uint64_t syncs = 0;
};

class BlockFile {
 public:
  // Opens an existing file for reading and writing: kFileMissing when it
  // does not exist, kIoError when it cannot be opened.
  static Result Open(const std::string& path, std::size_t cache_blocks, std::unique_ptr<BlockFile>& out);
  // Creates the file, or empties an existing one.
  static Result Create(const std::string& path, std::size_t cache_blocks, std::unique_ptr<BlockFile>& out);
  ~BlockFile();
  BlockFile(const BlockFile&) = delete;
  BlockFile& operator=(const BlockFile&) = delete;

  // kDamaged when the block lies (partly) beyond the end of the file.
  Result Read(std::uint32_t number, Block& out);
  Result Write(std::uint32_t number, const Block& block);
  // Writes `count` consecutive blocks from `data` in one call.
  Result WriteRun(std::uint32_t first, const std::uint8_t* data, std::size_t count);
  Result Sync();
  // The file's size in bytes, or -1 when it cannot be found out.
  long long Size() const;
  // Device and inode, to tell whether two names denote the same file.
  std::pair<std::uint64_t, std::uint64_t> Identity() const;
  void DropCache();

  const BlockStats& stats() const { return stats_; }
  void ResetStats() { stats_ = {}; }

 private:
  BlockFile(int fd, std::size_t cache_blocks) : fd_(fd), cache_capacity_(cache_blocks) {}
  void Remember(std::uint32_t number, const Block& block);

  int fd_;
  std::size_t cache_capacity_;
  // Most recently used first.
  std::list<std::pair<std::uint32_t, Block>> lru_;
  std::unordered_map<std::uint32_t, std::list<std::pair<std::uint32_t, Block>>::iterator> cached_;
  BlockStats stats_;
};

}  // namespace ndx
