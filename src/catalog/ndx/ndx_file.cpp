// Opening an index and moving through it.
#include "catalog/ndx/ndx_file.h"

#include <cstring>

namespace ndx {
namespace {

// A tree of interior nodes with at least two children each cannot be deeper
// than 32 levels with 32-bit block numbers; anything deeper is going round.
constexpr std::size_t kMaxDepth = 40;

// Gives no length and promises no terminator: callers pass the length along and keep the text
// alive meanwhile.
const std::uint8_t* Bytes(std::string_view text) { return reinterpret_cast<const std::uint8_t*>(text.data()); }

}  // namespace

// journal_ takes the file system from the member device_, because the parameter is empty once
// moved from; device_ therefore has to be declared before journal_.
NdxFile::NdxFile(std::unique_ptr<Device> device, const std::string& path, std::unique_ptr<BlockFile> file,
                 const Header& header, const Layout& layout)
    : device_(std::move(device)),
      file_(std::move(file)),
      journal_(device_->files(), path),
      header_(header),
      layout_(layout) {}

Result NdxFile::Open(const std::string& path, const OpenOptions& options, std::unique_ptr<NdxFile>& out) {
  auto device = std::make_unique<Device>(options.files);
  std::unique_ptr<BlockFile> file;
  Result r = BlockFile::Open(device->files(), path, options.cache_blocks, file);
  if (r != kDone) return r;
  // Recovery runs before the size and the header are read, so that both describe the recovered
  // file.
  r = RecoverFromJournal(device->files(), path, *file);
  if (r != kDone) return r;
  std::uint64_t size = 0;
  r = file->Size(size);
  if (r != kDone) return r;
  if (size < kBlockSize) return kNotAnIndex;
  Block bytes;
  r = file->Read(0, bytes);
  if (r != kDone) return r;
  Header header(bytes);
  Layout layout;
  r = header.Check(layout);
  if (r != kDone) return r;
  // A key length of 0 in the options accepts whatever length the file has.
  if (options.key_length != 0 && header.key_length() != options.key_length) return kWrongKeyLength;
  // Every change keeps the file exactly as long as its header counts; a
  // file of another size was cut short or written past its count.
  std::uint32_t blocks = header.block_count();
  // The smallest index is a header and a root, 2 blocks. The product is taken in 64 bits, since
  // 8388608 blocks of 512 bytes already make 2^32.
  if (blocks < 2 || size != static_cast<std::uint64_t>(blocks) * kBlockSize) return kDamaged;
  if (header.root() == 0 || header.root() >= blocks) return kDamaged;
  std::unique_ptr<NdxFile> index(new NdxFile(std::move(device), path, std::move(file), header, layout));
  Node root(&index->layout_);
  // The root is read and checked at once, so an index whose root is damaged does not open. The
  // empty path gives no limits from above, which leaves the order within the node to check.
  r = index->DoReadNode(header.root(), root);
  if (r == kDone) r = index->CheckOrder({}, root);
  if (r != kDone) return r;
  out = std::move(index);
  return kDone;
}

// Makes damage stick: after one kDamaged the public calls below refuse to run, so that Insert and
// Erase do not go on changing a broken tree. Other failures, such as kIoError, leave the file
// usable for another try.
Result NdxFile::Checked(Result r) {
  if (r == kDamaged) damaged_ = true;
  return r;
}

Result NdxFile::First(Cursor& cursor, Entry* out) { return damaged_ ? kDamaged : Checked(DoFirst(cursor, out)); }
Result NdxFile::Last(Cursor& cursor, Entry* out) { return damaged_ ? kDamaged : Checked(DoLast(cursor, out)); }
Result NdxFile::Next(Cursor& cursor, Entry* out) { return damaged_ ? kDamaged : Checked(DoNext(cursor, out)); }
Result NdxFile::Previous(Cursor& cursor, Entry* out) {
  return damaged_ ? kDamaged : Checked(DoPrevious(cursor, out));
}
Result NdxFile::Seek(Cursor& cursor, std::string_view prefix, Entry* out) {
  return damaged_ ? kDamaged : Checked(DoSeek(cursor, prefix, out));
}
Result NdxFile::Insert(std::string_view key, std::uint32_t record, Cursor* cursor) {
  return damaged_ ? kDamaged : Checked(DoInsert(key, record, cursor));
}
Result NdxFile::Erase(std::string_view key, std::uint32_t record, Cursor* cursor) {
  return damaged_ ? kDamaged : Checked(DoErase(key, record, cursor));
}
Result NdxFile::Depth(int& levels) { return damaged_ ? kDamaged : Checked(DoDepth(levels)); }
// Checks the block by itself, not its key order or its place under a parent; a caller that walks
// the tree this way, as CheckTree does, has to compare keys itself.
Result NdxFile::ReadNode(std::uint32_t block, Node& out) {
  return damaged_ ? kDamaged : Checked(DoReadNode(block, out));
}

// The keys of a node must be in order and lie within the interior keys
// around the child that each ancestor on the path took (the nearest ones
// bound it most closely).
Result NdxFile::CheckOrder(const Path& path, const Node& node) const {
  const std::uint8_t* low = nullptr;
  const std::uint8_t* high = nullptr;
  // Climbs from the deepest ancestor and stops once both limits are known. Testing level before
  // the decrement ends the loop at 0 without the unsigned value wrapping.
  for (std::size_t level = path.size(); level-- > 0 && (low == nullptr || high == nullptr);) {
    const Frame& f = path[level];
    // The child at index lies between keys index - 1 and index. With 5 keys and index 2 the limits
    // are keys 1 and 2; index 0 leaves the lower limit, and index 5 the upper one, to an ancestor
    // further up.
    if (low == nullptr && f.index > 0) low = f.node.key(f.index - 1);
    if (high == nullptr && f.index < f.node.count()) high = f.node.key(f.index);
  }
  const std::size_t length = static_cast<std::size_t>(layout_.key_length);
  const int n = node.count();
  for (int i = 0; i < n; ++i) {
    const std::uint8_t* key = node.key(i);
    if (i > 0 && std::memcmp(node.key(i - 1), key, length) > 0) return kDamaged;
    if (low != nullptr && std::memcmp(key, low, length) < 0) return kDamaged;
    if (high != nullptr && std::memcmp(key, high, length) > 0) return kDamaged;
  }
  return kDone;
}

Result NdxFile::DoReadNode(std::uint32_t block, Node& out) {
  // Block 0 is the header, so no node may refer to it.
  if (block == 0 || block >= header_.block_count()) return kDamaged;
  Block bytes;
  Result r = file_->Read(block, bytes);
  if (r != kDone) return r;
  out = Node(&layout_);
  return out.Parse(bytes, header_.block_count());
}

Result NdxFile::ReadRun(std::uint32_t first, std::size_t count, std::uint8_t* out) {
  // Failures of this read do not pass through Checked and so do not mark the file as damaged.
  if (damaged_) return kDamaged;
  if (first + count > header_.block_count()) return kBadArgument;
  return file_->ReadRun(first, out, count);
}

bool NdxFile::OnPath(const Path& path, std::uint32_t block) const {
  for (const Frame& frame : path) {
    if (frame.block == block) return true;
  }
  return false;
}

// Reads blocks from `block` down to a leaf, appending a frame per level;
// `choose` names the child (interior) or entry (leaf) index to take.
template <class Choose>
Result NdxFile::Descend(Path& path, std::uint32_t block, Choose choose) {
  while (true) {
    // A block that is already among its own ancestors would send the descent round in a circle.
    if (path.size() >= kMaxDepth || OnPath(path, block)) return kDamaged;
    Frame frame{block, Node(&layout_), 0};
    Result r = DoReadNode(block, frame.node);
    // Must come before the push: CheckOrder expects the path to hold the ancestors alone, each
    // with the index of the child taken. On failure the frames added so far stay in the path, and
    // it is for the caller to reset the cursor.
    if (r == kDone) r = CheckOrder(path, frame.node);
    if (r != kDone) return r;
    frame.index = choose(frame.node);
    path.push_back(frame);
    const Node& node = path.back().node;
    if (node.is_leaf()) return kDone;
    block = node.child(path.back().index);
  }
}

void NdxFile::Reset(Cursor& cursor) const {
  cursor.path_.clear();
  cursor.on_ = false;
  // Stamps the cursor as current, so that Refresh leaves it alone until the file changes again.
  cursor.generation_ = generation_;
  // Counts the leaf that the descent after this reset will enter.
  cursor.leaf_visits_ = 1;
  cursor.direction_ = 0;
  cursor.anchor_.reset();
}

// After a failure the cursor stands before the first key again.
void NdxFile::Fail(Cursor& cursor) const { Reset(cursor); }

// Places the cursor in the gap before the first key whose first `length`
// bytes are not below `text`.
Result NdxFile::DescendLowerBound(Cursor& cursor, const std::uint8_t* text, std::size_t length) {
  Reset(cursor);
  return Descend(cursor.path_, header_.root(), [&](const Node& node) {
    // Stopping at an equal interior key leads into the child that ends with that key, where its
    // first copy may lie. With keys D, K, T and text K the result is 1.
    int i = 0;
    while (i < node.count() && std::memcmp(node.key(i), text, length) < 0) ++i;
    return i;
  });
}

// Places the cursor in the gap after the last key not above `key`.
Result NdxFile::DescendUpperBound(Cursor& cursor, const std::uint8_t* key) {
  Reset(cursor);
  std::size_t length = static_cast<std::size_t>(layout_.key_length);
  return Descend(cursor.path_, header_.root(), [&](const Node& node) {
    // Passing equal keys leads to the right of all copies. With D, K, K, T and key K the result is
    // 3, where the lower bound gives 1.
    int i = 0;
    while (i < node.count() && std::memcmp(node.key(i), key, length) <= 0) ++i;
    return i;
  });
}

// False (and the cursor reset) when a walk in one direction has entered more
// leaves than the file has blocks.
bool NdxFile::CountLeafVisit(Cursor& cursor, int direction) const {
  // A turn starts the count again at the leaf the cursor stands in; stepping to and fro between
  // two leaves therefore never reaches the limit.
  if (cursor.direction_ != direction) {
    cursor.direction_ = direction;
    cursor.leaf_visits_ = 1;
  }
  // A sound tree cannot reach the limit, because the header is in the block count too: a file of
  // 10 blocks has at most 9 leaves, and the count may go to 10.
  if (++cursor.leaf_visits_ <= header_.block_count()) return true;
  Fail(cursor);
  return false;
}

// Moves onto entry `target` of the current leaf or, past its end, onto the
// first entry of the leaves that follow.
Result NdxFile::MoveForward(Cursor& cursor, int target, Entry* out) {
  Path& path = cursor.path_;
  while (true) {
    Frame& leaf = path.back();
    if (target < leaf.node.count()) {
      leaf.index = target;
      cursor.on_ = true;
      if (out != nullptr) *out = Entry{leaf.node.key_text(target), leaf.node.record(target)};
      return kDone;
    }
    // Looks for the nearest ancestor with a further child to the right, which is then path[level -
    // 1]. Level 0 means this is the last leaf.
    std::size_t level = path.size() - 1;
    while (level > 0 && path[level - 1].index >= path[level - 1].node.count()) --level;
    if (level == 0) {
      // Stands in the gap after the last key, from which Previous returns that key.
      leaf.index = leaf.node.count();
      cursor.on_ = false;
      return kNoMoreKeys;
    }
    if (!CountLeafVisit(cursor, +1)) return kDamaged;
    // Drops the frames below the ancestor, so the reference leaf is dead from here on. Descend may
    // in turn move the remaining frames while appending, so parent must not be used after that
    // call.
    path.resize(level);
    Frame& parent = path.back();
    ++parent.index;
    Result r = Descend(path, parent.node.child(parent.index), [](const Node&) { return 0; });
    if (r != kDone) {
      Fail(cursor);
      return r;
    }
    // Goes round again, as the new leaf may be empty and the next one has to be tried.
    target = 0;
  }
}

// Moves onto entry `target` of the current leaf or, before its start, onto
// the last entry of the leaves that precede it.
Result NdxFile::MoveBackward(Cursor& cursor, int target, Entry* out) {
  Path& path = cursor.path_;
  while (true) {
    Frame& leaf = path.back();
    if (target >= 0) {
      leaf.index = target;
      cursor.on_ = true;
      if (out != nullptr) *out = Entry{leaf.node.key_text(target), leaf.node.record(target)};
      return kDone;
    }
    std::size_t level = path.size() - 1;
    while (level > 0 && path[level - 1].index == 0) --level;
    if (level == 0) {
      // Stands in the gap before the first key, from which Next returns that key.
      leaf.index = 0;
      cursor.on_ = false;
      return kNoMoreKeys;
    }
    if (!CountLeafVisit(cursor, -1)) return kDamaged;
    path.resize(level);
    Frame& parent = path.back();
    --parent.index;
    // For an interior node, count is the index of its last child, so this follows the right edge
    // down to a leaf.
    Result r = Descend(path, parent.node.child(parent.index), [](const Node& node) { return node.count(); });
    if (r != kDone) {
      Fail(cursor);
      return r;
    }
    // An empty leaf gives -1, which sends the loop on to the leaf before it.
    target = path.back().node.count() - 1;
  }
}

Result NdxFile::DoFirst(Cursor& cursor, Entry* out) {
  Reset(cursor);
  Result r = Descend(cursor.path_, header_.root(), [](const Node&) { return 0; });
  if (r != kDone) {
    Fail(cursor);
    return r;
  }
  // In an index without keys this returns kNoMoreKeys and leaves the cursor in the gap of the
  // empty root.
  return MoveForward(cursor, 0, out);
}

Result NdxFile::DoLast(Cursor& cursor, Entry* out) {
  Reset(cursor);
  Result r = Descend(cursor.path_, header_.root(), [](const Node& node) { return node.count(); });
  if (r != kDone) {
    Fail(cursor);
    return r;
  }
  return MoveBackward(cursor, cursor.path_.back().node.count() - 1, out);
}

Result NdxFile::DoNext(Cursor& cursor, Entry* out) {
  Result r = Refresh(cursor);
  if (r != kDone) return r;
  if (cursor.path_.empty()) return DoFirst(cursor, out);
  const Frame& leaf = cursor.path_.back();
  // A gap lies before entry index, so from a gap that entry is itself the next one; from an entry
  // it is index + 1.
  return MoveForward(cursor, cursor.on_ ? leaf.index + 1 : leaf.index, out);
}

Result NdxFile::DoPrevious(Cursor& cursor, Entry* out) {
  Result r = Refresh(cursor);
  if (r != kDone) return r;
  if (cursor.path_.empty()) return kNoMoreKeys;
  // Needs no such distinction: index - 1 is the entry before both the entry and the gap in front
  // of it.
  return MoveBackward(cursor, cursor.path_.back().index - 1, out);
}

Result NdxFile::DoSeek(Cursor& cursor, std::string_view prefix, Entry* out) {
  if (prefix.size() > static_cast<std::size_t>(layout_.key_length)) return kBadKeyLength;
  // An empty prefix matches every key. On an index without keys this path returns kNoMoreKeys, not
  // kKeyNotFound.
  if (prefix.empty()) return DoFirst(cursor, out);
  Result r = DescendLowerBound(cursor, Bytes(prefix), prefix.size());
  if (r != kDone) {
    Fail(cursor);
    return r;
  }
  Entry found;
  // The lower bound may be past the end of its leaf, in which case this moves on to the next one.
  // The entry goes into a local, so that out stays untouched when the prefix does not match.
  r = MoveForward(cursor, cursor.path_.back().index, &found);
  if (r == kNoMoreKeys) return kKeyNotFound;
  if (r != kDone) return r;
  if (std::memcmp(found.key.data(), prefix.data(), prefix.size()) != 0) {
    // Leaves the cursor in the gap before the first greater key: after a search for SM that meets
    // TA, Next returns TA.
    cursor.on_ = false;
    return kKeyNotFound;
  }
  if (out != nullptr) *out = std::move(found);
  return kDone;
}

// Places the cursor on the first entry with `key` and `record`.
Result NdxFile::FindExact(Cursor& cursor, const std::uint8_t* key, std::uint32_t record) {
  std::size_t length = static_cast<std::size_t>(layout_.key_length);
  Result r = DescendLowerBound(cursor, key, length);
  if (r != kDone) {
    Fail(cursor);
    return r;
  }
  // Equal keys are not searched by record number, so they are tried one by one, across leaves if
  // need be; the cost grows with the number of copies.
  int target = cursor.path_.back().index;
  while (true) {
    r = MoveForward(cursor, target, nullptr);
    if (r == kNoMoreKeys) return kKeyNotFound;
    if (r != kDone) return r;
    const Frame& leaf = cursor.path_.back();
    if (std::memcmp(leaf.node.key(leaf.index), key, length) != 0) return kKeyNotFound;
    if (leaf.node.record(leaf.index) == record) return kDone;
    target = leaf.index + 1;
  }
}

// Finds the cursor's place again when the file has changed since it was placed.
Result NdxFile::Refresh(Cursor& cursor) {
  if (cursor.generation_ == generation_) return kDone;
  // A copy is needed, because the descents in Restore reset the cursor and with it cursor.anchor_.
  std::optional<Cursor::Anchor> anchor = cursor.anchor_;
  if (!anchor && !cursor.path_.empty()) {
    const Frame& leaf = cursor.path_.back();
    using Kind = Cursor::Anchor::Kind;
    int n = leaf.node.count();
    // The path still holds the node copies from before the change, so the old place can be read
    // from them. In a leaf of 3 keys, index 1 is tied to entry 1, and index 3, the gap at the end,
    // to entry 2.
    if (leaf.index < n) {
      anchor = Cursor::Anchor{cursor.on_ ? Kind::kOnExact : Kind::kGapBeforeExact, leaf.node.key_text(leaf.index),
                              leaf.node.record(leaf.index)};
    } else if (n > 0) {
      anchor = Cursor::Anchor{Kind::kGapAfterExact, leaf.node.key_text(n - 1), leaf.node.record(n - 1)};
    }
  }
  // Without a key to hold on to, as in an empty leaf or a cursor never placed, the place becomes
  // before the first key.
  if (!anchor) {
    Reset(cursor);
    return kDone;
  }
  Result r = Restore(cursor, *anchor);
  if (r != kDone) Fail(cursor);
  return r;
}

Result NdxFile::Restore(Cursor& cursor, const Cursor::Anchor& anchor) {
  using Kind = Cursor::Anchor::Kind;
  const std::uint8_t* key = Bytes(anchor.key);
  std::size_t length = static_cast<std::size_t>(layout_.key_length);
  Result r = kDone;
  switch (anchor.kind) {
    case Kind::kOnLastOf:
      r = DescendUpperBound(cursor, key);
      if (r != kDone) return r;
      // One step back from the gap after all copies lands on the last of them or, if none is left,
      // on the nearest lower key.
      r = MoveBackward(cursor, cursor.path_.back().index - 1, nullptr);
      if (r == kNoMoreKeys) return kDone;  // before the first key
      return r;
    case Kind::kGapAfterAll:
      return DescendUpperBound(cursor, key);
    case Kind::kOnExact:
    case Kind::kGapBeforeExact:
    case Kind::kGapAfterExact:
      r = FindExact(cursor, key, anchor.record);
      // When the entry is gone, the cursor takes the gap where its key belongs. If B was erased
      // from A, B, C under a cursor standing on it, Next returns C and Previous returns A.
      if (r == kKeyNotFound) {
        return anchor.kind == Kind::kGapAfterExact ? DescendUpperBound(cursor, key)
                                                   : DescendLowerBound(cursor, key, length);
      }
      if (r != kDone) return r;
      // FindExact stands on the entry. The gap before it has the same index with on_ false; the
      // gap after it has the next index, which may equal the leaf's count.
      if (anchor.kind != Kind::kOnExact) cursor.on_ = false;
      if (anchor.kind == Kind::kGapAfterExact) ++cursor.path_.back().index;
      return kDone;
  }
  return kDone;
}

Result NdxFile::DoDepth(int& levels) {
  Cursor probe;
  Reset(probe);
  // Following the first children is enough, since all leaves of a sound tree lie at one depth. On
  // failure, levels holds the number of levels read until then.
  Result r = Descend(probe.path_, header_.root(), [](const Node&) { return 0; });
  levels = static_cast<int>(probe.path_.size());
  return r;
}

}  // namespace ndx
