// The redo log of a catalog: how a save becomes durable with one sync.
//
// The log lies beside the catalog under the save journal's name (stem +
// ".SAV", for example KARDO.SAV), a row of frames. A frame holds the bytes
// one save writes (the records of the main, second and third file and of
// the header, the blocks of the three index files), each with its file and
// offset, and a checksum over all of it. The rules:
//
//  1. While a save runs nothing of it reaches the catalog's files: its
//     records and index blocks are held in memory, where every read of the
//     save sees them.
//  2. The save is confirmed by appending its frame to the log and syncing
//     the log, once (a log the save creates has its name made durable in
//     its folder first). A frame that a stop cut short, or that fails its
//     checksum, and everything after it, belongs to no confirmed save.
//  3. Only a confirmed save's bytes are written to the catalog's files, and
//     without a sync of their own: until a checkpoint the files may lag the
//     log, never run ahead of it.
//  4. When writing the records fails (the disk refuses a record that grows
//     a file), the save is taken back before any index block is written:
//     the bytes it overwrote go back, the files grown are cut to their old
//     length, each synced, and only then is its frame cut off the log.
//     Should that fail too, the frame stands, and the next opening
//     completes the save (rule 6).
//  5. A checkpoint syncs every file of the catalog, then empties the log
//     (cut to nothing, synced): every few hundred saves, when KARDO ends,
//     before it hands over to another program. A stop in between leaves
//     the log as it was, replayed again by rule 6. A log that is empty or
//     not there needs none: whatever emptied it synced the files first.
//  6. Every program that opens a catalog replays its log first: every whole
//     frame, in order, is written to the files, the files are synced, then
//     the log is emptied and removed. Writing a frame's bytes again changes
//     nothing, so a replay that a stop cut off runs again whole.
//  7. Every change of a catalog's records or index files made while its
//     log may hold frames goes through the log: a change written past it
//     would be undone by a replay writing an older frame over it.
//  8. An index file that refuses its blocks (once the records are written)
//     does not take the save back, as an index that refuses a key never
//     has: its blocks as they were go back, the save's frame is written
//     again without them, and the index is reported. One whose blocks
//     cannot be put back either keeps them in the frame (the next opening
//     completes it) and is refused for the rest of the run.
//
// A save journal of the previous version (an undo note, save_journal.h)
// has another first four bytes; it is left to its own recovery.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "console/files.h"
#include "catalog/catalog_names.h"

namespace catalog {

// The files a frame writes, by their part in the catalog.
enum class LoggedFile : std::uint8_t { kMain, kSecond, kThird, kHeader, kIndex1, kIndex2, kIndex3 };
inline constexpr std::size_t kLoggedFileCount = 7;

struct LoggedWrite {
  LoggedFile file = LoggedFile::kMain;
  std::uint64_t offset = 0;
  std::string bytes;
};

// A frame's bytes, and the frames of a log read back: every whole frame
// up to the first that is not (rule 2).
std::string EncodeFrame(const std::vector<LoggedWrite>& writes);
std::vector<std::vector<LoggedWrite>> DecodeFrames(const std::string& log);

// The index files' part of a save (EntryIndexes): their blocks held while
// the save runs, and what becomes of them when it is confirmed or not.
class HeldIndexChanges {
 public:
  virtual ~HeldIndexChanges() = default;
  // Rule 1: the open index files hold their changes from now on.
  virtual void HoldChanges() = 0;
  virtual void GatherHeld(std::vector<LoggedWrite>& into) = 0;
  // Rule 3: the held blocks into the files (rule 8 for those refused).
  struct Written {
    bool all = true;                     // every file took its blocks
    std::vector<LoggedFile> taken_back;  // files refused, their blocks as they were back
  };
  virtual Written WriteHeld() = 0;
  // The hold ends; blocks not yet written are dropped.
  virtual void ForgetHeld() = 0;
};

class RedoLog {
 public:
  RedoLog(console::FileSystem& files, const CatalogNames& names);
  RedoLog(const RedoLog&) = delete;
  RedoLog& operator=(const RedoLog&) = delete;
  ~RedoLog();

  // A save begins (rule 1); `indexes` may be null.
  void Begin(HeldIndexChanges* indexes);
  bool holding() const { return holding_; }
  // A write of `file`: held while a save runs, otherwise a save of its own.
  void Write(LoggedFile file, std::uint64_t offset, std::string bytes);
  // The bytes held at `offset` of `file`, or null.
  const std::string* Held(LoggedFile file, std::uint64_t offset) const;
  // The held writes of `file` from `from` on, in order.
  std::map<std::pair<LoggedFile, std::uint64_t>, std::string>::const_iterator HeldFrom(LoggedFile file,
                                                                                      std::uint64_t from) const;
  std::map<std::pair<LoggedFile, std::uint64_t>, std::string>::const_iterator HeldEnd() const {
    return held_.end();
  }
  // Where the last held write of `file` ends, 0 when none is held.
  std::uint64_t HeldSize(LoggedFile file) const;
  // Rules 2 and 3 (4 on a failure, which is thrown as DeviceError). False
  // when an index file refused the save's blocks (rule 8).
  bool Confirm();
  // The save ends unconfirmed: what it held is dropped; nothing was written.
  void Revoke() noexcept;
  // Rule 5. With `remove`, the emptied log goes too (the program ends).
  void Checkpoint(bool remove = false);
  // Frames appended since the last checkpoint.
  int frames() const { return frames_; }

 private:
  console::RandomAccessFile& FileOf(LoggedFile file);
  std::uint64_t AppendFrame(const std::string& frame);
  void WriteRecords(std::vector<LoggedWrite>& before, std::array<std::uint64_t, kLoggedFileCount>& sizes);
  void TakeBack(const std::vector<LoggedWrite>& before, const std::array<std::uint64_t, kLoggedFileCount>& sizes,
                std::uint64_t frame_at);
  void WriteFrameAgain(std::uint64_t frame_at, std::vector<LoggedWrite> writes, const std::vector<LoggedFile>& without);
  void EndSave();

  console::FileSystem& files_;
  std::array<std::string, kLoggedFileCount> paths_;
  std::string log_path_;
  std::array<std::unique_ptr<console::RandomAccessFile>, kLoggedFileCount> open_;
  bool holding_ = false;
  HeldIndexChanges* indexes_ = nullptr;
  std::map<std::pair<LoggedFile, std::uint64_t>, std::string> held_;
  int frames_ = 0;
};

// Rule 6, for a catalog about to be opened, its lock held: true when the
// log held frames. DeviceError when the disk refuses; the log then stays.
bool ReplayRedoLog(console::FileSystem& files, const CatalogNames& names);

}  // namespace catalog
