/*
 * Builds an index file bottom-up from sorted entries. Start works out from the count how many
 * nodes each level needs; Add fills the current leaf, and a node that reaches its share is emitted
 * as a block and handed to its parent, which may complete in turn, up to the root. The order is
 * Start, then Add exactly as often as announced, then Finish, which writes the header after the
 * tree. A result passed through Fail is kept in failed_ and ends the build.
 */
#include "catalog/ndx/ndx_builder.h"

#include <cstring>
#include <limits>

namespace ndx {
namespace {

// Completed blocks are written in runs of this many.
constexpr std::size_t kRunBlocks = 128;

const std::uint8_t* Bytes(std::string_view text) { return reinterpret_cast<const std::uint8_t*>(text.data()); }

bool UsableDefinition(const IndexDefinition& definition) {
  return definition.key_length >= 1 && definition.key_length <= kMaxKeyLength &&
         definition.expression.size() <= kMaxExpressionLength && definition.expression.find('\0') == std::string::npos;
}

// Gives 0 for a = 0, which is why Start handles an empty index itself.
std::uint64_t CeilDiv(std::uint64_t a, std::uint64_t b) { return (a + b - 1) / b; }

}  // namespace

// One level of the tree under construction: how many entries (leaves) or
// children (interior levels) it holds in all, shared out evenly over its
// nodes, and the node being filled.
struct BulkBuilder::Level {
  std::uint64_t items = 0;
  std::uint64_t nodes = 1;
  std::uint64_t node_index = 0;
  std::uint64_t filled = 0;
  Node node;
  std::string last_child_max;  // interior: the highest key below the child added last

