/*
 * Maps each help step to its page and to the screen it returns to, and supplies a data directory
 * with the installed help text when it has none.
 */
#include "cavel/help_file.h"

#include <fstream>
#include <iterator>

#include "cavel/start_up.h"

namespace cavel {

HelpPage HelpPageOf(Step help) {
  switch (help) {
    case Step::kMenuHelp:
      return {163, 175, 17, true};
    case Step::kWorksheetHelp:
      return {176, 191, 20, false};
    // The policy list and policy editing share this page, though HelpOrigin sends them back to
    // different screens.
    default:
      return {192, 206, 20, false};
  }
}

Step HelpOrigin(Step help) {
  switch (help) {
    case Step::kMenuHelp:
      return Step::kPlannerMenu;
    case Step::kWorksheetHelp:
      return Step::kWorksheet;
    case Step::kPolicyEditingHelp:
      return Step::kPolicyEditingResume;
    default:
      return Step::kPolicyList;
  }
}

std::string ShippedHelpFile(const std::string& program_directory) {
  if (program_directory.empty()) return {};
  for (const std::string& candidate :
       {program_directory + "/" + kHelpFileName, program_directory + "/../share/belongingsbook/" + kHelpFileName}) {
    if (std::ifstream(candidate)) return candidate;
  }
  return {};
}

// A help file that already holds a record is left as it is; a missing or empty one is filled. The
// installed text is copied only if its size is a whole number of records, since a partial one
// would not fit the record layout.
void SeedHelpFile(console::FileSystem& files, const std::string& shipped) {
  if (shipped.empty()) return;
  if (files.Exists(kHelpFileName) && files.OpenRecords(kHelpFileName, kHelpRecordLength)->RecordCount() > 0) return;
  // The installed text is read-only and outside the data directory; what
  // is written goes through the file device like every data file.
  std::ifstream in(shipped, std::ios::binary);
  if (!in) return;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (text.empty() || text.size() % kHelpRecordLength != 0) return;
  auto out = files.CreateText(kHelpFileName);
  out->Write(text);
  out->Close();
}

}  // namespace cavel
