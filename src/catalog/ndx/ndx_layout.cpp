/*
 * Converts between raw block bytes and the numbers of the index format, and derives entry size and
 * block capacity from the key length. Header::ForNewFile and Header::Check both use these
 * formulas, so new files pass the same test as files read from disk.
 */
#include "catalog/ndx/ndx_layout.h"

#include <algorithm>
#include <cstring>

namespace ndx {

std::uint16_t ReadU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::uint32_t ReadU32(const std::uint8_t* p) {
  // Each byte is widened before its shift; a high byte shifted by 24 as a plain int could reach
  // the sign bit.
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void WriteU16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

void WriteU32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A 40-byte key gives 51 / 4 * 4 = 48, and a 10-byte key gives 21 / 4 * 4 = 20.
int RecordSizeFor(int key_length) { return (key_length + 8 + 3) / 4 * 4; }

// The key count takes 4 bytes and an interior node's right-most pointer 4 more.
int KeysPerBlockFor(int key_length) { return static_cast<int>(kBlockSize - 8) / RecordSizeFor(key_length); }

Header Header::ForNewFile(int key_length, bool unique, std::string_view expression) {
  Header h;
  h.set_root(1);
  // Block 0 is this header and block 1 the empty root, which the caller has to write itself.
  h.set_block_count(2);
  WriteU16(&h.bytes_[12], static_cast<std::uint16_t>(key_length));
  WriteU16(&h.bytes_[14], static_cast<std::uint16_t>(KeysPerBlockFor(key_length)));
  WriteU16(&h.bytes_[16], 0);
  WriteU16(&h.bytes_[18], static_cast<std::uint16_t>(RecordSizeFor(key_length)));
  h.bytes_[23] = unique ? 1 : 0;
  // Longer text is cut at 100 bytes. The rest of the block is already zero, so the text stays
  // terminated.
  std::size_t n = std::min(expression.size(), kMaxExpressionLength);
  std::memcpy(&h.bytes_[24], expression.data(), n);
  return h;
}

std::string Header::expression() const {
  const char* text = reinterpret_cast<const char*>(&bytes_[24]);
  // The bound keeps the scan inside the block when no zero byte follows the text.
  return std::string(text, strnlen(text, kBlockSize - 24));
}

Result Header::Check(Layout& layout) const {
  int length = key_length();
  if (length < 1 || length > kMaxKeyLength) return kNotAnIndex;
  if (record_size() != RecordSizeFor(length)) return kNotAnIndex;
  // A header may ask for fewer keys than fit. With 40-byte keys 504 / 48 = 10 fit, so 2 to 10 are
  // accepted; the header's number becomes split_above and the 10 max_keys.
  if (keys_per_block() < 2 || keys_per_block() > KeysPerBlockFor(length)) return kNotAnIndex;
  if (key_type() != 0) return kWrongKeyType;
  layout.key_length = length;
  layout.record_size = record_size();
  layout.split_above = keys_per_block();
  layout.max_keys = KeysPerBlockFor(length);
  return kDone;
}

}  // namespace ndx