  // The first items % nodes nodes take one item more: 10 items over 3 nodes give 4, 3 and 3. The
  // shares add up to items, so the last item completes the last node.
  std::uint64_t Target() const { return items / nodes + (node_index < items % nodes ? 1 : 0); }
};

Result CreateIndex(const std::string& path, const IndexDefinition& definition, console::FileSystem* files) {
  BulkBuilder builder(files);
  Result r = builder.Start(path, definition, 0);
  if (r != kDone) return r;
  return builder.Finish();
}

BulkBuilder::BulkBuilder(console::FileSystem* files) : device_(files) {}
BulkBuilder::~BulkBuilder() = default;

Result BulkBuilder::Fail(Result r) {
  failed_ = r;
  if (file_ && file_->device_code() != 0) device_code_ = file_->device_code();
  return r;
}

Result BulkBuilder::Start(const std::string& path, const IndexDefinition& definition, std::uint64_t count) {
  if (!UsableDefinition(definition)) return Fail(kBadArgument);
  definition_ = definition;
  Header header = Header::ForNewFile(definition.key_length, definition.unique, definition.expression);
  // This header serves to fill in layout_; Finish makes the one that is written.
  header.Check(layout_);
  count_ = count;

  std::uint64_t keys_per_leaf = static_cast<std::uint64_t>(layout_.split_above);
  std::uint64_t children_per_node = keys_per_leaf + 1;
  Level leaves;
  leaves.items = count;
  // An index without keys still has one empty leaf as its root.
  leaves.nodes = count == 0 ? 1 : CeilDiv(count, keys_per_leaf);
  std::uint64_t blocks = 1 + leaves.nodes;
  levels_.push_back(leaves);
  // With split_above 10, 250 entries need 25 leaves, then 3 nodes of at most 11 children, then 1
  // root: 30 blocks with the header.
  while (levels_.back().nodes > 1) {
    Level up;
    up.items = levels_.back().nodes;
    up.nodes = CeilDiv(up.items, children_per_node);
    blocks += up.nodes;
    levels_.push_back(up);
  }
  // Checked before Create, so a count too large for 32-bit block numbers leaves an existing file
  // as it was.
  if (blocks > std::numeric_limits<std::uint32_t>::max()) return Fail(kFileFull);
  for (Level& level : levels_) level.node = Node(&layout_);

  // No cache: the build never reads a block back.
  Result r = BlockFile::Create(device_.files(), path, 0, file_);
  return r == kDone ? kDone : Fail(r);
}

Result BulkBuilder::Add(std::string_view key, std::uint32_t record) {
  if (failed_ != kDone) return failed_;
  if (!file_) return kBadArgument;
  // A key of the wrong length or a zero record is refused without ending the build; the caller may
  // go on with another entry.
  if (key.size() != static_cast<std::size_t>(layout_.key_length)) return kBadKeyLength;
  if (record == 0) return kBadArgument;
  if (added_ == count_) return Fail(kNotSorted);
  if (added_ > 0) {
    int order = std::memcmp(previous_key_.data(), key.data(), key.size());
    if (order > 0) return Fail(kNotSorted);
    if (order == 0 && definition_.unique) return Fail(kKeyExists);
  }
  previous_key_.assign(key);
  ++added_;
  Level& leaves = levels_[0];
  leaves.node.InsertEntry(static_cast<int>(leaves.filled), 0, record, Bytes(key));
  ++leaves.filled;
  if (leaves.filled < leaves.Target()) return kDone;
  return CompleteNode(0, previous_key_);
}

// Writes the node of `level` and hands it to the level above.
Result BulkBuilder::CompleteNode(std::size_t level, const std::string& highest_key) {
  std::uint32_t block = 0;
  Result r = Emit(levels_[level].node, block);
  if (r != kDone) return r;
  Level& done = levels_[level];
  done.node = Node(&layout_);
  done.filled = 0;
  // Target depends on node_index, so this sets the share of the next node.
  ++done.node_index;
  // The top level has a single node, so completing it completes the tree.
  if (level + 1 == levels_.size()) {
    root_ = block;
    return kDone;
  }
  return AddChild(level + 1, block, highest_key);
}

Result BulkBuilder::AddChild(std::size_t level, std::uint32_t block, const std::string& highest_key) {
  Level& parent = levels_[level];
  if (parent.filled == 0) {
    parent.node.set_child(0, block);
  } else {
    // The key between two children is the highest key below the left one. Children ending in B, D
    // and F store B and D here, while F is passed up as this node's own highest key.
    parent.node.AppendChild(Bytes(parent.last_child_max), block);
  }
  ++parent.filled;
  parent.last_child_max = highest_key;
  if (parent.filled < parent.Target()) return kDone;
  return CompleteNode(level, highest_key);
}

// Blocks are completed in the order of their numbers, so they are written
// one run after another.
Result BulkBuilder::Emit(const Node& node, std::uint32_t& block) {
  // Numbers are given out in buffer order, so the buffer always holds the blocks from
  // buffered_from_ up to next_block_ - 1.
  block = next_block_++;
  Block image = node.Image();
  buffer_.insert(buffer_.end(), image.begin(), image.end());
  if (buffer_.size() >= kRunBlocks * kBlockSize) return Flush();
  return kDone;
}

Result BulkBuilder::Flush() {
  if (buffer_.empty()) return kDone;
  std::size_t blocks = buffer_.size() / kBlockSize;
  Result r = file_->WriteRun(buffered_from_, buffer_.data(), blocks);
  if (r != kDone) return Fail(r);
  buffered_from_ += static_cast<std::uint32_t>(blocks);
  buffer_.clear();
  return kDone;
}

Result BulkBuilder::Finish() {
  if (failed_ != kDone) return failed_;
  if (!file_) return kBadArgument;
  if (added_ != count_) return Fail(kNotSorted);
  Result r = kDone;
  // With no entries Add never ran, so the empty root leaf is completed here.
  if (count_ == 0) r = CompleteNode(0, std::string());
  if (r == kDone) r = Flush();
  if (r != kDone) return Fail(r);
  Header header = Header::ForNewFile(definition_.key_length, definition_.unique, definition_.expression);
  header.set_root(root_);
  // Numbering starts at 1 after the header, so the next free number is also the block count.
  header.set_block_count(next_block_);
  r = file_->Write(0, header.bytes());
  if (r == kDone) r = file_->Sync();
  if (r != kDone) return Fail(r);
  // Kept because file_, which holds the counters, is released next; later Add or Finish calls then
  // get kBadArgument.
  final_stats_ = file_->stats();
  file_.reset();
  return kDone;
}

BlockStats BulkBuilder::stats() const { return file_ ? file_->stats() : final_stats_; }

}  // namespace ndx
