// The verbs of the claim package besides the PDF report:
//   utility claim set FIELD VALUE        (an empty VALUE clears the field)
//   utility claim show
//   utility [--catalog NAME] report xlsx [--location TEXT] [--entries LIST] [--force] FILE
//   utility [--catalog NAME] report folder [--paper a4|letter] [--location TEXT] [--entries LIST]
//                                          [--thumbnails-only] DIR
// and what they share with `report pdf`: the part of the household, the
// claim details, the summary line. FILE is refused as backup/output_target.h
// refuses it, DIR as claim/claim_folder.h does. Exit statuses as the other
// verbs': 0 done, 2 refused, told in one line on `err`, with nothing
// written.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "claim/claim_data.h"
#include "claim/claim_report.h"
#include "backup/output_target.h"
#include "utility/safekeeping_verbs.h"
#include "utility/verbs.h"

namespace utility {

// What the report verbs were asked for on the command line.
struct ClaimReportChoices {
  std::string paper = "a4";
  std::optional<std::string> location;  // --location TEXT
  std::optional<std::string> entries;   // --entries LIST
  bool thumbnails_only = false;
  backup::Overwrite overwrite = backup::Overwrite::kRefuse;  // --force (a FILE, never a DIR)
};

// The catalog's part asked for and the options of its report, the claim
// details read from the data directory, and the folders whose files of the
// suite no output may hit (backup/output_target.h).
struct ClaimRequest {
  claim::ClaimData data;
  claim::ReportOptions options;
  std::vector<std::string> suite_folders;
};
// Opens the catalog and hands `refuse_target` the suite's folders before
// anything is read, so that a target it refuses (by throwing) costs no
// reading. Throws as the verbs report.
using TargetCheck = std::function<void(const std::vector<std::string>& suite_folders)>;
ClaimRequest ReadClaimRequest(VerbDevices& d, SafekeepingDevices& s, const CatalogOption& catalog,
                              const ClaimReportChoices& choices, const TargetCheck& refuse_target);

// "the catalog HOUSE, 2 entries, total value $4,001.00" (with the part,
// "the catalog HOUSE, 7 entries (entries 3, 7-12), ...").
std::string ClaimSummary(const claim::ClaimData& data);

int ReportXlsxVerb(VerbDevices& d, SafekeepingDevices& s, const CatalogOption& catalog,
                   const ClaimReportChoices& choices, const std::string& file);
int ReportFolderVerb(VerbDevices& d, SafekeepingDevices& s, const CatalogOption& catalog,
                     const ClaimReportChoices& choices, const std::string& dir);
int ClaimSetVerb(VerbDevices& d, SafekeepingDevices& s, const std::string& field, const std::string& value);
int ClaimShowVerb(VerbDevices& d, SafekeepingDevices& s);

}  // namespace utility
