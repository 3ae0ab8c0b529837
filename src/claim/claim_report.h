// The claim report as a PDF: laid out once to count its pages, then drawn
// into the output file, which is renamed into place when complete.
//
// The report, the spreadsheet and the claim folder are made in the reports'
// module (console/program_module.h): the programs link claim_writer_calls.cpp,
// which calls the module's writers by these same names (or throws
// ClaimRefused naming the module when it is missing); the module and the
// tests link the writers themselves.
#pragma once

#include <string>

#include "console/clock.h"
#include "claim/claim_data.h"
#include "claim/claim_details.h"
#include "claim/paper.h"
#include "console/output_file.h"

namespace claim {

struct ReportOptions {
  Paper paper = Paper::kA4;
  console::DateTime date;
  // The compact report: thumbnails under the entries, no appendix.
  bool thumbnails_only = false;
  ClaimDetails details{};
};

// "12-21-2026": the date as the catalog stamps its entries.
std::string ReportDate(const console::DateTime& date);

// Writes the report of `data` to `path`; the number of pages. Failures
// throw DeviceError (nothing is left at `path` then, and a file that was
// there stays as it was).
int WriteClaimReport(const ClaimData& data, const ReportOptions& options, console::OutputFiles& outputs,
                     const std::string& path);

}  // namespace claim
