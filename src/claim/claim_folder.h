// The claim folder: the PDF, the spreadsheet and a copy of every attachment
// of the reported entries, byte for byte, named for an insurer's portal
// ("12-TELEVISION-1.jpg"). It is written as a temporary folder beside the
// one named and renamed into place once complete, so it is there whole or
// not at all.
//
// The temporary of "DIR" is ".DIR.bb-folder-" and six letters or digits,
// held by its writer as an output's temporary is (console/temporary_files.h);
// a writer first removes those that stopped runs left beside DIR.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "claim/claim_data.h"
#include "claim/claim_report.h"
#include "console/output_file.h"

namespace claim {

inline constexpr const char* kFolderReportName = "claim-report.pdf";
inline constexpr const char* kFolderSpreadsheetName = "contents.xlsx";

struct FolderOutcome {
  int pages = 0;            // of the PDF
  std::size_t rows = 0;     // of the spreadsheet
  std::size_t copies = 0;   // attachments copied
};

// Throws ClaimRefused unless `dir` may take a claim folder: it does not
// exist or is an empty folder, and it is no place of the suite's in
// `suite_folders` (a file of the suite, an attachment folder or a place
// inside one; see backup/output_target.h).
void RefuseFolderTarget(const std::string& dir, const std::vector<std::string>& suite_folders);

// Writes the folder `dir`, refused as RefuseFolderTarget refuses it; other
// failures throw DeviceError, and leave nothing at `dir`.
FolderOutcome WriteClaimFolder(const ClaimData& data, const ReportOptions& options, console::OutputFiles& outputs,
                               const std::string& dir, const std::vector<std::string>& suite_folders);

// `path` without slashes at its end: the folder a claim folder is made as.
std::string WithoutTrailingSlashes(std::string path);

// What a claim folder's temporary has after the folder's name.
inline constexpr std::string_view kStagedFolderMark = ".bb-folder-";

// Whether `name` (without a folder) has the form of a claim folder's
// temporary, and those that stopped runs left in `folder`.
bool IsStagedFolderName(std::string_view name);
std::vector<std::string> LeftBehindClaimFolders(const std::string& folder);

// "<entry>-<description>-<n>.<ext>", made safe as the attachment store
// makes names; the extension is that of the stored name, and an entry
// without a description gives "<entry>-<n>.<ext>".
std::string CopyName(const ClaimEntry& entry, std::size_t n, const std::string& stored_name);

}  // namespace claim
