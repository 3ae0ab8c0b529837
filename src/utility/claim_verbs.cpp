/*
 * Writes the claim spreadsheet or folder from the command line, and sets or shows the claim
 * details. The two report verbs share one path: ReadClaimRequest parses the part, opens the
 * catalog, has the target checked and only then reads the entries; the verb writes its output and
 * prints ClaimSummary's line. All four verbs run inside RunVerb, so what they throw surfaces
 * there.
 */
#include "utility/claim_verbs.h"

#include <functional>
#include <iostream>

#include "console/concat.h"
#include "console/terminal_text.h"
#include "claim/claim_folder.h"
#include "claim/money.h"
#include "claim/spreadsheet.h"
#include "catalog/maintenance/verb_catalog.h"
#include "utility/verb_guard.h"

namespace utility {
namespace {

int GuardedClaim(VerbDevices& d, const std::function<int()>& verb) {
  return RunVerb(d, VerbFamily::kFilesBeside, verb);
}

std::string Entries(std::size_t n) { return claim::Count(n) + (n == 1 ? " entry" : " entries"); }

}  // namespace

ClaimRequest ReadClaimRequest(VerbDevices& d, SafekeepingDevices& s, const CatalogOption& catalog,
                              const ClaimReportChoices& choices, const TargetCheck& refuse_target) {
  const claim::ReportPart part = claim::PartOf(choices.location, choices.entries);
  const catalog::VerbCatalog opened = catalog::OpenVerbCatalog(d.files, catalog::ChooseCatalog(d.files, catalog));
  std::vector<std::string> suite_folders = backup::SuiteFolders(d.files, &opened.names);
  // Must come before the next statement, which moves the folders away and reads the catalog's
  // entries.
  refuse_target(suite_folders);
  // The empty braces are the options, filled in below.
  ClaimRequest request{claim::ReadClaimData(d.files, opened.names, part), {}, std::move(suite_folders)};
  // Any text but "letter" means A4; the command line has already brought "LETTER" to lower case.
  request.options.paper = choices.paper == "letter" ? claim::Paper::kLetter : claim::Paper::kA4;
  request.options.date = d.clock.Now();
  request.options.thumbnails_only = choices.thumbnails_only;
  request.options.details = claim::ReadClaimDetails(s.data);
  return request;
}

std::string ClaimSummary(const claim::ClaimData& data) {
  std::string part;
  if (!data.part.entries.empty()) part = console::Concat({"entries ", data.part.entries_text});
  // With both parts the text reads "entries 3, 7-12 in LOCATION Kitchen"; the blank between is
  // added only when entries come first.
  if (data.part.location) part.append(part.empty() ? "" : " ").append("in LOCATION ").append(*data.part.location);
  std::string summary = console::Concat({"the catalog ", console::TerminalSafe(data.catalog_name), ", "});
  summary.append(Entries(data.entries.size()));
  // Typed text passes through TerminalSafe before it is printed, as the catalog's name does.
  if (!part.empty()) summary.append(" (").append(console::TerminalSafe(part)).append(")");
  return summary.append(", total value ").append(claim::Money(data.total));
}

int ReportXlsxVerb(VerbDevices& d, SafekeepingDevices& s, const CatalogOption& catalog,
                   const ClaimReportChoices& choices, const std::string& file) {
  return GuardedClaim(d, [&] {
    const ClaimRequest request = ReadClaimRequest(d, s, catalog, choices, [&](const auto& suite_folders) {
      // The overwrite choice is spent here; the writing below is not told of it.
      backup::RefuseTarget(file, suite_folders, choices.overwrite);
    });
    claim::WriteClaimSpreadsheet(request.data, request.options.details, request.options.date, s.outputs, file);
    d.out << "Wrote " << console::TerminalSafe(file) << ": " << ClaimSummary(request.data) << ".\n";
    return kExitDone;
  });
}

int ReportFolderVerb(VerbDevices& d, SafekeepingDevices& s, const CatalogOption& catalog,
                     const ClaimReportChoices& choices, const std::string& dir) {
  return GuardedClaim(d, [&] {
    // No overwrite choice goes into this check: --force does not apply to a folder.
    const ClaimRequest request = ReadClaimRequest(
        d, s, catalog, choices, [&](const auto& suite_folders) { claim::RefuseFolderTarget(dir, suite_folders); });
    // The suite's folders are handed over again, for the writing as for the check before it.
    const claim::FolderOutcome outcome =
        claim::WriteClaimFolder(request.data, request.options, s.outputs, dir, request.suite_folders);
    d.out << "Wrote " << console::TerminalSafe(dir) << "/: " << ClaimSummary(request.data) << "; "
          << claim::kFolderReportName << " (" << outcome.pages << (outcome.pages == 1 ? " page), " : " pages), ")
          << claim::kFolderSpreadsheetName << " and " << claim::Count(outcome.copies)
          << (outcome.copies == 1 ? " attachment" : " attachments") << ".\n";
    return kExitDone;
  });
}

int ClaimSetVerb(VerbDevices& d, SafekeepingDevices& s, const std::string& field_name, const std::string& value) {
  return GuardedClaim(d, [&] {
    const auto field = claim::DetailFieldNamed(field_name);
    if (!field) throw claim::ClaimRefused("claim set: " + field_name + " is not a field of the claim details");
    if (const auto refusal = claim::DetailRefusal(*field, value)) {
      throw claim::ClaimRefused(*refusal);
    }
    // Read, changed in one field and written back whole, so the other fields keep their values.
    // The checks above come first and throw before anything is written.
    claim::ClaimDetails details = claim::ReadClaimDetails(s.data);
    details[*field] = value;
    claim::WriteClaimDetails(s.outputs, s.data, details);
    if (value.empty()) {
      d.out << "Claim details: " << field_name << " cleared.\n";
    } else {
      d.out << "Claim details: " << field_name << " set.\n";
    }
    return kExitDone;
  });
}

int ClaimShowVerb(VerbDevices& d, SafekeepingDevices& s) {
  return GuardedClaim(d, [&] {
    const claim::ClaimDetails details = claim::ReadClaimDetails(s.data);
    for (const claim::DetailFieldName& f : claim::DetailFields()) {
      // An empty field still gets its line, "phone:" without a trailing blank.
      const std::string& value = details[f.field];
      d.out << f.name << ":";
      if (!value.empty()) d.out << " " << console::TerminalSafe(value);
      d.out << "\n";
    }
    return kExitDone;
  });
}

}  // namespace utility
