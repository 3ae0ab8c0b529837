/*
 * Puts CAVEL into its starting state and hands over to the planner menu. StartUp drops the files
 * held from an earlier run before it opens them again, so the step can be repeated.
 */
#include "cavel/start_up.h"

#include "cavel/function_keys.h"
#include "cavel/help_file.h"
#include "cavel/policy_record.h"
#include "cavel/screens.h"
#include "console/numbers.h"

namespace cavel {
namespace {

constexpr std::size_t kForeOffset = 0;
constexpr std::size_t kBackOffset = 17;

void AssignFunctionKeys(console::Keyboard& keys) {
  keys.ClearAssignments();
  for (const auto& assigned : kFunctionKeys) keys.AssignFunctionKey(assigned.number, console::CharKey(assigned.code));
}

bool Showable(const ColourPair& pair) {
  return pair.fore >= 0 && pair.fore <= 31 && pair.back >= 0 && pair.back <= 15;
}

}  // namespace

ColourPair ColoursFromRecord(std::string_view record) {
  std::string full(record);
  // Zero padding keeps both reads inside the string when the record is short; a record of zero
  // bytes gives 0 on 0, which ends as 7 on 0.
  full.resize(kColourRecordLength, '\0');
  ColourPair pair{console::GetInt16(full, kForeOffset), console::GetInt16(full, kBackOffset)};
  if (!Showable(pair)) pair = ColourPair{};
  if (pair.fore == pair.back) pair.fore = 7;
  return pair;
}

Step StartUp(Cavel& cavel) {
  cavel.colour_file.reset();
  cavel.policy_file.reset();
  cavel.help_file.reset();
  AssignFunctionKeys(cavel.con.keys());
  // Typed figures are discarded and the defaults return, such as final expenses of 15000.
  cavel.state.worksheet = WorksheetState{};

  cavel.colour_file = cavel.files.OpenRecords(kColourFileName, kColourRecordLength);
  const ColourPair colours = ColoursFromRecord(cavel.colour_file->Read(kColourRecord));
  cavel.colours.fore = colours.fore;
  cavel.colours.back = colours.back;
  cavel.NormalColours();

  cavel.policy_file = cavel.files.OpenRecords(kPolicyFileName, kPolicyRecordLength);
  // Seeding runs while help_file is still reset, before it is opened here.
  SeedHelpFile(cavel.files, cavel.shipped_help_file);
  cavel.help_file = cavel.files.OpenRecords(kHelpFileName, kHelpRecordLength);
  return Step::kPlannerMenu;
}

}  // namespace cavel
