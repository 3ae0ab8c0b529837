// The claim folder: the PDF, the spreadsheet and a copy of every attachment
// of the reported entries, byte for byte, named for an insurer's portal
// ("12-TELEVISION-1.jpg"). It is written as a temporary folder beside the
// one named and renamed into place once complete, so it is there whole or
// not at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "utility/claim_report/claim_data.h"
#include "utility/claim_report/claim_report.h"
#include "utility/output_file.h"

namespace utility::claim {

inline constexpr const char* kFolderReportName = "claim-report.pdf";
inline constexpr const char* kFolderSpreadsheetName = "contents.xlsx";

struct FolderOutcome {
  int pages = 0;            // of the PDF
  std::size_t rows = 0;     // of the spreadsheet
  std::size_t copies = 0;   // attachments copied
};

// Writes the folder `dir`, which must not exist or be empty (ClaimRefused
// otherwise); other failures throw DeviceError, and leave nothing at `dir`.
FolderOutcome WriteClaimFolder(const ClaimData& data, const ReportOptions& options, OutputFiles& outputs,
                               const std::string& dir);

// "<entry>-<description>-<n>.<ext>", made safe as the attachment store
// makes names; the extension is that of the stored name, and an entry
// without a description gives "<entry>-<n>.<ext>".
std::string CopyName(const ClaimEntry& entry, std::size_t n, const std::string& stored_name);

}  // namespace utility::claim
