/*
 * Walks the tree depth first from the root, counting what it meets and stopping at the first
 * problem. Each visit hands the key range below its block up in a Span, which the parent compares
 * with its interior keys. visited_, last_key_ and the report's depth span the whole walk, so order
 * and depth are also checked from leaf to leaf.
 */
#include "catalog/ndx/ndx_check.h"

#include <unordered_set>

namespace ndx {
namespace {

constexpr int kMaxLevels = 40;

// The lowest and highest key below a node.
struct Span {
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
    // Block 0 is the header and no tree node: with 30 blocks and 27 visited, 2 are unused.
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
    if (!visited_.insert(block).second) return Problem(where + " reached twice");
    Node node;
    // Any read failure, a device error included, is reported as kDamaged here.
    if (file_.ReadNode(block, node) != kDone) return Problem(where + " unreadable or damaged");
    return node.is_leaf() ? VisitLeaf(node, level, where, span) : VisitInterior(node, level, where, span);
  }

  Result VisitLeaf(const Node& node, int level, const std::string& where, Span& span) {
    ++report_.leaves;
    // Depth 0 means no leaf was seen yet; the first one sets the depth for all others.
    if (report_.depth == 0) report_.depth = level + 1;
    if (report_.depth != level + 1) return Problem(where + ": leaves at different depths");
    if (node.count() == 0 && level > 0) ++report_.empty_leaves;
    for (int i = 0; i < node.count(); ++i) {
      std::string key = node.key_text(i);
      // Equal keys pass, as duplicates may follow each other.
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
    for (int c = 0; c <= node.count(); ++c) {
      Span child;
      Result r = Visit(node.child(c), level + 1, child);
      if (r != kDone) return r;
      if (c > 0 && child.any && child.low < node.key_text(c - 1)) {
        return Problem(where + ": a key below the interior key before it");
      }
      if (c < node.count() && child.any) {
        std::string separator = node.key_text(c);
        // For interior key M, a left child ending in M is exact, in K is counted as inexact, and
        // in N is a problem. The child to its right may start with M itself.
        if (child.high > separator) return Problem(where + ": a key above its interior key");
        if (child.high < separator) ++report_.inexact_separators;
      }
      // A child without keys has no range and leaves the span as it was.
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

}  // namespace

Result CheckTree(NdxFile& file, TreeReport& report) {
  report = TreeReport{};
  return TreeChecker(file, report).Run();
}

}  // namespace ndx
