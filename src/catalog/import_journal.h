// The journal of an import in progress: how UTILITY's import of many new
// entries at once becomes whole or absent across a stop at any of its
// writes or syncs, and across a failure of the disk part way.
//
// While an import runs, its journal lies beside the catalog (the data-file
// name with the extension IMJ, for example KARDO.IMJ). The rules:
//
//  1. Before the import changes any file, the journal is written whole,
//     synced, and its name made durable in its directory. For every file
//     the import will change it holds whether the file existed, its length,
//     and the bytes before of each stretch the import writes over inside
//     that length (the record of the entry the first new one links to, the
//     header's count and entry saved last, records past the count that the
//     new entries take). What the import writes past a file's old end needs
//     no bytes: cutting the file back undoes it. A checksum closes the
//     journal; one that is empty, cut short or fails it belongs to an import
//     that has not changed anything yet.
//  2. An index file is changed only after a copy of it is whole beside it
//     (made as ".NAME.import-copying", synced, then renamed to
//     ".NAME.import-before", the directory synced). The file itself is then
//     changed where it stands, so it keeps its mode and any links to it.
//     While the journal is pending, a ".import-before" copy is that index
//     as it was before the import.
//  3. The import is confirmed by emptying the journal (cut to nothing,
//     synced) once the records, the header, the index files and whatever
//     else it changed are on disk; only then are the copies of rule 2
//     removed, and the journal last.
//  4. A pending journal is undone (RecoverUnfinishedImport): each index
//     with a copy first loses its own journal (so that it is never applied
//     to the old bytes), then gets the copy's bytes back, is cut to the
//     copy's length and synced; every other file gets its stretches' bytes
//     back and is cut to its old length, or is removed when it did not
//     exist before, each synced; then the journal is emptied and removed,
//     and the copies last. Each step can run again, so a stop during the
//     undo is undone at the next opening too.
//  5. With no journal pending, a copy of rule 2 is left from a confirmed
//     import whose tidying was cut off, and is removed.
//
// The catalog's lock keeps every other program off the catalog meanwhile,
// so the names of rule 2 are never those of another run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/files.h"
#include "catalog/catalog_names.h"
#include "catalog/entry_number.h"
#include "catalog/level.h"

namespace catalog {

// Bytes [offset, offset + length) of a file.
struct FileStretch {
  std::uint64_t offset = 0;
  std::uint64_t length = 0;
};

// A file an import changes, named as the catalog's files are ("KARDO.DAT",
// "B:HOUSE.INV"), and the stretches it writes over; a file it only appends
// to has none.
struct ChangedFile {
  std::string name;
  std::vector<FileStretch> stretches;
};

// "KARDO.DAT" -> "KARDO.IMJ".
std::string ImportJournalName(const std::string& data_file_name);

// The path of a file an import keeps for itself beside `path`, hidden and
// named by `role`: "DIR/KARDOX01.NDX", "before" -> "DIR/.KARDOX01.NDX.import-before".
std::string ImportTemporaryPath(const std::string& path, std::string_view role);

// What saving new entries `first` to `last` of a catalog at `level`
// changes, the first linked to `linked` (itself when it starts a chain):
// the entries' records in the files the level has, the linked entry's main
// record, and the header's count and entry saved last.
std::vector<ChangedFile> ChangesOfNewEntries(const CatalogNames& names, Level level, EntryNumber first,
                                             EntryNumber last, EntryNumber linked);

class ImportJournal {
 public:
  ImportJournal(console::FileSystem& files, const CatalogNames& names);

  // Rule 1: notes `changes` as the files stand now. A failure of the disk
  // throws DeviceError; nothing has been changed then.
  void Begin(const std::vector<ChangedFile>& changes);
  // Rule 2: a copy of each of the three index files; they may then be
  // changed, or written anew, where they stand.
  void CopyIndexes();
  // Rule 3: the import is whole. Once the journal is emptied nothing of the
  // tidying throws: what it leaves is removed at the next opening (rule 5).
  void Confirm();

 private:
  console::FileSystem& files_;
  std::string data_file_name_;
  std::string path_;
};

// Rules 4 and 5, for a catalog about to be worked on, its lock held, before
// its indexes are opened: true when a pending import was undone. Throws
// DeviceError when the disk refuses the undo; the journal then stays for
// the next try.
bool RecoverUnfinishedImport(console::FileSystem& files, const CatalogNames& names);

}  // namespace catalog
