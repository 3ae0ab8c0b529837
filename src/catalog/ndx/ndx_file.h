// One open .NDX index file: a B-tree of keys with their record numbers.
//
// Keys compare byte by byte as unsigned characters. Equal keys keep the
// order in which they were added: a new key goes after the keys equal to it.
// Each interior key is the highest key below its child, and stays so through
// adds and deletes. A node that overflows is split in two (in halves, or,
// when the new entry is its last, keeping the node full, so that keys added
// one after another at one place fill their blocks); a leaf emptied by a delete leaves
// the tree, and an interior node left with one child borrows from or merges
// with a neighbour, so that every leaf stays at the same depth and every
// interior node keeps at least one key.
//
// Every changing call reads all the blocks it needs before it writes any,
// then writes them through the rollback journal (ndx_journal.h): when it
// returns, the change is durable, and a stop at any write or sync leaves an
// index that the next opening brings back to the state before or after the
// change. Blocks that leave the tree stay in the file unused: the dBASE III
// layout has no list of free blocks (a rebuild by the bulk builder compacts
// the file).
//
// A change may instead be held for the catalog's redo log (HoldChanges):
// its blocks then stay in memory, seen by every later call, and reach the
// file only when the log has them durable (WriteHeld), without the index's
// own journal or a sync of its own.
//
// Damage is never used: opening checks what is cheap to check (the header,
// the file's size against its block count, the root block); every path an
// operation reads is checked on the way down (key counts, child pointers
// inside the file, keys in order within each block and within the interior
// keys above it). Once damage has been met, every further call on the file
// gives kDamaged, so nothing is ever written into a damaged tree.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalog/ndx/ndx_block_file.h"
#include "catalog/ndx/ndx_cursor.h"
#include "catalog/ndx/ndx_journal.h"
#include "catalog/ndx/ndx_layout.h"

namespace ndx {

struct OpenOptions {
  int key_length = 0;               // the key length the caller expects; 0 accepts any
  std::size_t cache_blocks = 4096;  // clean blocks kept in memory (2 MB)
  console::FileSystem* files = nullptr;  // the file device; none: the real files
};

class NdxFile {
 public:
  // Opens an existing index, first bringing it back to a whole state from
  // a journal left by a stop. kFileMissing, kIoError, kNotAnIndex,
  // kWrongKeyType, kWrongKeyLength, or kDamaged when the file's size is not
  // the block count of its header or its root block is 0, beyond the file
  // or unusable.
  static Result Open(const std::string& path, const OpenOptions& options, std::unique_ptr<NdxFile>& out);

  const Header& header() const { return header_; }
  const Layout& layout() const { return layout_; }

  // Stepping. On kDone `out` (when given) receives the entry the cursor is
  // now on. A step that runs off an end gives kNoMoreKeys and leaves the
  // cursor beyond that end, so that a step back returns the last (or first)
  // key. A fresh cursor stands before the first key.
  Result First(Cursor& cursor, Entry* out);
  Result Last(Cursor& cursor, Entry* out);
  Result Next(Cursor& cursor, Entry* out);
  Result Previous(Cursor& cursor, Entry* out);
  // The first key whose first prefix.size() bytes equal `prefix`; an empty
  // prefix acts as First. kKeyNotFound when there is none: the cursor then
  // stands before the first key that sorts after the prefix.
  // kBadKeyLength when the prefix is longer than the keys.
  Result Seek(Cursor& cursor, std::string_view prefix, Entry* out);

  // `key` must be exactly the key length (kBadKeyLength), `record` from 1
  // (kBadArgument). Insert gives kKeyExists on a unique index that holds the
  // key; afterwards `cursor` (when given) stands on the new key. Erase removes
  // the entry with that key and record number (the first one, should there
  // be several), kKeyNotFound when there is none; afterwards `cursor` stands
  // in the gap the entry leaves.
  Result Insert(std::string_view key, std::uint32_t record, Cursor* cursor);
  Result Erase(std::string_view key, std::uint32_t record, Cursor* cursor);

  // Every change is durable when it returns, so there is nothing left to
  // sync; kept for callers that make a point of it.
  Result Sync() const { return damaged_ ? kDamaged : kDone; }
  // Whether damage has been met: every call then gives kDamaged.
  bool damaged() const { return damaged_; }
  // The device's code of the last failure of the file or its journal.
  int device_code() const { return device_code_; }

