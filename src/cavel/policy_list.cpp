/*
 * Shows the policy table as a list, turns function keys into the next step and lays out the
 * printed list. List mode refills the table in memory from the file on entry, so edits that were
 * not saved are gone once the list is shown again. Printing reads the file into a table of its own
 * and leaves the one in memory alone.
 */
#include "cavel/policy_list.h"

#include "cavel/function_keys.h"
#include "cavel/printing.h"
#include "cavel/screen_areas.h"
#include "cavel/screens.h"
#include "console/screen_parts.h"

namespace cavel {
namespace {

constexpr const char* kHeading = "INSURED     COMPANY              POLICY NUMBER     TYPE        VALUE";

// Editing takes an advisory lock on the policy file, kept for the rest of
// the run; a policy file another program edits is left alone.
bool LockedForEditing(Cavel& cavel) {
  if (cavel.policy_file->TryLock()) return true;
  cavel.con.At(23, 3, std::string(kPolicyFileName) + " is in use by another program.  " + std::string(console::kPushAnyKey));
  cavel.con.WaitForKey();
  return false;
}

}  // namespace

PolicyTable ReadPolicyFile(console::RecordFile& file) {
  PolicyTable table;
  // Records count from 1, the table from 0: slot 1 is record 1 and table[0].
  for (int slot = 1; slot <= kPolicySlots; ++slot)
    table[static_cast<std::size_t>(slot - 1)] = DecodePolicyRecord(file.Read(static_cast<std::uint32_t>(slot)));
  return table;
}

void DrawPolicyScreen(Cavel& cavel, bool reload) {
  DrawFrame(cavel, "POLICY RECORDS");
  console::DrawLegend(cavel, {{3, " F1 - Add/Edit "}, {21, " F6 - Print "}, {44, " F2 - Help "}, {66, " F9 - Menu "}});
  cavel.con.HideCursor();
  cavel.con.At(3, kPolicyRowColumn, kHeading);
  // Comes before the rows are drawn; without a reload they show the table in memory, unsaved edits
  // included.
  if (reload) cavel.state.policies = ReadPolicyFile(*cavel.policy_file);
  for (int slot = 1; slot <= kPolicySlots; ++slot)
    cavel.con.At(ScreenRowOfSlot(slot), kPolicyRowColumn, FormatPolicyRow(cavel.state.policies[static_cast<std::size_t>(slot - 1)]));
}

std::vector<std::string> PolicyListLines(const PolicyTable& table) {
  std::vector<std::string> lines{"", std::string(29, ' ') + "INSURANCE POLICY RECORDS", "", "", "",
                                 std::string("    ") + kHeading, ""};
  for (int slot = 1; slot <= kPolicySlots; ++slot) {
    lines.push_back("    " + FormatPolicyRow(table[static_cast<std::size_t>(slot - 1)]));
    // The same gaps as on the screen, where rows 10 and 16 hold no slot.
    if (slot == 5 || slot == 10) lines.emplace_back();
  }
  // Fills up the page: 7 heading lines, 15 rows, 2 gaps and 41 blanks make 65 lines.
  lines.insert(lines.end(), 41, "");
  return lines;
}

Step PolicyList(Cavel& cavel) {
  DrawPolicyScreen(cavel, true);
  for (;;) {
    switch (FunctionKeyOf(cavel.con.keys().Read())) {
      case 10:
        return Step::kHandBack;
      case 9:
        return Step::kPlannerMenu;
      case 6:
        return Step::kPolicyPrint;
      case 1:
        if (LockedForEditing(cavel)) return Step::kPolicyEditing;
        // Entering list mode again redraws the screen, which clears the lock message off the
        // frame's bottom row.
        return Step::kPolicyList;
      case 2:
        return Step::kPolicyListHelp;
      default:
        break;
    }
  }
}

Step PolicyPrint(Cavel& cavel) {
  PrintWithNotice(cavel, "PRINTING LIST OF INSURANCE POLICIES", "BE SURE YOUR PRINTER IS ON!",
                  PolicyListLines(ReadPolicyFile(*cavel.policy_file)));
  return Step::kPolicyList;
}

}  // namespace cavel
