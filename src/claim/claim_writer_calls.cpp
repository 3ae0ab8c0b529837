// The programs' writers of the claim package: each calls the one of the
// same name in the reports' module, loaded on the first call.
#include "claim/claim_writers.h"
#include "console/program_module.h"

namespace claim {
namespace {

// A missing module is a report that cannot be made, told in one line.
const ClaimWriters& Writers() {
  return console::ModuleTable<ClaimRefused, ClaimWriters>(console::ReportModulePath(), kClaimWritersSymbol);
}

}  // namespace

int WriteClaimReport(const ClaimData& data, const ReportOptions& options, console::OutputFiles& outputs,
                     const std::string& path) {
  return Writers().report(data, options, outputs, path);
}

std::size_t WriteClaimSpreadsheet(const ClaimData& data, const ClaimDetails& details, const console::DateTime& date,
                                  console::OutputFiles& outputs, const std::string& path) {
  return Writers().spreadsheet(data, details, date, outputs, path);
}

FolderOutcome WriteClaimFolder(const ClaimData& data, const ReportOptions& options, console::OutputFiles& outputs,
                               const std::string& dir, const std::vector<std::string>& suite_folders) {
  return Writers().folder(data, options, outputs, dir, suite_folders);
}

}  // namespace claim
