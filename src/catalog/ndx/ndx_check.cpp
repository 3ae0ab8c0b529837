/*
 * Checks an index tree in two ways. Both walks start at the root and recurse left to right, so
 * keys come up in leaf order, and both pass the lowest and highest key of a subtree up to its
 * parent, which holds them against its interior keys. One walk reads node by node through NdxFile,
 * counts what it meets in a report and words the first problem it finds. The other loads the whole
 * file into memory, hands keys to a callback as it goes and stops at a fault with a bare result
 * code.
 */
#include "catalog/ndx/ndx_check.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_set>
#include <vector>

namespace ndx {
namespace {

// Limits the recursion of both walks. A block met twice is refused separately, so this stops a
// long chain of different blocks.
constexpr int kMaxLevels = 40;

// The lowest and highest key below a node.
struct Span {
  // While this is false, low and high mean nothing; it stays false below an empty leaf.
  bool any = false;
  std::string low;
  std::string high;
};

class TreeChecker {
 public:
  TreeChecker(NdxFile& file, TreeReport& report) : file_(file), report_(report) {}

  Result Run() {
    Span all;
    Result r = Visit(file_.header().root(), 0, all);
    if (r != kDone) return r;
    // Block 0 is the header and never visited, so it is taken off too: 10 blocks with 7 visited
    // leave 10 - 1 - 7 = 2 unused.
    report_.unused_blocks = file_.header().block_count() - 1 - visited_.size();
    return kDone;
  }

 private:
  Result Problem(std::string text) {
    report_.problem = std::move(text);
    return kDamaged;
  }

  Result Visit(std::uint32_t block, int level, Span& span) {
    std::string where = "block " + std::to_string(block);
    if (level >= kMaxLevels) return Problem(where + ": more than 40 levels");
    // Entered before the block is read, so that a cycle or a child shared by two parents ends here
    // and is not followed.
    if (!visited_.insert(block).second) return Problem(where + " reached twice");
    Node node;
    // Any failure of the read becomes kDamaged here, an I/O error included. If ReadNode itself
    // found damage, the file is marked as well and refuses later calls.
    if (file_.ReadNode(block, node) != kDone) return Problem(where + " unreadable or damaged");
    return node.is_leaf() ? VisitLeaf(node, level, where, span) : VisitInterior(node, level, where, span);
  }

  Result VisitLeaf(const Node& node, int level, const std::string& where, Span& span) {
    ++report_.leaves;
    // The first leaf sets the depth for the others: a root that is a leaf gives 1, a leaf at level
    // 2 gives 3.
    if (report_.depth == 0) report_.depth = level + 1;
    if (report_.depth != level + 1) return Problem(where + ": leaves at different depths");
    if (node.count() == 0 && level > 0) ++report_.empty_leaves;
    for (int i = 0; i < node.count(); ++i) {
      std::string key = node.key_text(i);
      // last_key_ carries over from leaf to leaf, so the first key here is compared with the last
      // key before it, even across empty leaves. Equal keys pass.
      if (report_.keys > 0 && key < last_key_) return Problem(where + ": keys out of order");
      last_key_ = key;
      ++report_.keys;
      if (!span.any) span.low = key;
      span.high = key;
      span.any = true;
    }
    return kDone;
  }

  Result VisitInterior(const Node& node, int level, const std::string& where, Span& span) {
    ++report_.interior_nodes;
    // A node with n keys has n + 1 children; key c is the upper limit of child c and the lower
    // limit of child c + 1.
    for (int c = 0; c <= node.count(); ++c) {
      Span child;
      Result r = Visit(node.child(c), level + 1, child);
      if (r != kDone) return r;
      if (c > 0 && child.any && child.low < node.key_text(c - 1)) {
        return Problem(where + ": a key below the interior key before it");
      }
      if (c < node.count() && child.any) {
        std::string separator = node.key_text(c);
        if (child.high > separator) return Problem(where + ": a key above its interior key");
        // With separator M, a child ending at P is damage, while one ending at K is still
        // searchable and is just counted.
        if (child.high < separator) ++report_.inexact_separators;
      }
      if (child.any) {
        if (!span.any) span.low = child.low;
        span.high = child.high;
        span.any = true;
      }
    }
    return kDone;
  }

  NdxFile& file_;
  TreeReport& report_;
  std::unordered_set<std::uint32_t> visited_;
  std::string last_key_;
};

// The whole file in memory, read in runs of this many blocks (1 MiB).
constexpr std::size_t kRunBlocks = 2048;

// The walk of WalkSoundTree over the file's image. Keys are compared where
// they lie in the image, so nothing is copied but what `take` keeps.
class SoundWalk {
 public:
  SoundWalk(NdxFile& file, const KeyTaker& take)
      : file_(file),
        take_(take),
        layout_(file.layout()),
        block_count_(file.header().block_count()),
        length_(static_cast<std::size_t>(layout_.key_length)),
        reached_(block_count_, false) {}

  Result Run() {
    Result r = ReadImage();
    if (r != kDone) return r;
    Bounds none;
    Span all;
    return Visit(file_.header().root(), 0, none, all);
  }

