// Importing a CSV table into a catalog: the entries are appended after the
// last one, each saved as the new-entry screen saves it (linked to the
// entry saved before it, the header's last saved entry and count, the
// UPDATED stamp, the index keys while indexing is on). Whole or absent:
// the table is read and checked in a first pass before anything is
// written; the second pass saves the rows under one journal for the whole
// import (catalog/import_journal.h), which a failure undoes at once and a
// stop at the next opening of the catalog. The table is read as a stream,
// a piece at a time, so its size does not bound the memory needed.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

#include "console/clock.h"
#include "console/files.h"
#include "catalog/maintenance/verb_catalog.h"

namespace exchange {

struct ImportResult {
  std::uint64_t entries = 0;       // saved, or that would be saved
  std::uint64_t deleted = 0;       // of them marked deleted
  std::uint32_t first_entry = 0;   // their numbers
  std::uint32_t last_entry = 0;
  std::uint64_t notices = 0;       // texts cut, characters replaced, amounts rounded
  bool keys_added = false;         // the index files were brought up to date
};

struct ImportOptions {
  bool dry_run = false;  // check and tell what would be saved; nothing is written at all
  // Import a file whose bytes (by their SHA-256) were imported into the
  // catalog before; without it such a file is refused.
  bool again = false;
};

// Reads `table` (named `file` in messages, read from its start in each of
// two passes) into `catalog`. Notices (a text cut, a character replaced,
// an amount rounded, columns ignored) go to `notices`, one line each.
// Throws UserError for a file that cannot be read, a row that cannot
// be saved or a file imported before, DeviceError for a disk that fails:
// every file is then as it was. Throws PartialChange when the files could
// not be put back (the next opening of the catalog undoes the import).
ImportResult ImportCsv(console::FileSystem& files, console::Clock& clock, const catalog::VerbCatalog& catalog,
                       std::istream& table, const std::string& file, const ImportOptions& options,
                       std::ostream& notices);

// One line telling what was saved, or with `dry_run` what would be.
std::string ImportSummary(const ImportResult& result, const catalog::VerbCatalog& catalog, bool dry_run);

}  // namespace exchange
