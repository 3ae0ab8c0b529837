// The open files of the current catalog: the main file, by level the second
// and third files, and the header file.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "console/files.h"
#include "catalog/catalog_names.h"
#include "catalog/header_file.h"
#include "catalog/read_ahead.h"
#include "catalog/save_journal.h"

namespace catalog {

// Levels and their names.
inline constexpr int kLevelInsurance = 1;
inline constexpr int kLevelDetail = 3;
inline constexpr int kLevelComplete = 5;
// A header holding another value counts as the next level up.
inline bool HasSecondFile(int level) { return level > 2; }
inline bool HasThirdFile(int level) { return level > 4; }
std::string LevelName(int level);  // "INSURANCE", "DETAIL", "COMPLETE", "NOT SET"

class Catalog {
 public:
  // Opens the header file only; the entry files follow with OpenEntryFiles
  // once the level is known.
  Catalog(console::FileSystem& files, const CatalogNames& names);

  HeaderFile& header() { return header_; }
  const CatalogNames& names() const { return names_; }
  // How many whole records the main file holds.
  std::uint32_t MainRecordCount() { return main_->file->RecordCount(); }

  // Opens the main file, and by level the second and third file; files that
  // do not exist are created empty.
  void OpenEntryFiles(int level);

  // Records of an entry. Read one entry after another, they come from
  // blocks read ahead (see ReadAhead); the forms with `into` reuse its
  // storage.
  std::string ReadMain(double entry);
  std::string ReadSecond(double entry);
  std::string ReadThird(double entry);
  void ReadMain(double entry, std::string& into);
  void ReadSecond(double entry, std::string& into);
  void ReadThird(double entry, std::string& into);
  void WriteMain(double entry, const std::string& record);
  void WriteSecond(double entry, const std::string& record);
  void WriteThird(double entry, const std::string& record);

  bool has_second() const { return second_ != nullptr; }
  bool has_third() const { return third_ != nullptr; }

  // A save of `entry` is whole or absent (save_journal.h). Its note holds
  // the records the save changes as they are now; `linked_entry` is the
  // entry a new entry links to (0 for a save of an existing entry).
  SaveNote NoteBeforeSave(double entry, double linked_entry);
  void BeginSave(const SaveNote& note) { journal_.Begin(note); }
  void EndSave() { journal_.End(); }
  std::optional<SaveNote> PendingSave() { return journal_.Pending(); }
  // Puts back the records a save had changed, as its note holds them, and
  // drops the note.
  void RestoreBeforeSave(const SaveNote& note);

 private:
  static std::uint32_t RecordNumber(double entry);

  // A record file and its read-ahead block.
  struct EntryFile {
    std::unique_ptr<console::RecordFile> file;
    ReadAhead ahead;
    explicit EntryFile(std::unique_ptr<console::RecordFile> opened) : file(std::move(opened)), ahead(*file) {}
  };
  static std::unique_ptr<EntryFile> Open(std::unique_ptr<console::RecordFile> file);
  static void Read(EntryFile* file, std::size_t length, double entry, std::string& into);
  static void Write(EntryFile* file, double entry, const std::string& record);

  console::FileSystem& files_;
  CatalogNames names_;
  HeaderFile header_;
  std::unique_ptr<EntryFile> main_;
  std::unique_ptr<EntryFile> second_;
  std::unique_ptr<EntryFile> third_;
  SaveJournal journal_;

  // The main, second and third file (nullptr where the level has none).
  EntryFile* FileOf(std::size_t i);
};

}  // namespace catalog