  // Holding changes for the catalog's redo log. From HoldChanges on, every
  // change is kept in memory until the hold ends. HeldBlocks: the blocks as
  // they are to be, in block order (the header as block 0 when it changes).
  // WriteHeld: they go into the file, unsynced; when a write fails the
  // blocks as they were go back (kIoError). PutBackHeld: after WriteHeld,
  // the save they belonged to is taken back: the blocks as they were are
  // written and synced, the file cut to its old size. ForgetHeld ends the
  // hold: a change not yet written is dropped, one written stays.
  // A file whose blocks could not be put back is damaged for the run.
  void HoldChanges();
  bool holding() const { return file_->holding(); }
  std::vector<std::pair<std::uint32_t, Block>> HeldBlocks() const;
  Result WriteHeld();
  Result PutBackHeld();
  void ForgetHeld();

  // The number of levels from the root down to the first leaf.
  Result Depth(int& levels);
  // Reads and checks one node block (for checks of a whole tree).
  Result ReadNode(std::uint32_t block, Node& out);
  // Reads `count` blocks from `first` as they lie in the file, unchecked,
  // in one call (for a check that reads the whole file once). A failure
  // here says nothing about the tree, so it does not mark the file damaged.
  Result ReadRun(std::uint32_t first, std::size_t count, std::uint8_t* out);

  const BlockStats& stats() const { return file_->stats(); }
  void ResetStats() { file_->ResetStats(); }
  std::pair<std::uint64_t, std::uint64_t> Identity() const { return file_->Identity(); }

 private:
  using Frame = Cursor::Frame;
  using Path = std::vector<Frame>;
  class ChangeSet;

  NdxFile(std::unique_ptr<Device> device, const std::string& path, std::unique_ptr<BlockFile> file,
          const Header& header, const Layout& layout);
  Result Checked(Result r);
  Result CheckOrder(const Path& path, const Node& node) const;
  Result Abandon(const JournalRecord& record);

  template <class Choose>
  Result Descend(Path& path, std::uint32_t block, Choose choose);
  Result DescendLowerBound(Cursor& cursor, const std::uint8_t* text, std::size_t length);
  Result DescendUpperBound(Cursor& cursor, const std::uint8_t* key);
  Result MoveForward(Cursor& cursor, int target, Entry* out);
  Result MoveBackward(Cursor& cursor, int target, Entry* out);
  Result FindExact(Cursor& cursor, const std::uint8_t* key, std::uint32_t record);
  Result Refresh(Cursor& cursor);
  Result Restore(Cursor& cursor, const Cursor::Anchor& anchor);
  Result DoFirst(Cursor& cursor, Entry* out);
  Result DoLast(Cursor& cursor, Entry* out);
  Result DoNext(Cursor& cursor, Entry* out);
  Result DoPrevious(Cursor& cursor, Entry* out);
  Result DoSeek(Cursor& cursor, std::string_view prefix, Entry* out);
  Result DoInsert(std::string_view key, std::uint32_t record, Cursor* cursor);
  Result DoErase(std::string_view key, std::uint32_t record, Cursor* cursor);
  Result DoDepth(int& levels);
  Result DoReadNode(std::uint32_t block, Node& out);
  void Reset(Cursor& cursor) const;
  void Fail(Cursor& cursor) const;
  bool CountLeafVisit(Cursor& cursor, int direction) const;
  bool OnPath(const Path& path, std::uint32_t block) const;

  Result PreferEndOfRun(Cursor& place, const std::uint8_t* key);
  static int LeafSplitPoint(const Node& leaf, int at, std::size_t length, bool right_edge, bool& growing_here);
  static void PropagateMax(Path& path, std::size_t level, const std::string& key, std::vector<bool>& dirty);
  Result RemoveEmptyChild(Path& path, std::size_t level, std::vector<bool>& dirty, ChangeSet& changes);
  Result Commit(ChangeSet& changes);
  Result Hold(const ChangeSet& changes);

  std::unique_ptr<Device> device_;
  std::unique_ptr<BlockFile> file_;
  Journal journal_;
  Header header_;
  Layout layout_;
  bool damaged_ = false;
  int device_code_ = 0;
  // While changes are held: the header when the hold began, and the blocks
  // the held changes overwrite, as the file holds them.
  std::optional<Header> header_before_hold_;
  std::map<std::uint32_t, Block> blocks_before_hold_;
  // Counts the changes made to the file; cursors placed earlier find their place again.
  std::uint64_t generation_ = 1;
};

}  // namespace ndx
