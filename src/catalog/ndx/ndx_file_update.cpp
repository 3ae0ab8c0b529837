// Adding and deleting keys.
//
// Both work on copies of the blocks of one path from the root (and of one
// neighbour when a delete rebalances), gather every changed block in a
// change set and write it only once everything has been read and checked:
// through the journal, new blocks first, then the changed blocks from the
// leaf upwards, then the header.
#include <algorithm>
#include <cassert>
#include <cstring>
#include <limits>
#include <optional>

#include "catalog/ndx/ndx_file.h"

namespace ndx {
namespace {

const std::uint8_t* Bytes(std::string_view text) { return reinterpret_cast<const std::uint8_t*>(text.data()); }

#ifndef NDEBUG
// The tree's invariants for one block a change is about to write: a key
// count a block holds, keys in order, a leaf without children, an interior
// node with a child after each key, every child a block of the file.
void AssertSoundNode(const Layout& layout, const Block& image, std::uint32_t block, std::uint32_t block_count) {
  assert(block > 0 && block < block_count);
  Node node(&layout);
  assert(node.Parse(image, block_count) == kDone);
  const auto length = static_cast<std::size_t>(layout.key_length);
  for (int i = 1; i < node.count(); ++i) assert(std::memcmp(node.key(i - 1), node.key(i), length) <= 0);
  if (!node.is_leaf()) {
    assert(node.count() >= 1);
    for (int i = 0; i <= node.count(); ++i) assert(node.child(i) != 0 && node.child(i) < block_count);
  }
  (void)block;
  (void)length;
}
#endif

}  // namespace

class NdxFile::ChangeSet {
 public:
  explicit ChangeSet(const Header& header) : header_(header), next_free_(header.block_count()) {}

  Header& header() { return header_; }
  const Header& header() const { return header_; }
  const std::vector<std::pair<std::uint32_t, Block>>& blocks() const { return blocks_; }

  // The number of a block added at the end of the file; false when the
  // header cannot count another block.
  bool Allocate(std::uint32_t& block) {
    if (next_free_ == std::numeric_limits<std::uint32_t>::max()) return false;
    block = next_free_++;
    header_.set_block_count(next_free_);
    return true;
  }
  void Add(std::uint32_t block, const Node& node) { blocks_.emplace_back(block, node.Image()); }
  // The changed blocks of a path, from the leaf upwards.
  void AddPath(const Path& path, const std::vector<bool>& dirty) {
    for (std::size_t level = path.size(); level-- > 0;) {
      if (dirty[level]) Add(path[level].block, path[level].node);
    }
  }

