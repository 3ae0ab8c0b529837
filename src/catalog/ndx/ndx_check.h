// A check of a whole index tree, block by block: for the maintenance of
// index files and for tests that an index stays valid for every reader.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "catalog/ndx/ndx_file.h"

namespace ndx {

struct TreeReport {
  std::uint64_t keys = 0;
  int depth = 0;  // levels from the root to the leaves
  std::uint64_t leaves = 0;
  std::uint64_t interior_nodes = 0;
  // Leaves other than the root without keys: readable, but this component never leaves any.
  std::uint64_t empty_leaves = 0;
  // Interior keys above the highest key of their child: still in order, but
  // this component keeps them exact.
  std::uint64_t inexact_separators = 0;
  // Blocks of the file the tree does not reach (left behind by deletes).
  std::uint64_t unused_blocks = 0;
  std::string problem;  // what is wrong, when the result is kDamaged
};

// kDamaged (with `problem` set) when a block is unreadable or reached twice,
// leaves lie at different depths, or keys are out of order, within a node
// or against the interior keys above them.
Result CheckTree(NdxFile& file, TreeReport& report);

// Every key of a sound tree in key order, with its record number.
using KeyTaker = std::function<void(const std::uint8_t* key, std::uint32_t record)>;

// Reads the whole file once, in large sequential reads, and walks its tree
// in key order, handing each key to `take`. On the way it checks all that
// CheckTree checks and all that a step through the tree checks, so that
// kDone means: CheckTree finds nothing, and a walk by steps gives exactly
// these keys. Anything else (kDamaged, kIoError, ...) only says the tree is
// not known to be sound: the keys taken so far are no finding, and
// CheckTree and a walk by steps tell what is wrong and how far a reader
// gets. Memory: the file's size, while it runs.
Result WalkSoundTree(NdxFile& file, const KeyTaker& take);

}  // namespace ndx
