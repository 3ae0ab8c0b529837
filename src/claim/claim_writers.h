// What the reports' module gives the programs: the writers of the claim
// report, the spreadsheet and the claim folder, under the name
// kClaimWritersSymbol (see claim_report.h).
#pragma once

#include "claim/claim_folder.h"
#include "claim/claim_report.h"
#include "claim/spreadsheet.h"

namespace claim {

struct ClaimWriters {
  decltype(&WriteClaimReport) report;
  decltype(&WriteClaimSpreadsheet) spreadsheet;
  decltype(&WriteClaimFolder) folder;
};
inline constexpr const char* kClaimWritersSymbol = "bb_claim_writers";

}  // namespace claim
