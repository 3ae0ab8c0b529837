// A file of 512-byte blocks, read and written through the file-system
// device (so that a test device can fail or stop any write or sync).
//
// Writes go straight to the file: when Write returns the block is in the
// operating system's hands, so a program that hands over to another one
// without closing loses nothing. Sync makes the writes durable. A bounded
// cache keeps copies of clean blocks (every cached block equals the file)
// so that the upper levels of a tree are not read again and again.
//
// While writes are held (HoldWrites), Write keeps its block in memory
// instead: reads see it, the file does not, until WriteHeld puts every held
// block into the file (unsynced) or DropHeld forgets them. The catalog's
// redo log uses this to have a save's blocks durable in its own journal
// before any of them reaches the index.
//
// Failures of the device become result codes: a missing file kFileMissing,
// any other kIoError, with the device's own code kept for the caller.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "console/device_error.h"
#include "console/files.h"
#include "catalog/ndx/ndx_layout.h"

namespace ndx {

// Counters per open file, for the benchmark and for tests that check how
// many blocks an operation touches.
struct BlockStats {
  std::uint64_t reads = 0;       // blocks the index asked for (from the cache or the file)
  std::uint64_t file_reads = 0;  // blocks read from the file (cache misses)
  std::uint64_t writes = 0;      // blocks written to the file
  std::uint64_t syncs = 0;
};

// The file device the component was given, or the real files when none was.
class Device {
 public:
  explicit Device(console::FileSystem* given)
      : own_(given ? nullptr : std::make_unique<console::PosixFileSystem>(console::FileNaming{})),
        files_(given ? given : own_.get()) {}
  console::FileSystem& files() const { return *files_; }

 private:
  std::unique_ptr<console::PosixFileSystem> own_;
  console::FileSystem* files_;
};

// Runs one call of the device: kDone, kFileMissing for a missing file, or
// kIoError with the device's code in `device_code`.
template <class Call>
Result OnDevice(int& device_code, Call call) {
  try {
    call();
    return kDone;
  } catch (const console::DeviceError& error) {
    device_code = error.code();
    return error.code() == console::error_code::kFileNotFound ? kFileMissing : kIoError;
  }
}

class BlockFile {
 public:
  // Opens an existing file for reading and writing: kFileMissing when it
  // does not exist, kIoError when it cannot be opened.
  static Result Open(console::FileSystem& files, const std::string& path, std::size_t cache_blocks,
                     std::unique_ptr<BlockFile>& out);
  // Creates the file, or empties an existing one.
  static Result Create(console::FileSystem& files, const std::string& path, std::size_t cache_blocks,
                       std::unique_ptr<BlockFile>& out);
  BlockFile(const BlockFile&) = delete;
  BlockFile& operator=(const BlockFile&) = delete;

  // kDamaged when the block lies (partly) beyond the end of the file.
  Result Read(std::uint32_t number, Block& out);
  // Reads `count` consecutive blocks into `data` in one call, past the
  // cache: a pass over the whole file would only push out the blocks worth
  // keeping. kDamaged when they reach beyond the end of the file.
  Result ReadRun(std::uint32_t first, std::uint8_t* data, std::size_t count);
  Result Write(std::uint32_t number, const Block& block);
  // Writes `count` consecutive blocks from `data` in one call.
  Result WriteRun(std::uint32_t first, const std::uint8_t* data, std::size_t count);
  Result Sync();
  // The file's size in bytes.
  Result Size(std::uint64_t& bytes);
  // Cuts the file to `blocks` blocks.
  Result Truncate(std::uint32_t blocks);
  // Device and inode, to tell whether two names denote the same file.
  std::pair<std::uint64_t, std::uint64_t> Identity() const;
  void DropCache();

  // Writes held in memory from now on (see above).
  void HoldWrites() { holding_ = true; }
  bool holding() const { return holding_; }
  const std::map<std::uint32_t, Block>& held() const { return held_; }
  // The held blocks into the file in block order, without a sync; holding
  // ends. kIoError when a write failed (the file may then hold some).
  Result WriteHeld();
  // The held blocks are forgotten; holding ends.
  void DropHeld();

  // The device's code of the last failure (61 disk full, ...), 0 when none.
  int device_code() const { return device_code_; }
  console::RandomAccessFile& raw() { return *file_; }

  const BlockStats& stats() const { return stats_; }
  void ResetStats() { stats_ = {}; }

 private:
  BlockFile(std::unique_ptr<console::RandomAccessFile> file, std::size_t cache_blocks);
  void Remember(std::uint32_t number, const Block& block);
  void Forget(std::uint32_t first, std::size_t count);

  std::unique_ptr<console::RandomAccessFile> file_;
  std::pair<std::uint64_t, std::uint64_t> identity_;
  std::size_t cache_capacity_;
  // Most recently used first.
  std::list<std::pair<std::uint32_t, Block>> lru_;
  std::unordered_map<std::uint32_t, std::list<std::pair<std::uint32_t, Block>>::iterator> cached_;
  BlockStats stats_;
  int device_code_ = 0;
  bool holding_ = false;
  std::map<std::uint32_t, Block> held_;
};

}  // namespace ndx
