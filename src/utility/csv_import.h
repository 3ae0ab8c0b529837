// Importing a CSV table into a catalog: the entries are appended after the
// last one, each saved as the new-entry screen saves it (linked to the
// entry saved before it, the header's last saved entry and count, the
// UPDATED stamp, the index keys while indexing is on). All or nothing: the
// whole text is read and checked before anything is written, and the
// records go to disk together at the end.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "console/clock.h"
#include "console/files.h"
#include "utility/verb_catalog.h"

namespace utility {

struct ImportResult {
  std::uint64_t entries = 0;       // saved, or that would be saved
  std::uint64_t deleted = 0;       // of them marked deleted
  std::uint32_t first_entry = 0;   // their numbers
  std::uint32_t last_entry = 0;
  std::uint64_t notices = 0;       // texts cut, characters replaced, amounts rounded
  bool keys_added = false;         // the index files were brought up to date
};

// Reads `text` (the whole file, named `file` in messages) into `catalog`.
// Notices (a text cut, a character replaced, an amount rounded, columns
// ignored) go to `notices`, one line each. Throws ExchangeError, with
// nothing written, for a file that cannot be read or a row that cannot be
// saved. With `dry_run` nothing is written at all.
ImportResult ImportCsv(console::FileSystem& files, console::Clock& clock, const VerbCatalog& catalog,
                       std::string_view text, const std::string& file, bool dry_run, std::ostream& notices);

// One line telling what was saved, or with `dry_run` what would be.
std::string ImportSummary(const ImportResult& result, const VerbCatalog& catalog, bool dry_run);

}  // namespace utility