 private:
  // The interior keys around a node that the nearest ancestors give it.
  struct Bounds {
    // nullptr means no limit on that side, as along the left or right edge of the tree.
    const std::uint8_t* low = nullptr;
    const std::uint8_t* high = nullptr;
  };
  struct Span {
    const std::uint8_t* low = nullptr;  // nullptr: no key below the node
    const std::uint8_t* high = nullptr;
  };

  Result ReadImage() {
    // Not cleared first: every byte is read over.
    image_.reset(new std::uint8_t[static_cast<std::size_t>(block_count_) * kBlockSize]);
    // The last run is shorter: 5000 blocks are read as 2048, 2048 and 904.
    for (std::uint32_t first = 0; first < block_count_;) {
      const std::size_t count = std::min<std::size_t>(kRunBlocks, block_count_ - first);
      Result r = file_.ReadRun(first, count, &image_[static_cast<std::size_t>(first) * kBlockSize]);
      if (r != kDone) return r;
      first += static_cast<std::uint32_t>(count);
    }
    return kDone;
  }

  // Key i of a node as it lies in the image (the node's entries are the
  // block's bytes unchanged).
  const std::uint8_t* KeyAt(std::uint32_t block, int i) const {
    // Entries begin 4 bytes into the block, and 8 bytes of each come before its key. With a record
    // size of 48, key 2 of block 3 lies at 3 * 512 + 4 + 2 * 48 + 8 = 1644.
    return &image_[static_cast<std::size_t>(block) * kBlockSize + 4 +
                   static_cast<std::size_t>(i) * static_cast<std::size_t>(layout_.record_size) + 8];
  }
  int Compare(const std::uint8_t* a, const std::uint8_t* b) const { return std::memcmp(a, b, length_); }

  bool InOrder(std::uint32_t block, const Node& node, const Bounds& bounds) const {
    for (int i = 0; i < node.count(); ++i) {
      const std::uint8_t* key = KeyAt(block, i);
      if (i > 0 && Compare(KeyAt(block, i - 1), key) > 0) return false;
      if (bounds.low != nullptr && Compare(key, bounds.low) < 0) return false;
      if (bounds.high != nullptr && Compare(key, bounds.high) > 0) return false;
    }
    return true;
  }

  Result Visit(std::uint32_t block, int level, const Bounds& bounds, Span& span) {
    // The range tests must come before reached_[block], which they keep within the vector.
    if (level >= kMaxLevels || block == 0 || block >= block_count_ || reached_[block]) return kDamaged;
    reached_[block] = true;
    Block bytes;
    std::memcpy(bytes.data(), &image_[static_cast<std::size_t>(block) * kBlockSize], kBlockSize);
    Node node(&layout_);
    if (node.Parse(bytes, block_count_) != kDone || !InOrder(block, node, bounds)) return kDamaged;
    return node.is_leaf() ? VisitLeaf(block, node, level, span) : VisitInterior(block, node, level, bounds, span);
  }

  Result VisitLeaf(std::uint32_t block, const Node& node, int level, Span& span) {
    if (depth_ == 0) depth_ = level + 1;
    if (depth_ != level + 1) return kDamaged;
    for (int i = 0; i < node.count(); ++i) {
      const std::uint8_t* key = KeyAt(block, i);
      if (last_key_ != nullptr && Compare(key, last_key_) < 0) return kDamaged;
      last_key_ = key;
      // The pointer leads into the image, which is freed when the walk ends, so a taker that wants
      // the key later has to copy it.
      take_(key, node.record(i));
      if (span.low == nullptr) span.low = key;
      span.high = key;
    }
    return kDone;
  }

  Result VisitInterior(std::uint32_t block, const Node& node, int level, const Bounds& bounds, Span& span) {
    for (int c = 0; c <= node.count(); ++c) {
      // The outermost children inherit this node's own limits. With keys D and K and an upper
      // limit T, the children get up to D, D to K, and K to T.
      const Bounds inner{c > 0 ? KeyAt(block, c - 1) : bounds.low, c < node.count() ? KeyAt(block, c) : bounds.high};
      Span child;
      Result r = Visit(node.child(c), level + 1, inner, child);
      if (r != kDone) return r;
      if (child.low == nullptr) continue;
      if (c > 0 && Compare(child.low, KeyAt(block, c - 1)) < 0) return kDamaged;
      if (c < node.count() && Compare(child.high, KeyAt(block, c)) > 0) return kDamaged;
      if (span.low == nullptr) span.low = child.low;
      span.high = child.high;
    }
    return kDone;
  }

  NdxFile& file_;
  const KeyTaker& take_;
  const Layout& layout_;
  const std::uint32_t block_count_;
  const std::size_t length_;
  std::unique_ptr<std::uint8_t[]> image_;
  std::vector<bool> reached_;
  int depth_ = 0;
  const std::uint8_t* last_key_ = nullptr;
};

}  // namespace

Result WalkSoundTree(NdxFile& file, const KeyTaker& take) {
  if (file.damaged()) return kDamaged;
  return SoundWalk(file, take).Run();
}

Result CheckTree(NdxFile& file, TreeReport& report) {
  // The walk reads zero depth and zero keys as nothing seen yet, so a reused report must be
  // cleared first.
  report = TreeReport{};
  return TreeChecker(file, report).Run();
}

}  // namespace ndx
