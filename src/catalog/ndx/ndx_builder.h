// Writing whole index files: an empty one, or one built bottom-up from
// entries already in key order (the rebuild of an index).
//
//   ndx::IndexDefinition definition{40, false, "DESCRIPTION"};
//   ndx::CreateIndex("KARDOX01.NDX", definition);    // no keys
//
//   ndx::BulkBuilder builder;
//   builder.Start("KARDOX01.TMP", definition, entries.size());
//   for (auto& e : entries) builder.Add(e.key, e.record);   // in key order
//   builder.Finish();                                    // then rename over the old file
//
// The builder fills every leaf (the last ones share out what is left, so no
// block is nearly empty), writes each block once as it is completed, and
// keeps only one block per level in memory. Equal keys are kept in the
// order given.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/ndx/ndx_block_file.h"
#include "catalog/ndx/ndx_node.h"

namespace ndx {

struct IndexDefinition {
  int key_length = 40;
  bool unique = false;
  std::string expression;  // the key expression text, for example "DESCRIPTION"; at most 100 characters
};

// Creates the file (or empties an existing one) as an index without keys.
// kBadArgument for a key length outside 1 to 100 or an unusable expression,
// kIoError when the file cannot be written.
Result CreateIndex(const std::string& path, const IndexDefinition& definition, console::FileSystem* files = nullptr);

class BulkBuilder {
 public:
  // Writes through `files`, or the real files when none is given.
  explicit BulkBuilder(console::FileSystem* files = nullptr);
  ~BulkBuilder();
  // The nodes under construction point at the builder's layout.
  BulkBuilder(const BulkBuilder&) = delete;
  BulkBuilder& operator=(const BulkBuilder&) = delete;

  // Creates (or empties) `path` for an index of exactly `count` entries.
  Result Start(const std::string& path, const IndexDefinition& definition, std::uint64_t count);
  // The next entry: `key` exactly the key length (kBadKeyLength), `record`
  // from 1 (kBadArgument), keys in ascending byte order (kNotSorted; equal
  // keys in a unique index: kKeyExists), no more than `count` of them.
  Result Add(std::string_view key, std::uint32_t record);
  // Writes the last blocks and the header and makes the file durable.
  // kNotSorted when fewer entries came than announced.
  Result Finish();

  // Block writes of the build.
  BlockStats stats() const;
  // The device's code of the failure behind kIoError (61 disk full, ...).
  int device_code() const { return device_code_; }

 private:
  struct Level;
  Result Fail(Result r);
  Result CompleteNode(std::size_t level, const std::string& highest_key);
  Result AddChild(std::size_t level, std::uint32_t block, const std::string& highest_key);
  Result Emit(const Node& node, std::uint32_t& block);
  Result Flush();

  Device device_;
  std::unique_ptr<BlockFile> file_;
  Layout layout_;
  IndexDefinition definition_;
  std::uint64_t count_ = 0;
  std::uint64_t added_ = 0;
  std::string previous_key_;
  std::vector<Level> levels_;
  std::uint32_t next_block_ = 1;
  std::uint32_t root_ = 0;
  std::uint32_t buffered_from_ = 1;
  std::vector<std::uint8_t> buffer_;
  Result failed_ = kDone;
  int device_code_ = 0;
  BlockStats final_stats_;
};

}  // namespace ndx
