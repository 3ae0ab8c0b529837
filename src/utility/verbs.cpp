/*
 * Carries out the command-line verbs that check, rebuild, export, import and attach. Each verb
 * does its work in a lambda under one guard: it opens the catalog, which refuses one that is
 * missing or in use, calls the library that does the work, writes its result to the verb's output
 * and returns an exit status. Failures travel as exceptions to the guard, which turns them into a
 * line on the error stream, so code after a failing call does not run and no success line is
 * printed.
 */
#include "utility/verbs.h"

#include <functional>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>

#include "attachments/attachment_store.h"
#include "attachments/catalog_entries.h"
#include "console/terminal_text.h"
#include "catalog/catalog_records.h"
#include "catalog/record_fields.h"
#include "exchange/csv_export.h"
#include "exchange/csv_import.h"
#include "exchange/dbf_export.h"
#include "catalog/maintenance/device_failure.h"
#include "console/user_error.h"
#include "exchange/exchange_files.h"
#include "exchange/import_table.h"
#include "catalog/maintenance/index_check.h"
#include "catalog/maintenance/index_rebuild.h"
#include "utility/left_behind.h"
#include "utility/verb_guard.h"
#include "catalog/maintenance/misread_amounts.h"
#include "attachments/catalog_attachments.h"
#include "console/cp437_text.h"
#include "catalog/maintenance/verb_catalog.h"

