/*
 * Serves a record from the held block when it is there, refills the block when the request follows
 * the previous one, and otherwise reads that single record straight from the file.
 */
#include "catalog/read_ahead.h"

#include <algorithm>

namespace catalog {

ReadAhead::ReadAhead(console::RecordFile& file)
    : file_(file),
      length_(file.record_length()),
      records_per_block_(static_cast<std::uint32_t>(std::max<std::size_t>(1, kBlockBytes / file.record_length()))) {}

void ReadAhead::Read(std::uint32_t n, std::string& into) {
  // Record 0 is ruled out because last_read_ + 1 wraps to 0 after record 4294967295.
  const bool in_order = n != 0 && n == last_read_ + 1;
  last_read_ = n;
  if (!Holds(n) && in_order) Fill(n);
  if (!Holds(n)) {
    into = file_.Read(n);
    return;
  }
  into.assign(block_.data() + static_cast<std::size_t>(n - first_) * length_, length_);
}

void ReadAhead::Fill(std::uint32_t n) {
  if (block_.empty()) block_.resize(static_cast<std::size_t>(records_per_block_) * length_);
  count_ = 0;  // should the read fail, nothing stale is left
  // Counts the record numbers left from n upwards: 1 for n = 4294967295, so a block cannot run
  // past the largest number.
  const std::uint32_t room = UINT32_MAX - n + 1;
  count_ = file_.ReadMany(n, std::min(records_per_block_, room), block_.data());
  first_ = n;
}

void ReadAhead::Written(std::uint32_t n, std::string_view record) {
  if (!Holds(n)) return;
  char* at = block_.data() + static_cast<std::size_t>(n - first_) * length_;
  const std::size_t whole = std::min(record.size(), length_);
  std::copy_n(record.data(), whole, at);
  std::fill(at + whole, at + length_, '\0');
}

void ReadAhead::Forget() { count_ = 0; }

}  // namespace catalog