 private:
  Header header_;
  std::uint32_t next_free_;
  std::vector<std::pair<std::uint32_t, Block>> blocks_;
};

// The change goes through the journal: its blocks as they are and as they
// will be are durable in the journal before the first of them is written.
Result NdxFile::Commit(ChangeSet& changes) {
  ++generation_;
#ifndef NDEBUG
  const std::uint32_t count_after = changes.header().block_count();
  assert(changes.header().root() > 0 && changes.header().root() < count_after);
  for (const auto& [block, image] : changes.blocks()) AssertSoundNode(layout_, image, block, count_after);
#endif
  if (holding()) return Hold(changes);  // the redo log's rule 1
  const std::uint32_t old_count = header_.block_count();
  JournalRecord record;
  record.size_before = static_cast<std::uint64_t>(old_count) * kBlockSize;
  record.size_after = static_cast<std::uint64_t>(changes.header().block_count()) * kBlockSize;
  for (const auto& [block, image] : changes.blocks()) {
    JournalBlock b{block, block < old_count, {}, image};
    if (b.existed) {
      Result r = file_->Read(block, b.before);
      if (r != kDone) return r;
    }
    record.blocks.push_back(b);
  }
  const bool header_changes = changes.header().bytes() != header_.bytes();
  if (header_changes) record.blocks.push_back(JournalBlock{0, true, header_.bytes(), changes.header().bytes()});

  if (journal_.Begin(record) != kDone) {
    device_code_ = journal_.device_code();
    return kIoError;
  }
  Result r = kDone;
  for (const JournalBlock& b : record.blocks) {
    r = file_->Write(b.block, b.after);
    if (r != kDone) return Abandon(record);
  }
  if (file_->Sync() != kDone) return Abandon(record);
  if (header_changes) header_ = changes.header();
  // The change is whole in the index; should the journal stay, the next
  // opening finds the change complete and drops it.
  journal_.End();
  return kDone;
}

// The change goes into the held blocks; the blocks it overwrites are
// remembered as the file holds them, so that a save taken back can put
// them back (PutBackHeld).
Result NdxFile::Hold(const ChangeSet& changes) {
  std::vector<std::pair<std::uint32_t, Block>> blocks = changes.blocks();
  if (changes.header().bytes() != header_.bytes()) blocks.emplace_back(0, changes.header().bytes());
  for (const auto& [block, image] : blocks) {
    if (block >= header_before_hold_->block_count() || blocks_before_hold_.contains(block)) continue;
    Block before;
    const Result r = file_->Read(block, before);
    if (r != kDone) return r;
    blocks_before_hold_.emplace(block, before);
  }
  for (const auto& [block, image] : blocks) file_->Write(block, image);
  header_ = changes.header();
  return kDone;
}

void NdxFile::HoldChanges() {
  file_->HoldWrites();
  header_before_hold_ = header_;
  blocks_before_hold_.clear();
}

std::vector<std::pair<std::uint32_t, Block>> NdxFile::HeldBlocks() const {
  return {file_->held().begin(), file_->held().end()};
}

Result NdxFile::WriteHeld() {
  if (file_->WriteHeld() == kDone) return kDone;
  device_code_ = file_->device_code();
  PutBackHeld();
  return kIoError;
}

Result NdxFile::PutBackHeld() {
  file_->DropHeld();
  Result r = kDone;
  for (const auto& [block, before] : blocks_before_hold_) {
    if (r == kDone) r = file_->Write(block, before);
  }
  if (r == kDone && header_before_hold_) r = file_->Truncate(header_before_hold_->block_count());
  if (r == kDone) r = file_->Sync();
  file_->DropCache();
  if (r != kDone) {
    device_code_ = file_->device_code();
    damaged_ = true;
  }
  if (header_before_hold_) header_ = *header_before_hold_;
  ++generation_;
  ForgetHeld();
  return r;
}

void NdxFile::ForgetHeld() {
  if (holding() && header_before_hold_) {
    file_->DropHeld();
    header_ = *header_before_hold_;
    ++generation_;
  }
  header_before_hold_.reset();
  blocks_before_hold_.clear();
}

// A write or sync of a change failed: the blocks as they were go back at
// once. When even that fails, the journal stays for the next opening and
// the file is not used any further.
Result NdxFile::Abandon(const JournalRecord& record) {
  device_code_ = file_->device_code();
  bool undone = true;
  for (const JournalBlock& b : record.blocks) {
    if (b.existed && file_->Write(b.block, b.before) != kDone) undone = false;
  }
  undone = undone && file_->Truncate(static_cast<std::uint32_t>(record.size_before / kBlockSize)) == kDone &&
           file_->Sync() == kDone;
  file_->DropCache();
  if (undone) {
    journal_.End();
  } else {
    journal_.Keep();
    damaged_ = true;
  }
  return kIoError;
}

Result NdxFile::DoInsert(std::string_view key, std::uint32_t record, Cursor* cursor) {
  if (key.size() != static_cast<std::size_t>(layout_.key_length)) return kBadKeyLength;
  if (record == 0) return kBadArgument;
  const std::uint8_t* k = Bytes(key);
  std::size_t length = key.size();

  if (header_.unique()) {
    Cursor probe;
    Result r = DescendLowerBound(probe, k, length);
    if (r == kDone) r = MoveForward(probe, probe.path_.back().index, nullptr);
    if (r == kDone && std::memcmp(probe.path_.back().node.key(probe.path_.back().index), k, length) == 0) {
      return kKeyExists;
    }
    if (r != kDone && r != kNoMoreKeys) return r;
  }

  Cursor place;
  Result r = DescendUpperBound(place, k);
  if (r != kDone) return r;
  r = PreferEndOfRun(place, k);
  if (r != kDone) return r;
  Path& path = place.path_;

  ChangeSet changes(header_);
  std::vector<bool> dirty(path.size(), false);
  path.back().node.InsertEntry(path.back().index, 0, record, k);
  dirty.back() = true;

  // Where a node splits. Where keys are being added one after another at
  // one place (at the end of the index, or each after a run of keys equal
  // to it) the split keeps that place at the edge of the fuller half, so
  // that the blocks left behind are full; elsewhere nodes split in halves.
  bool right_edge = true;
  for (std::size_t level = 0; level + 1 < path.size(); ++level) {
    right_edge = right_edge && path[level].index == path[level].node.count();
  }
  bool growing = false;
  int leaf_split = LeafSplitPoint(path.back().node, path.back().index, length, right_edge, growing);
  bool growth_on_right = growing && path.back().index >= leaf_split;
  int growth_child = 0;  // interior: the child where the keys are being added

  for (std::size_t level = path.size() - 1; path[level].node.count() > layout_.split_above; --level) {
    Node& node = path[level].node;
    std::uint32_t right_block = 0;
    if (!changes.Allocate(right_block)) return kFileFull;
    std::string separator;
    Node right;
    if (node.is_leaf()) {
      right = node.SplitLeaf(leaf_split);
      separator = node.key_text(leaf_split - 1);
    } else {
      int n = node.count();
      int keep = growing ? std::clamp(growth_child, 1, n - 2) : n / 2;
      growth_on_right = growing && growth_child > keep;
      right = node.SplitInterior(keep, separator);
    }
    changes.Add(right_block, right);
    if (level == 0) {
      std::uint32_t root_block = 0;
      if (!changes.Allocate(root_block)) return kFileFull;
      changes.Add(root_block, Node::Interior(&layout_, path[0].block, Bytes(separator), right_block));
      changes.header().set_root(root_block);
      break;
    }
    Frame& parent = path[level - 1];
    parent.node.InsertSplitChild(parent.index, path[level].block, Bytes(separator), right_block);
    dirty[level - 1] = true;
    growth_child = parent.index + (growth_on_right ? 1 : 0);
  }
  changes.AddPath(path, dirty);
  r = Commit(changes);
  if (cursor != nullptr) {
    Reset(*cursor);
    cursor->generation_ = 0;
    cursor->anchor_ = Cursor::Anchor{Cursor::Anchor::Kind::kOnLastOf, std::string(key), record};
  }
  return r;
}

// A key equal to the last key of the leaf before goes to the end of that
// leaf rather than to the start of the leaf the path found: the order is
// the same, and a run of equal keys added one after another then fills its
// blocks instead of splitting the next leaf again and again.
Result NdxFile::PreferEndOfRun(Cursor& place, const std::uint8_t* key) {
  if (place.path_.size() < 2 || place.path_.back().index != 0) return kDone;
  Cursor before = place;
  Entry previous;
  Result r = MoveBackward(before, -1, &previous);
  if (r == kNoMoreKeys) return kDone;
  if (r != kDone) return r;
  if (std::memcmp(previous.key.data(), key, static_cast<std::size_t>(layout_.key_length)) != 0) return kDone;
  place = std::move(before);
  ++place.path_.back().index;
  return kDone;
}

// How many entries a leaf holding one entry too many (the new one at `at`)
// keeps when it splits.
int NdxFile::LeafSplitPoint(const Node& leaf, int at, std::size_t length, bool right_edge, bool& growing_here) {
  int n = leaf.count();
  // The new key ends a run of at least five equal keys (a leaf is in order).
  bool ends_a_run = at >= 4 && std::memcmp(leaf.key(at - 4), leaf.key(at), length) == 0 &&
                    (at == n - 1 || std::memcmp(leaf.key(at + 1), leaf.key(at), length) > 0);
  growing_here = (right_edge && at == n - 1) || ends_a_run;
  if (!growing_here) return (n + 1) / 2;
  return at == n - 1 ? n - 1 : at + 1;
}

// The highest key below path[level] has become `key`: the first ancestor
// in which the path does not take the last child holds it.
void NdxFile::PropagateMax(Path& path, std::size_t level, const std::string& key, std::vector<bool>& dirty) {
  while (level-- > 0) {
    Frame& frame = path[level];
    if (frame.index < frame.node.count()) {
      frame.node.set_key(frame.index, Bytes(key));
      dirty[level] = true;
      return;
    }
  }
}

// Takes the emptied child path[level].index out of path[level], then mends
// every interior node on the path that is left with a single child.
Result NdxFile::RemoveEmptyChild(Path& path, std::size_t level, std::vector<bool>& dirty, ChangeSet& changes) {
  Frame& parent = path[level];
  int c = parent.index;
  if (c < parent.node.count()) {
    parent.node.EraseEntry(c);
  } else {
    std::string new_max = parent.node.key_text(c - 1);
    parent.node.DropLastChild();
    PropagateMax(path, level, new_max, dirty);
  }
  dirty[level] = true;

  while (path[level].node.count() == 0) {
    Node& node = path[level].node;
    std::uint32_t only_child = node.child(0);
    dirty[level] = false;  // the node leaves the tree or is rewritten below
    if (level == 0) {
      changes.header().set_root(only_child);
      return kDone;
    }
    Frame& up = path[level - 1];
    int c_up = up.index;
    int s = c_up > 0 ? c_up - 1 : 1;
    std::uint32_t sibling_block = up.node.child(s);
    if (OnPath(path, sibling_block)) return kDamaged;
    Node sibling(&layout_);
    Result r = DoReadNode(sibling_block, sibling);
    if (r != kDone) return r;
    dirty[level - 1] = true;
    if (sibling.is_leaf()) {
      // Leaves at unequal depths (written elsewhere): the single child takes
      // the node's place.
      up.node.set_child(c_up, only_child);
      return kDone;
    }
    bool left = s == c_up - 1;
    if (sibling.count() < layout_.split_above) {
      // Merge: the neighbour adopts the single child.
      if (left) {
        std::string left_max = up.node.key_text(c_up - 1);
        sibling.AppendChild(Bytes(left_max), only_child);
        up.node.RemoveKeyAndRightChild(c_up - 1);
      } else {
        std::string node_max = up.node.key_text(0);
        sibling.PrependChild(only_child, Bytes(node_max));
        up.node.EraseEntry(0);
      }
      changes.Add(sibling_block, sibling);
      --level;
      continue;
    }
    // Borrow: the neighbour hands over its nearest child.
    if (left) {
      std::uint32_t moved = sibling.child(sibling.count());
      std::string sibling_new_max = sibling.key_text(sibling.count() - 1);
      std::string moved_max = up.node.key_text(c_up - 1);
      sibling.DropLastChild();
      node.PrependChild(moved, Bytes(moved_max));
      up.node.set_key(c_up - 1, Bytes(sibling_new_max));
    } else {
      std::uint32_t moved = sibling.child(0);
      std::string moved_max = sibling.key_text(0);
      std::string node_max = up.node.key_text(0);
      sibling.EraseEntry(0);
      node.AppendChild(Bytes(node_max), moved);
      up.node.set_key(0, Bytes(moved_max));
    }
    changes.Add(sibling_block, sibling);
    dirty[level] = true;
    return kDone;
  }
  return kDone;
}

Result NdxFile::DoErase(std::string_view key, std::uint32_t record, Cursor* cursor) {
  if (key.size() != static_cast<std::size_t>(layout_.key_length)) return kBadKeyLength;
  if (record == 0) return kBadArgument;
  Cursor found;
  Result r = FindExact(found, Bytes(key), record);
  if (r != kDone) return r;
  Path& path = found.path_;
  std::size_t leaf_level = path.size() - 1;
  Frame& leaf = path[leaf_level];
  int i = leaf.index;
  bool leaf_goes = leaf.node.count() == 1 && leaf_level > 0;

  // Where the cursor goes afterwards when the leaf leaves the tree: before
  // the entry that follows, found now while the tree is unchanged.
  std::optional<Entry> successor;
  if (cursor != nullptr && leaf_goes) {
    Cursor probe = found;
    Entry next;
    r = MoveForward(probe, i + 1, &next);
    if (r == kDone) successor = next;
    if (r != kDone && r != kNoMoreKeys) return r;
  }

  ChangeSet changes(header_);
  std::vector<bool> dirty(path.size(), false);
  leaf.node.EraseEntry(i);
  if (!leaf_goes) {
    dirty[leaf_level] = true;
    int n = leaf.node.count();
    if (i == n && n > 0) PropagateMax(path, leaf_level, leaf.node.key_text(n - 1), dirty);
  } else {
    r = RemoveEmptyChild(path, leaf_level - 1, dirty, changes);
    if (r != kDone) return r;
  }
  changes.AddPath(path, dirty);
  r = Commit(changes);
  if (cursor == nullptr) return r;
  if (!leaf_goes && r == kDone) {
    *cursor = std::move(found);
    cursor->path_.back().index = i;
    cursor->on_ = false;
    cursor->generation_ = generation_;
    return r;
  }
  Reset(*cursor);
  cursor->generation_ = 0;
  using Kind = Cursor::Anchor::Kind;
  if (successor && successor->key == key) {
    cursor->anchor_ = Cursor::Anchor{Kind::kGapBeforeExact, successor->key, successor->record};
  } else {
    cursor->anchor_ = Cursor::Anchor{Kind::kGapAfterAll, std::string(key), 0};
  }
  return r;
}

}  // namespace ndx
