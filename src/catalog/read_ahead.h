// Reading a catalog file record after record: once a record is asked for
// right after the one before it, the file is read a large block of records
// at a time (about a megabyte per call to the system, or a size the reader
// chooses) and the following records come from that block. Any other
// record is read by itself, so the entry screen's single reads stay single
// reads.
//
// Records written through the same file are patched into the block, so a
// pass over the catalog sees an entry saved while it runs. A block that
// came only part way before the device failed holds the records that came;
// the failure is reported when the pass reaches the first record that did
// not.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/files.h"

namespace catalog {

class ReadAhead {
 public:
  // About this many bytes are read per call once reading runs in order,
  // unless the reader asks for blocks of another size.
  static constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

  explicit ReadAhead(console::RecordFile& file, std::size_t block_bytes = kBlockBytes);

  // Record n (from 1) into `into`, whole; `into` keeps its storage.
  void Read(std::uint32_t n, std::string& into);
  // Record n as Read reads it, without a copy of a record the block holds;
  // valid until the next call on this read-ahead. The next record of the
  // block is found here, inline: a pass takes it for every entry.
  std::string_view Record(std::uint32_t n) {
    if (n != 0 && n == last_read_ + 1 && Holds(n)) {
      last_read_ = n;
      return {block_.data() + static_cast<std::size_t>(n - first_) * length_, length_};
    }
    return RecordOutsideBlock(n);
  }
  // Record n has been written as `record`: a block holding it is brought
  // up to date.
  void Written(std::uint32_t n, std::string_view record);
  // The block no longer stands for the file (a write that failed).
  void Forget();

 private:
  bool Holds(std::uint32_t n) const { return n >= first_ && n - first_ < count_; }
  void Fill(std::uint32_t n);
  // Where record n stands in the block, after filling the block when the
  // reading runs in order; nullptr when it must be read by itself. Inline,
  // as the entry's read it is part of.
  const char* InBlock(std::uint32_t n) {
    const bool in_order = n != 0 && n == last_read_ + 1;
    last_read_ = n;
    if (!Holds(n) && in_order) Fill(n);
    if (!Holds(n)) return nullptr;
    return block_.data() + static_cast<std::size_t>(n - first_) * length_;
  }
  std::string_view RecordOutsideBlock(std::uint32_t n);

  console::RecordFile& file_;
  std::size_t length_;
  std::uint32_t records_per_block_;
  std::vector<char> block_;
  std::uint32_t first_ = 0;  // the block holds first_ .. first_ + count_ - 1
  std::uint32_t count_ = 0;
  std::uint32_t last_read_ = 0;
  std::string single_;  // the record Record read by itself
};

}  // namespace catalog
