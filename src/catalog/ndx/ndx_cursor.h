// A position in an index: on a key, or in the gap between two keys.
//
// The cursor holds copies of the blocks on its path from the root, so that
// stepping within a leaf reads nothing. When the file has been changed since
// the cursor was placed, the cursor finds its place again by key and record
// number before it moves.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalog/ndx/ndx_node.h"

namespace ndx {

// A key and its record number, as stepping returns them.
struct Entry {
  std::string key;
  std::uint32_t record = 0;
};

class Cursor {
 public:
  Cursor() = default;

 private:
  friend class NdxFile;

  struct Frame {
    std::uint32_t block;
    Node node;
    int index;  // interior: the child taken; leaf: the entry on or before which the cursor stands
  };

  // How to find the place again once the file has changed.
  struct Anchor {
    enum class Kind {
      kOnLastOf,        // on the last entry with `key` (a key just added)
      kOnExact,         // on `key` with `record`
      kGapBeforeExact,  // just before `key` with `record`
      kGapAfterExact,   // just after `key` with `record`
      kGapAfterAll,     // after every entry with `key`
    };
    Kind kind;
    std::string key;
    std::uint32_t record = 0;
  };

  // Empty: before the first key.
  std::vector<Frame> path_;
  // On path_.back()'s entry `index`, or in the gap before it.
  bool on_ = false;
  // The file's change count when the path was taken; 0: never placed.
  std::uint64_t generation_ = 0;
  // Leaves entered by steps in one direction since the cursor was placed or
  // turned: a walk that enters more leaves than the file has blocks is going
  // round in a damaged tree.
  std::uint64_t leaf_visits_ = 0;
  int direction_ = 0;
  std::optional<Anchor> anchor_;
};

}  // namespace ndx
