// The rollback journal of an index file: how a change of several blocks
// survives a stop at any write or sync.
//
// Beside "KARDOX01.NDX" lies "KARDOX01.NDJ" while the index is open. Before
// a change touches the index, the journal receives every block the change
// writes, as it is and as it will be, with the file's size before and after
// and a checksum over all of it; the journal is synced. Then the blocks are
// written to the index and the index is synced; then the journal is emptied.
// The opening of an index looks at a journal left behind:
//   - empty, torn or failing its checksum: the index was not touched yet;
//     the journal is dropped;
//   - whole, and the index holds every block as it was to be: the change
//     was complete (only the emptying was lost); the journal is dropped;
//   - whole otherwise: the blocks as they were are written back, the file is
//     cut to its size before, the index is synced, then the journal dropped.
// A stop during that repair leaves the journal in place for the next try.
// The index file itself stays a plain dBASE III index throughout.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "console/files.h"
#include "catalog/ndx/ndx_block_file.h"

namespace ndx {

// "DIR/KARDOX01.NDX" -> "DIR/KARDOX01.NDJ" (a name without extension gets ".NDJ").
std::string JournalPathOf(const std::string& index_path);

// One block of a change: what it holds before (absent for a block the
// change adds at the end) and after.
struct JournalBlock {
  std::uint32_t block = 0;
  bool existed = false;
  Block before{};
  Block after{};
};

struct JournalRecord {
  std::uint64_t size_before = 0;
  std::uint64_t size_after = 0;
  std::vector<JournalBlock> blocks;
};

std::vector<std::uint8_t> EncodeJournal(const JournalRecord& record);
// False when the bytes are not one whole journal record.
bool DecodeJournal(const std::vector<std::uint8_t>& bytes, JournalRecord& record);

class Journal {
 public:
  Journal(console::FileSystem& files, std::string index_path)
      : files_(files), path_(JournalPathOf(index_path)) {}
  // Removes the journal file (the index is whole whenever no change runs).
  ~Journal();
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;

  // Writes and syncs the record before the change touches the index.
  Result Begin(const JournalRecord& record);
  // After the index has been synced: the change is complete.
  Result End();
  // A change could be neither completed nor undone: the journal stays for
  // the next opening to repair the index.
  void Keep() { keep_ = true; }
  int device_code() const { return device_code_; }

 private:
  console::FileSystem& files_;
  std::string path_;
  std::unique_ptr<console::RandomAccessFile> file_;
  int device_code_ = 0;
  bool keep_ = false;
};

// Brings the index at `index_path` (open as `index`) back to a whole state
// when a journal lies beside it, and removes the journal. kDone also when
// there is none; kIoError when the repair could not be written (the journal
// then stays).
Result RecoverFromJournal(console::FileSystem& files, const std::string& index_path, BlockFile& index);

// The same for an index that is about to be replaced or is not there: the
// journal is dropped without looking at it.
Result DropJournal(console::FileSystem& files, const std::string& index_path);

}  // namespace ndx
