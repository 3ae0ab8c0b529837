// The open files of the current catalog: the main file, by level the second
// and third files, and the header file.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "console/files.h"
#include "console/numbers.h"
#include "catalog/catalog_names.h"
#include "catalog/catalog_records.h"
#include "catalog/entry_number.h"
#include "catalog/header_file.h"
#include "catalog/level.h"
#include "catalog/read_ahead.h"
#include "catalog/redo_log.h"
#include "catalog/save_journal.h"

namespace catalog {

// The highest entry a catalog's files are read or written at.
inline constexpr EntryNumber kLargestRecord{4000000000u};

// How the writes of an open catalog reach its files.
enum class CatalogWrites {
  kDirect,          // each on disk when it returns (UTILITY, whose import keeps its own journal)
  kThroughRedoLog,  // through the catalog's redo log (redo_log.h): KARDO, the phone's new entry
};

class Catalog {
 public:
  // Opens the header file only; the entry files follow with OpenEntryFiles
  // once the level is known.
  Catalog(console::FileSystem& files, const CatalogNames& names, CatalogWrites writes = CatalogWrites::kDirect);

  HeaderFile& header() { return header_; }
  const CatalogNames& names() const { return names_; }
  // How many whole records the main file holds.
  std::uint32_t MainRecordCount() { return main_->file->RecordCount(); }

  // Opens the main file, and by level the second and third file; files that
  // do not exist are created empty.
  void OpenEntryFiles(Level level);

  // Records of an entry. Read one entry after another, they come from
  // blocks read ahead (see ReadAhead); the forms with `into` reuse its
  // storage. An entry number that names no record (0, or above
  // kLargestRecord) is code 5.
  std::string ReadMain(EntryNumber entry);
  std::string ReadSecond(EntryNumber entry);
  std::string ReadThird(EntryNumber entry);
  void ReadMain(EntryNumber entry, std::string& into);
  void ReadSecond(EntryNumber entry, std::string& into);
  void ReadThird(EntryNumber entry, std::string& into);
  void WriteMain(EntryNumber entry, const std::string& record);
  void WriteSecond(EntryNumber entry, const std::string& record);
  void WriteThird(EntryNumber entry, const std::string& record);

  bool has_second() const { return second_ != nullptr; }
  bool has_third() const { return third_ != nullptr; }

  // A save through the redo log (kThroughRedoLog) is whole or absent: its
  // writes, and the index changes of `indexes` (may be null), are held from
  // BeginSave until EndSave confirms them with one sync of the log (see
  // CatalogSave). A failure of the disk in EndSave throws DeviceError with
  // the save taken back; false when an index file refused the save's
  // blocks (the save stands without them, redo_log.h rule 8). A write
  // outside a save is a save of its own.
  void BeginSave(HeldIndexChanges* indexes);
  bool EndSave();
  // The save ends unconfirmed; nothing of it was written.
  void RevokeSave() noexcept;
  // The redo log's checkpoint (its rule 5); with `closing`, the catalog is
  // left for good and the emptied log removed. Nothing for kDirect.
  void Checkpoint(bool closing = false);

  // The undo note of the previous version (save_journal.h). Its note holds
  // the records a save changes as they are now; `linked_entry` is the
  // entry a new entry links to (0 for a save of an existing entry).
  SaveNote NoteBeforeSave(EntryNumber entry, EntryNumber linked_entry);
  std::optional<SaveNote> PendingSave() { return journal_.Pending(); }
  // Puts back the records a save had changed, as its note holds them, and
  // drops the note.
  void RestoreBeforeSave(const SaveNote& note);

 private:
  static std::uint32_t RecordNumber(EntryNumber entry);

  // A record file and its read-ahead block.
  struct EntryFile {
    std::unique_ptr<console::RecordFile> file;
    ReadAhead ahead;
    explicit EntryFile(std::unique_ptr<console::RecordFile> opened) : file(std::move(opened)), ahead(*file) {}
  };
  static std::unique_ptr<EntryFile> Open(std::unique_ptr<console::RecordFile> file);
  // `file` as the catalog writes it: through the redo log when it has one.
  std::unique_ptr<console::RecordFile> Logged(std::unique_ptr<console::RecordFile> file, LoggedFile which);
  void ForgetReadAhead();
  static void Read(EntryFile* file, std::size_t length, EntryNumber entry, std::string& into);
  static void Write(EntryFile* file, EntryNumber entry, const std::string& record);

  console::FileSystem& files_;
  CatalogNames names_;
  std::unique_ptr<RedoLog> log_;  // null for kDirect
  HeaderFile header_;
  std::unique_ptr<EntryFile> main_;
  std::unique_ptr<EntryFile> second_;
  std::unique_ptr<EntryFile> third_;
  SaveJournal journal_;

  // The main, second and third file (nullptr where the level has none).
  EntryFile* FileOf(std::size_t i);
};

// A save of a catalog through its redo log, taken back unless confirmed:
// a failure that leaves the save's steps before Confirm leaves nothing of it.
class CatalogSave {
 public:
  CatalogSave(Catalog& catalog, HeldIndexChanges* indexes) : catalog_(catalog) { catalog_.BeginSave(indexes); }
  ~CatalogSave() {
    if (!confirmed_) catalog_.RevokeSave();
  }
  CatalogSave(const CatalogSave&) = delete;
  CatalogSave& operator=(const CatalogSave&) = delete;
  // False when an index file refused the save's blocks (Catalog::EndSave).
  bool Confirm() {
    confirmed_ = true;
    return catalog_.EndSave();
  }

 private:
  Catalog& catalog_;
  bool confirmed_ = false;
};

// The number the next new entry gets, counting from `from`, the entry after
// the header's count: records past the count that are in use
// (IsInUseStatus: saved by a run that ended before it stored the count) are
// passed over, `passing` told of each before the next is read. `entries` is
// an open Catalog or a CatalogReader (catalog_reader.h).
template <typename Entries>
EntryNumber FirstFreeEntry(Entries& entries, EntryNumber from, const std::function<void()>& passing = {}) {
  std::string record;
  EntryNumber entry = from;
  for (entries.ReadMain(entry, record); IsInUseStatus(console::GetInt16(record, main_record::kStatus));
       entries.ReadMain(entry, record)) {
    if (passing) passing();
    entry = entry.Next();
  }
  return entry;
}

}  // namespace catalog
