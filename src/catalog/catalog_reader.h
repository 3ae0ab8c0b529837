// A catalog's entry files opened to be read, never written: every pass over
// a whole catalog (the exports, the claim report, the keys of the indexes,
// the check, the facts) and UTILITY's look-ups of single entries.
//
// Opening creates no file: a file that is not there, or that the level
// does not have, reads as records of zero bytes, as does every record past
// a file's end. Each file reads ahead (read_ahead.h), so a pass in entry
// order reads 1,024 entries' records per call to the system.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "console/files.h"
#include "catalog/catalog_names.h"
#include "catalog/entry_number.h"
#include "catalog/level.h"
#include "catalog/read_ahead.h"

namespace catalog {

class CatalogReader {
 public:
  CatalogReader(console::FileSystem& files, const CatalogNames& names, Level level);

  bool has_main() const { return main_ != nullptr; }
  bool has_second() const { return second_ != nullptr; }
  bool has_third() const { return third_ != nullptr; }
  // Whole records of the main file (0 when there is none).
  std::uint32_t MainRecordCount();

  // Records of an entry into `into`, which keeps its storage. Entry 0 names
  // no record (code 5).
  void ReadMain(EntryNumber entry, std::string& into);
  void ReadSecond(EntryNumber entry, std::string& into);
  void ReadThird(EntryNumber entry, std::string& into);
  void Read(EntryRecord which, EntryNumber entry, std::string& into);

 private:
  struct File {
    std::unique_ptr<console::RecordFile> file;
    ReadAhead ahead;
    explicit File(std::unique_ptr<console::RecordFile> opened)
        : file(std::move(opened)), ahead(*file, kEntriesPerBlock * file->record_length()) {}
  };
  friend class EntryPass;
  // A pass reads the files of each entry side by side: blocks of one count
  // of entries keep them in step, and all three (666 KB) stay in the
  // processor's cache while they are used.
  static constexpr std::size_t kEntriesPerBlock = 1024;

  static std::unique_ptr<File> OpenIfThere(console::FileSystem& files, const std::string& name, std::size_t length);
  static void Read(File* file, std::size_t length, EntryNumber entry, std::string& into);

  std::unique_ptr<File> main_;
  std::unique_ptr<File> second_;
  std::unique_ptr<File> third_;
};

// Entries `first` to `last` of a catalog in entry order, each with the
// records of the files the reader has (zero bytes for the others). The
// records shown are valid until the next step; the reader is not read
// otherwise while the pass runs.
class EntryPass {
 public:
  EntryPass(CatalogReader& reader, EntryNumber first, EntryNumber last);
  // The records it shows may stand in the pass itself.
  EntryPass(const EntryPass&) = delete;
  EntryPass& operator=(const EntryPass&) = delete;

  // Moves to the next entry; false after the last.
  bool Next() {
    if (entry_ >= last_) return false;
    entry_ = entry_.Next();
    if (reader_.main_) main_ = reader_.main_->ahead.Record(entry_.value());
    if (reader_.second_) second_ = reader_.second_->ahead.Record(entry_.value());
    if (reader_.third_) third_ = reader_.third_->ahead.Record(entry_.value());
    return true;
  }
  EntryNumber entry() const { return entry_; }
  std::string_view main() const { return main_; }
  std::string_view second() const { return second_; }
  std::string_view third() const { return third_; }
  // Inline: the exports ask for it for every field of every entry.
  std::string_view record(EntryRecord which) const {
    return which == EntryRecord::kMain ? main_ : which == EntryRecord::kSecond ? second_ : third_;
  }

 private:
  CatalogReader& reader_;
  EntryNumber entry_;
  EntryNumber last_;
  std::string zeros_;  // the records of the files the reader does not have
  std::string_view main_, second_, third_;
};

}  // namespace catalog
