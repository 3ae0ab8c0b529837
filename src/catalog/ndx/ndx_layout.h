// The dBASE III .NDX file layout: 512-byte blocks, block 0 the header.
//
// Header (block 0), all numbers little-endian:
//   0  uint32  root block
//   4  uint32  number of blocks in the file (the next block to be added)
//   8  4 bytes reserved (carried through unchanged)
//  12  uint16  key length
//  14  uint16  keys per block
//  16  uint16  key type (0 = character)
//  18  uint16  key record size: key length + 8, rounded up to a multiple of 4
//  20  3 bytes reserved
//  23  byte    unique flag (non-zero: unique keys)
//  24  text    key expression, zero-terminated
//
// Node block: uint32 key count at 0, then entries of key-record-size bytes:
// left child block (uint32), record number (uint32), key (key length bytes,
// padded). A leaf has child 0 in every entry. An interior node holds
// key count + 1 child pointers: its last entry carries only the right-most
// pointer. The key of an interior entry is the highest key below its child,
// and its record number is 0.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalog/ndx/ndx_result.h"

namespace ndx {

inline constexpr std::size_t kBlockSize = 512;
using Block = std::array<std::uint8_t, kBlockSize>;

// The largest key the layout allows, and the longest key expression written.
inline constexpr int kMaxKeyLength = 100;
inline constexpr std::size_t kMaxExpressionLength = 100;

std::uint16_t ReadU16(const std::uint8_t* p);
std::uint32_t ReadU32(const std::uint8_t* p);
void WriteU16(std::uint8_t* p, std::uint16_t v);
void WriteU32(std::uint8_t* p, std::uint32_t v);

// Where the parts of a node entry lie for one file's keys.
struct Layout {
  int key_length = 40;
  int record_size = 48;  // bytes per entry
  int split_above = 10;  // keys per block from the header: a node holding more is split
  int max_keys = 10;     // the most keys a block holds with an interior node's extra pointer
};

// key length + 8, rounded up to a multiple of 4.
int RecordSizeFor(int key_length);
// How many keys a block holds, leaving room for an interior node's extra pointer.
int KeysPerBlockFor(int key_length);

// The header block, with accessors for the fields the component uses; all
// other bytes are kept as read.
class Header {
 public:
  Header() = default;
  explicit Header(const Block& bytes) : bytes_(bytes) {}

  // A header for a new file with an empty leaf as its root in block 1.
  static Header ForNewFile(int key_length, bool unique, std::string_view expression);

  std::uint32_t root() const { return ReadU32(&bytes_[0]); }
  std::uint32_t block_count() const { return ReadU32(&bytes_[4]); }
  int key_length() const { return ReadU16(&bytes_[12]); }
  int keys_per_block() const { return ReadU16(&bytes_[14]); }
  int key_type() const { return ReadU16(&bytes_[16]); }
  int record_size() const { return ReadU16(&bytes_[18]); }
  bool unique() const { return bytes_[23] != 0; }
  std::string expression() const;

  void set_root(std::uint32_t block) { WriteU32(&bytes_[0], block); }
  void set_block_count(std::uint32_t count) { WriteU32(&bytes_[4], count); }

  const Block& bytes() const { return bytes_; }

  // Checks that the header describes a character index this component can
  // use and fills in the layout: kNotAnIndex, kWrongKeyType or kDone.
  Result Check(Layout& layout) const;

 private:
  Block bytes_{};
};

}  // namespace ndx
