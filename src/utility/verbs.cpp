#include "utility/verbs.h"

#include <functional>
#include <iostream>
#include <new>

#include "console/device_error.h"
#include "kardo/storage/record_fields.h"
#include "utility/csv_export.h"
#include "utility/csv_import.h"
#include "utility/dbf_export.h"
#include "utility/device_failure.h"
#include "utility/exchange_error.h"
#include "utility/exchange_files.h"
#include "utility/index_check.h"
#include "utility/index_rebuild.h"
#include "utility/verb_catalog.h"

namespace utility {
namespace {

// Runs a verb: its errors become one line on stderr and exit status 2.
int Guarded(VerbDevices& d, const std::function<int()>& verb) {
  try {
    return verb();
  } catch (const ExchangeError& error) {
    d.err << "utility: " << error.what() << "\n";
  } catch (const console::DeviceError& error) {
    d.err << "utility: " << DeviceFailureText(error.code()) << " (code " << error.code() << ")\n";
  } catch (const std::bad_alloc&) {
    d.err << "utility: there is not enough memory for this catalog\n";
  }
  return kExitError;
}

VerbCatalog Open(VerbDevices& d, const CatalogOption& option) {
  return OpenVerbCatalog(d.files, ChooseCatalog(d.files, option));
}

// The catalog's files must belong together before its indexes are built
// or checked.
void RefuseUnindexable(const VerbCatalog& catalog) {
  const auto refusal = IndexingRefusal(catalog.facts, catalog.names);
  if (refusal.empty()) return;
  std::string line;
  for (const std::string& part : refusal) line += (line.empty() ? "" : " ") + part;
  throw ExchangeError(line);
}

}  // namespace

int CheckVerb(VerbDevices& d, const CatalogOption& option) {
  return Guarded(d, [&] {
    const VerbCatalog catalog = Open(d, option);
    RefuseUnindexable(catalog);
    IndexFindings findings;
    CheckIndexes(d.files, catalog.names, EntriesToIndex(catalog.facts), Progress{}, findings);
    const auto targets = IndexTargetsOf(catalog.names.data_file_name);
    bool all_ok = true;
    for (std::size_t i = 0; i < 3; ++i) {
      const IndexFinding& f = findings[i];
      all_ok = all_ok && f.ok();
      d.out << kardo::TrimRight(targets[i].file_name) << " (" << targets[i].caption << "): " << FindingSummary(f) << "\n";
      for (const std::string& example : f.examples) d.out << "    " << example << "\n";
    }
    return all_ok ? kExitDone : kExitDiffer;
  });
}

int RebuildVerb(VerbDevices& d, const CatalogOption& option) {
  return Guarded(d, [&] {
    const VerbCatalog catalog = Open(d, option);
    RefuseUnindexable(catalog);
    const RebuildResult result = RebuildIndexes(d.files, catalog.names, EntriesToIndex(catalog.facts), {});
    if (result.outcome != RebuildResult::Outcome::kBuilt) {
      const std::string reason = result.device_code != 0 ? DeviceFailureText(result.device_code)
                                                         : "index code " + std::to_string(result.code);
      throw ExchangeError("index file " + std::to_string(result.failed_index) + " could not be written (" + reason +
                          "); the old index files are as they were");
    }
    d.out << "The three index files of " << catalog.name() << " are built: " << result.keys[0] << ", "
          << result.keys[1] << " and " << result.keys[2] << " keys.\n";
    return kExitDone;
  });
}

int ExportCsvVerb(VerbDevices& d, const CatalogOption& option, bool with_deleted, const std::string& file) {
  return Guarded(d, [&] {
    const VerbCatalog catalog = Open(d, option);
    WriteWholeFile(file, d.out, [&](std::ostream& out) { ExportCsv(d.files, catalog, with_deleted, out); });
    return kExitDone;
  });
}

int ExportDbfVerb(VerbDevices& d, const CatalogOption& option, const std::string& file) {
  return Guarded(d, [&] {
    const VerbCatalog catalog = Open(d, option);
    WriteWholeFile(file, d.out, [&](std::ostream& out) { ExportDbf(d.files, catalog, d.clock.Now(), out); });
    return kExitDone;
  });
}

int ImportCsvVerb(VerbDevices& d, const CatalogOption& option, bool dry_run, const std::string& file) {
  return Guarded(d, [&] {
    const VerbCatalog catalog = Open(d, option);
    const std::string text = ReadWholeFile(file, d.in);
    const ImportResult result = ImportCsv(d.files, d.clock, catalog, text, file, dry_run, d.err);
    d.out << ImportSummary(result, catalog, dry_run) << "\n";
    return kExitDone;
  });
}

}  // namespace utility
