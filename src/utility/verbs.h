// UTILITY's command-line verbs, each on the catalog of the settings file
// or the one named: check, rebuild, export csv, export dbf, import csv,
// attach, attachments, detach.
// Each returns the exit status: 0 done, 1 (check) the indexes differ from
// the catalog, or it found orphan attachments
// (attachments/catalog_attachments.h) or what stopped runs left
// (left_behind.h), 2 a usage or data error, told in one line on `err`, with
// nothing changed, 3 a partial outcome (see kExitPartial).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "console/clock.h"
#include "console/files.h"
#include "exchange/csv_writer.h"
#include "backup/output_target.h"
#include "exchange/csv_import.h"

namespace utility {

inline constexpr int kExitDone = 0;
inline constexpr int kExitDiffer = 1;
inline constexpr int kExitError = 2;
// Something was changed and could not be undone (what was kept is told on
// `err`): the outcome is partial, never "nothing changed".
inline constexpr int kExitPartial = 3;

struct VerbDevices {
  console::FileSystem& files;
  console::Clock& clock;
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
};

using CatalogOption = std::optional<std::string>;  // --catalog NAME, as typed

int CheckVerb(VerbDevices& d, const CatalogOption& catalog);
int RebuildVerb(VerbDevices& d, const CatalogOption& catalog);
// The exports write FILE as backup/output_target.h allows (an existing file
// only with Overwrite::kReplace); "-" is the standard output.
int ExportCsvVerb(VerbDevices& d, const CatalogOption& catalog, bool with_deleted, exchange::FormulaText formulas,
                  const std::string& file, backup::Overwrite overwrite);
int ExportDbfVerb(VerbDevices& d, const CatalogOption& catalog, const std::string& file, backup::Overwrite overwrite);
int ImportCsvVerb(VerbDevices& d, const CatalogOption& catalog, const exchange::ImportOptions& options,
                  const std::string& file);
// Copies the files to the entry's attachments, all of them or, when one
// cannot be, none.
int AttachVerb(VerbDevices& d, const CatalogOption& catalog, std::uint32_t entry, const std::vector<std::string>& files);
// Lists the attachments of the entry, or of every entry, with size and type.
int AttachmentsVerb(VerbDevices& d, const CatalogOption& catalog, std::optional<std::uint32_t> entry);
int DetachVerb(VerbDevices& d, const CatalogOption& catalog, std::uint32_t entry, const std::string& name);

}  // namespace utility