namespace utility {
namespace {

// The kCatalog family makes the guard tell a disk's failure in UTILITY's words instead of the
// error's own text.
int Guarded(VerbDevices& d, const std::function<int()>& verb) { return RunVerb(d, VerbFamily::kCatalog, verb); }

// Naming comes before opening, so a name that breaks the rules is refused before any catalog file
// is opened.
catalog::VerbCatalog Open(VerbDevices& d, const CatalogOption& option) {
  return catalog::OpenVerbCatalog(d.files, catalog::ChooseCatalog(d.files, option));
}

// The catalog's files must belong together before its indexes are built
// or checked.
void RefuseUnindexable(const catalog::VerbCatalog& catalog) {
  const auto refusal = catalog::IndexingRefusal(catalog.facts, catalog.names);
  if (refusal.empty()) return;
  std::string line;
  // The refusal comes in parts meant for separate screen rows; here they are joined by single
  // blanks, so that "A" and "B" give "A B", because a verb's refusal is one line.
  for (const std::string& part : refusal) line += (line.empty() ? "" : " ") + part;
  throw console::UserError(console::TerminalSafe(line));
}

void ListRows(std::ostream& out, std::uint32_t entry, const std::vector<attachments::Attachment>& list) {
  for (const attachments::Attachment& a : list) {
    // The widths 5, 4 and 10 with two blanks between them match the heading AttachmentsVerb
    // prints. std::left stays in force until changed, so std::right is set again for the size and
    // for the next row's entry number.
    out << std::setw(5) << entry << "  " << std::left << std::setw(4) << attachments::TypeName(a.type) << std::right
        << "  " << std::setw(10) << a.size << "  " << console::TerminalSafe(a.name) << "\n";
  }
}

}  // namespace

// Four checks run one after another: the indexes, orphaned attachments, files left behind and
// misread amounts. A finding in one does not stop the next, so a single run reports everything;
// anything found turns the exit status into kExitDiffer, which is not an error.
int CheckVerb(VerbDevices& d, const CatalogOption& option) {
  return Guarded(d, [&] {
    const catalog::VerbCatalog catalog = Open(d, option);
    RefuseUnindexable(catalog);
    catalog::IndexFindings findings;
    catalog::CheckIndexes(d.files, catalog.names, catalog::EntriesToIndex(catalog.facts), catalog::Progress{},
                          findings);
    const auto targets = catalog::IndexTargetsOf(catalog.names.data_file_name);
    bool all_ok = true;
    // Findings and targets are matched by position, so both must list the three index files in the
    // same order. Each file gets its summary line, whether or not it is in order.
    for (std::size_t i = 0; i < 3; ++i) {
      const catalog::IndexFinding& f = findings[i];
      all_ok = all_ok && f.ok();
      d.out << console::TerminalSafe(catalog::TrimRight(targets[i].file_name)) << " (" << targets[i].caption
            << "): " << catalog::FindingSummary(f) << "\n";
      // The examples quote index keys, which are the catalog's code page 437 text.
      for (const std::string& example : f.examples) {
        d.out << "    " << console::TerminalSafe(console::Cp437ToUtf8(example)) << "\n";
      }
    }
    const std::vector<std::string> orphans = attachments::OrphanAttachmentLines(d.files, catalog.names);
    for (const std::string& line : orphans) d.out << console::TerminalSafe(line) << "\n";
    // all_ok is only ever lowered: each step joins its own result with the earlier one, so a later
    // check that finds nothing cannot hide an earlier finding.
    all_ok = orphans.empty() && all_ok;
    const std::vector<std::string> left_behind = LeftBehindLines(d.files, catalog.names);
    for (const std::string& line : left_behind) d.out << console::TerminalSafe(line) << "\n";
    all_ok = left_behind.empty() && all_ok;
    const std::vector<std::string> misread = catalog::MisreadAmountLines(d.files, catalog);
    for (const std::string& line : misread) d.out << console::TerminalSafe(line) << "\n";
    all_ok = misread.empty() && all_ok;
    return all_ok ? kExitDone : kExitDiffer;
  });
}

int RebuildVerb(VerbDevices& d, const CatalogOption& option) {
  return Guarded(d, [&] {
    const catalog::VerbCatalog catalog = Open(d, option);
    RefuseUnindexable(catalog);
    const catalog::RebuildResult result =
        catalog::RebuildIndexes(d.files, catalog.names, catalog::EntriesToIndex(catalog.facts), {});
    // RebuildIndexes reports a failure in its result instead of throwing, so it is turned into a
    // refusal here; otherwise the verb would end with kExitDone.
    if (result.outcome != catalog::RebuildResult::Outcome::kBuilt) {
      // A device code of 0 means that the disk did not refuse, and the index library's own result
      // number is given instead.
      const std::string reason = result.device_code != 0 ? catalog::DeviceFailureText(result.device_code)
                                                         : "index code " + std::to_string(ndx::ResultNumber(result.code));
      throw console::UserError("index file " + std::to_string(result.failed_index) + " could not be written (" +
                               reason + "); the old index files are as they were");
    }
    d.out << "The three index files of " << console::TerminalSafe(catalog.name()) << " are built: " << result.keys[0]
          << ", " << result.keys[1] << " and " << result.keys[2] << " keys.\n";
    return kExitDone;
  });
}

namespace {

// An export never goes over a file of the suite, nor over another file
// unless it may; the standard output always may.
void RefuseExportTarget(VerbDevices& d, const catalog::VerbCatalog& catalog, const std::string& file,
                        backup::Overwrite overwrite) {
  // The name "-" stands for the standard output, which has no path to compare with the suite's
  // folders and nothing to overwrite.
  if (file != "-") backup::RefuseTarget(file, backup::SuiteFolders(d.files, &catalog.names), overwrite);
}

}  // namespace

int ExportCsvVerb(VerbDevices& d, const CatalogOption& option, bool with_deleted, exchange::FormulaText formulas,
                  const std::string& file, backup::Overwrite overwrite) {
  return Guarded(d, [&] {
    const catalog::VerbCatalog catalog = Open(d, option);
    // Comes after the catalog is open, because the folders to keep out of depend on its names, and
    // before WriteWholeFile, so that a refused target is not touched.
    RefuseExportTarget(d, catalog, file, overwrite);
    // ExportCsv sees only a stream; WriteWholeFile decides from the file name where that stream
    // leads.
    exchange::WriteWholeFile(
        file, d.out, [&](std::ostream& out) { exchange::ExportCsv(d.files, catalog, with_deleted, formulas, out); });
    return kExitDone;
  });
}

int ExportDbfVerb(VerbDevices& d, const CatalogOption& option, const std::string& file, backup::Overwrite overwrite) {
  return Guarded(d, [&] {
    const catalog::VerbCatalog catalog = Open(d, option);
    RefuseExportTarget(d, catalog, file, overwrite);
    // The time is taken from the verb's clock device, not from the system directly, so a caller
    // can supply a fixed one.
    exchange::WriteWholeFile(file, d.out,
                             [&](std::ostream& out) { exchange::ExportDbf(d.files, catalog, d.clock.Now(), out); });
    return kExitDone;
  });
}

int ImportCsvVerb(VerbDevices& d, const CatalogOption& option, const exchange::ImportOptions& options,
                  const std::string& file) {
  return Guarded(d, [&] {
    const catalog::VerbCatalog catalog = Open(d, option);
    const std::unique_ptr<std::istream> table = exchange::OpenImportTable(file, d.in, d.files, catalog.names);
    // What ImportCsv has to say on the way goes to the error stream, which leaves the standard
    // output to the summary alone. The same call serves a dry run, which is chosen in the options.
    const exchange::ImportResult result = exchange::ImportCsv(d.files, d.clock, catalog, *table, file, options, d.err);
    d.out << exchange::ImportSummary(result, catalog, options.dry_run) << "\n";
    return kExitDone;
  });
}

int AttachVerb(VerbDevices& d, const CatalogOption& option, std::uint32_t entry, const std::vector<std::string>& files) {
  return Guarded(d, [&] {
    const catalog::VerbCatalog catalog = Open(d, option);
    attachments::CatalogAttachments attached(d.files, catalog.names);
    attached.store().RemoveLeftBehindCopies();
    // Holds the name the store gave each file, in the order of files; after a failure it lists
    // exactly the copies to take back.
    std::vector<std::string> stored;
    try {
      for (const std::string& file : files) stored.push_back(attached.store().Attach(entry, file, attached.held()));
    } catch (const attachments::AttachmentError&) {
      // All or none: the copies this run made go again.
      for (const std::string& name : stored) {
        // Each copy has its own try: one that cannot be removed is told on the error stream and
        // the rest are still tried. If the third of three files fails, the first two are detached
        // here.
        try {
          attached.store().Detach(entry, name);
        } catch (const attachments::AttachmentError& error) {
          d.err << "utility: " << error.what() << "\n";
        }
      }
      // Rethrows the failure that stopped the attaching, not one met while detaching, so the guard
      // reports the original cause.
      throw;
    }
    for (std::size_t i = 0; i < stored.size(); ++i) {
      d.out << "Attached to entry " << entry << ": " << console::TerminalSafe(stored[i]);
      // The store may keep a file under another name than the one typed; the source is added then,
      // so that the user can tell which file became which attachment.
      if (stored[i] != files[i]) d.out << " (from " << console::TerminalSafe(files[i]) << ")";
      d.out << "\n";
    }
    return kExitDone;
  });
}

int AttachmentsVerb(VerbDevices& d, const CatalogOption& option, std::optional<std::uint32_t> entry) {
  return Guarded(d, [&] {
    const catalog::VerbCatalog catalog = Open(d, option);
    attachments::CatalogAttachments attached(d.files, catalog.names);
    std::map<std::uint32_t, std::vector<attachments::Attachment>> lists;
    if (entry) {
      lists[*entry] = attached.store().List(*entry);
      // The assignment above makes a map entry even for an empty list. Clearing it lets the one
      // test below serve both a single entry and the whole catalog.
      if (lists[*entry].empty()) lists.clear();
    } else {
      lists = attached.store().ListAll();
    }
    // Having no attachments is an answer and not a failure, so the status is still kExitDone.
    if (lists.empty()) {
      d.out << (entry ? "Entry " + std::to_string(*entry) + " has no attachments.\n" : "No entry has attachments.\n");
      return kExitDone;
    }
    d.out << "ENTRY  TYPE        SIZE  NAME\n";
    // The map is ordered by key, so the entries are listed in rising number, each row repeating
    // its entry number.
    for (const auto& [number, list] : lists) ListRows(d.out, number, list);
    return kExitDone;
  });
}

int DetachVerb(VerbDevices& d, const CatalogOption& option, std::uint32_t entry, const std::string& name) {
  return Guarded(d, [&] {
    const catalog::VerbCatalog catalog = Open(d, option);
    attachments::CatalogAttachments attached(d.files, catalog.names);
    // Throws when the attachment cannot be detached, so the line below is printed only after the
    // store has done its work.
    attached.store().Detach(entry, name);
    d.out << "Detached " << console::TerminalSafe(name) << " from entry " << entry << ".\n";
    return kExitDone;
  });
}

}  // namespace utility
