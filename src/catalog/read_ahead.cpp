/*
 * Answers reads from one block, refilled when a record number follows the last one asked for, and
 * otherwise by single reads; Written and Forget keep the block in step with the file.
 */
#include "catalog/read_ahead.h"

#include <algorithm>

namespace catalog {

// A record longer than block_bytes still gives a block of one record, not zero.
ReadAhead::ReadAhead(console::RecordFile& file, std::size_t block_bytes)
    : file_(file),
      length_(file.record_length()),
      records_per_block_(static_cast<std::uint32_t>(std::max<std::size_t>(1, block_bytes / file.record_length()))) {}

void ReadAhead::Read(std::uint32_t n, std::string& into) {
  if (const char* at = InBlock(n)) {
    into.assign(at, length_);
  } else {
    into = file_.Read(n);
  }
}

std::string_view ReadAhead::RecordOutsideBlock(std::uint32_t n) {
  if (const char* at = InBlock(n)) return {at, length_};
  single_ = file_.Read(n);
  return single_;
}

void ReadAhead::Fill(std::uint32_t n) {
  if (block_.empty()) block_.resize(static_cast<std::size_t>(records_per_block_) * length_);
  count_ = 0;  // should the read fail, nothing stale is left
  // Records left from n up to the highest number, so 1 for n = UINT32_MAX; n = 0 would wrap to 0,
  // but InBlock never fills from 0.
  const std::uint32_t room = UINT32_MAX - n + 1;
  count_ = file_.ReadMany(n, std::min(records_per_block_, room), block_.data());
  first_ = n;
}

void ReadAhead::Written(std::uint32_t n, std::string_view record) {
  if (!Holds(n)) return;
  char* at = block_.data() + static_cast<std::size_t>(n - first_) * length_;
  const std::size_t whole = std::min(record.size(), length_);
  std::copy_n(record.data(), whole, at);
  // Clears what a longer old record left behind.
  std::fill(at + whole, at + length_, '\0');
}

void ReadAhead::Forget() { count_ = 0; }

}  // namespace catalog
