// One node block of an index, held in memory while it is read or changed.
//
// Entry i lies at byte 4 + i * record size: child (uint32), record number
// (uint32), key. A leaf uses entries 0 .. count-1; an interior node uses
// entries 0 .. count, the last one only for its right-most child pointer.
// The working buffer has room for one entry more than a block, so that a
// node may hold one key too many between an insert and its split.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "catalog/ndx/ndx_layout.h"

namespace ndx {

class Node {
 public:
  // An interior node of the largest entries (108 bytes) with one key too
  // many needs 4 + 504 + 2 * 108 bytes.
  static constexpr std::size_t kCapacity = 768;

  Node() = default;
  explicit Node(const Layout* layout) : layout_(layout) {}

  // Reads a block, checks it and clears the bytes beyond its entries:
  // kDamaged when the key count exceeds what a block holds, when a leaf
  // entry carries a child pointer, when an interior pointer is 0 or not
  // below block_count, or when a node without keys carries a child pointer.
  Result Parse(const Block& block, std::uint32_t block_count);
  Block Image() const;

  // An empty leaf, and an interior node with one key and two children.
  static Node EmptyLeaf(const Layout* layout);
  static Node Interior(const Layout* layout, std::uint32_t left, const std::uint8_t* key, std::uint32_t right);

  int count() const { return static_cast<int>(ReadU32(&bytes_[0])); }
  bool is_leaf() const { return child(0) == 0; }
  std::uint32_t child(int i) const { return ReadU32(At(i)); }
  std::uint32_t record(int i) const { return ReadU32(At(i) + 4); }
  const std::uint8_t* key(int i) const { return At(i) + 8; }
  std::string key_text(int i) const;

  void set_child(int i, std::uint32_t block) { WriteU32(At(i), block); }
  void set_key(int i, const std::uint8_t* key);

  // Inserts an entry before entry i (an interior node's right-most pointer
  // moves along) and removes entry i with its child.
  void InsertEntry(int i, std::uint32_t child, std::uint32_t record, const std::uint8_t* key);
  void EraseEntry(int i);

  // Interior node: child c has been split into `left` (highest key `key`)
  // and `right`.
  void InsertSplitChild(int c, std::uint32_t left, const std::uint8_t* key, std::uint32_t right);
  // Interior node: adds a child in front (key = its highest key) or at the
  // end (key = the highest key of the child that was last until now).
  void PrependChild(std::uint32_t block, const std::uint8_t* key);
  void AppendChild(const std::uint8_t* key_of_last, std::uint32_t block);
  // Interior node: removes the last child and the key before it.
  void DropLastChild();
  // Interior node: removes key j and child j + 1, so that child j covers both.
  void RemoveKeyAndRightChild(int j);

  // Moves entries from h on into a new node. A leaf keeps entries 0 .. h-1.
  // An interior node keeps keys 0 .. h-1 with children 0 .. h, hands key h
  // up in `separator` and gives keys h+1 .. and their children to the new node.
  Node SplitLeaf(int h);
  Node SplitInterior(int h, std::string& separator);

 private:
  std::uint8_t* At(int i) { return &bytes_[4 + static_cast<std::size_t>(i) * layout_->record_size]; }
  const std::uint8_t* At(int i) const { return &bytes_[4 + static_cast<std::size_t>(i) * layout_->record_size]; }
  int slots() const { return count() + (is_leaf() ? 0 : 1); }
  void set_count(int n) { WriteU32(&bytes_[0], static_cast<std::uint32_t>(n)); }
  void ClearFrom(int slot);

  const Layout* layout_ = nullptr;
  std::array<std::uint8_t, kCapacity> bytes_{};
};

}  // namespace ndx
