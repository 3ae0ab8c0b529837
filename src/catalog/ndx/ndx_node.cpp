/*
 * Edits the entries of one index block in a buffer larger than the block. Parse brings a block in
 * and checks it, the editing methods shift whole entries, and Image gives the block back. Whether
 * a node is a leaf is read from its first child pointer, and the number of used slots follows from
 * that, so the methods must keep that pointer and the count in step.
 */
#include "catalog/ndx/ndx_node.h"

#include <algorithm>
#include <cstring>

namespace ndx {

Result Node::Parse(const Block& block, std::uint32_t block_count) {
  bytes_.fill(0);
  std::copy(block.begin(), block.end(), bytes_.begin());
  std::uint32_t keys = ReadU32(&bytes_[0]);
  // Checked before any entry is addressed, since the count decides how far the loops below reach.
  if (keys > static_cast<std::uint32_t>(layout_->max_keys)) return kDamaged;
  int n = static_cast<int>(keys);
  if (is_leaf()) {
    for (int i = 0; i < n; ++i) {
      if (child(i) != 0) return kDamaged;
    }
    ClearFrom(n);
    return kDone;
  }
  // A node without keys but with a pointer would hide its child from other
  // readers, which take the key count as the number of entries.
  if (n == 0) return kDamaged;
  for (int i = 0; i <= n; ++i) {
    if (child(i) == 0 || child(i) >= block_count) return kDamaged;
  }
  // The last slot of an interior node keeps only its pointer; leftover record and key bytes are
  // cleared.
  std::memset(At(n) + 4, 0, static_cast<std::size_t>(layout_->record_size) - 4);
  ClearFrom(n + 1);
  return kDone;
}

Block Node::Image() const {
  Block block;
  // Only the first 512 bytes are copied, so an overfull node must be split first: 11 leaf entries
  // of 48 bytes end at byte 532.
  std::copy(bytes_.begin(), bytes_.begin() + kBlockSize, block.begin());
  return block;
}

// Zeroed bytes already mean no keys and no child. The node keeps the layout pointer, so the layout
// must outlive it.
Node Node::EmptyLeaf(const Layout* layout) { return Node(layout); }

Node Node::Interior(const Layout* layout, std::uint32_t left, const std::uint8_t* key, std::uint32_t right) {
  Node node(layout);
  node.set_count(1);
  node.set_child(0, left);
  node.set_key(0, key);
  node.set_child(1, right);
  return node;
}

std::string Node::key_text(int i) const {
  return std::string(reinterpret_cast<const char*>(key(i)), static_cast<std::size_t>(layout_->key_length));
}

void Node::set_key(int i, const std::uint8_t* key) {
  std::memmove(At(i) + 8, key, static_cast<std::size_t>(layout_->key_length));
}

void Node::ClearFrom(int slot) {
  std::uint8_t* from = At(slot);
  std::fill(from, bytes_.data() + bytes_.size(), std::uint8_t{0});
}

void Node::InsertEntry(int i, std::uint32_t child, std::uint32_t record, const std::uint8_t* key) {
  // Read before anything moves: clearing slot 0 would make an interior node look like a leaf and
  // lose its extra slot.
  int used = slots();
  int n = count();
  std::size_t size = static_cast<std::size_t>(layout_->record_size);
  // `key` must not point into the entries moved here, because it is read only after the move.
  std::memmove(At(i + 1), At(i), static_cast<std::size_t>(used - i) * size);
  std::memset(At(i), 0, size);
  WriteU32(At(i), child);
  WriteU32(At(i) + 4, record);
  set_key(i, key);
  set_count(n + 1);
}

void Node::EraseEntry(int i) {
  int used = slots();
  int n = count();
  std::size_t size = static_cast<std::size_t>(layout_->record_size);
  // With 3 keys and 4 children, erasing entry 1 moves slots 2 and 3 down, clears slot 3 and leaves
  // 2 keys.
  std::memmove(At(i), At(i + 1), static_cast<std::size_t>(used - i - 1) * size);
  ClearFrom(used - 1);
  set_count(n - 1);
}

void Node::InsertSplitChild(int c, std::uint32_t left, const std::uint8_t* key, std::uint32_t right) {
  // The entry of the split child moves to c + 1 and keeps its key, which is now the upper bound of
  // `right`; only its pointer is then replaced.
  InsertEntry(c, left, 0, key);
  set_child(c + 1, right);
}

void Node::PrependChild(std::uint32_t block, const std::uint8_t* key) { InsertEntry(0, block, 0, key); }

void Node::AppendChild(const std::uint8_t* key_of_last, std::uint32_t block) {
  int n = count();
  // The slot that held just the last pointer becomes a full entry, and the new child takes the
  // pointer-only slot behind it.
  set_key(n, key_of_last);
  WriteU32(At(n) + 4, 0);
  set_count(n + 1);
  set_child(n + 1, block);
}

void Node::DropLastChild() {
  int n = count();
  // The child before the dropped one becomes the right-most, so its slot loses key and record but
  // keeps its pointer.
  std::memset(At(n - 1) + 4, 0, static_cast<std::size_t>(layout_->record_size) - 4);
  ClearFrom(n);
  set_count(n - 1);
}

void Node::RemoveKeyAndRightChild(int j) {
  if (j + 1 < count()) {
    // Child j takes over the higher key before entry j + 1 goes. For children A, B, C, D with keys
    // 1, 2, 3 and j = 0, this leaves A, C, D with keys 2, 3.
    set_key(j, key(j + 1));
    EraseEntry(j + 1);
  } else {
    // The right-most child has no key of its own to hand over.
    DropLastChild();
  }
}

Node Node::SplitLeaf(int h) {
  Node right(layout_);
  int n = count();
  std::size_t size = static_cast<std::size_t>(layout_->record_size);
  std::memcpy(right.At(0), At(h), static_cast<std::size_t>(n - h) * size);
  right.set_count(n - h);
  ClearFrom(h);
  set_count(h);
  return right;
}

Node Node::SplitInterior(int h, std::string& separator) {
  Node right(layout_);
  int n = count();
  std::size_t size = static_cast<std::size_t>(layout_->record_size);
  // Copied out before the slot is cleared below. With 11 keys and h = 5, key 5 goes up, the left
  // node keeps 5 keys and 6 children, and the right node gets keys 6 to 10 with children 6 to 11.
  separator = key_text(h);
  std::memcpy(right.At(0), At(h + 1), static_cast<std::size_t>(n - h) * size);
  right.set_count(n - h - 1);
  std::memset(At(h) + 4, 0, size - 4);
  ClearFrom(h + 1);
  set_count(h);
  return right;
}

}  // namespace ndx
