// CAVEL on scripted devices in a temporary directory: the harness of every
// program (support/program_harness.h) built with CAVEL.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "cavel/cavel_program.h"
#include "cavel/cavel_state.h"
#include "cavel/policy_record.h"
#include "console/numbers.h"
#include "support/program_harness.h"

namespace testing_support {

template <>
struct HarnessedProgram<cavel::CavelProgram> {
  static std::unique_ptr<cavel::CavelProgram> Make(const console::Devices& devices) {
    return std::make_unique<cavel::CavelProgram>(devices);
  }
  static const console::Console& ConsoleOf(cavel::CavelProgram& program) { return program.cavel().con; }
};

}  // namespace testing_support

namespace cavel_testing {

using testing_support::RunState;

// What a person tells from CAVEL's screens, its printout and its file.
class CavelHarness : public testing_support::ProgramHarness<cavel::CavelProgram> {
 public:
  using ProgramHarness::ProgramHarness;

  // The worksheet's field under the cursor, as the screen's cursor shows it.
  cavel::FieldCursor FieldUnderCursor() const { return {screen().row(), screen().col()}; }

  // The policy cell shown as the current one (in reverse colours, 0 on 7);
  // {0, 0} when none is.
  cavel::CellCursor CurrentCell() const {
    for (int slot = 1; slot <= cavel::kPolicySlots; ++slot) {
      const int row = cavel::ScreenRowOfSlot(slot);
      for (int col : {5, 17, 38, 56, 68})
        if (CellAt(row, col).bg == 7) return {row, col};
    }
    return {0, 0};
  }

  // The planner menu's item shown highlighted (1 or 2; 0 when neither is).
  int HighlightedItem() const {
    if (CellAt(5, 28).bg == 7) return 1;
    if (CellAt(7, 28).bg == 7) return 2;
    return 0;
  }

  // The last printed line that starts with `start` once its leading blanks
  // are dropped; "" when none does.
  std::string PrintedLine(std::string_view start) const {
    for (auto line = printer.lines.rbegin(); line != printer.lines.rend(); ++line) {
      const std::size_t text = line->find_first_not_of(' ');
      if (text != std::string::npos && std::string_view(*line).substr(text).starts_with(start)) return *line;
    }
    return "";
  }

  // Record `n` (from 1) of the policy file as saved.
  std::string PolicyRecord(int n) const {
    return dir.Read("CAVEL.DAT").substr(static_cast<std::size_t>(n - 1) * cavel::kPolicyRecordLength,
                                        cavel::kPolicyRecordLength);
  }
  // The value of policy record `n` as saved (an MBF double).
  double SavedPolicyValue(int n) const {
    const std::string record = PolicyRecord(n);
    return console::DecodeMbfDouble(reinterpret_cast<const std::uint8_t*>(record.data()) + cavel::policy_layout::kValueOffset);
  }

  // The help text installed with the programs, copied into a data
  // directory that has none (empty: none is copied). Set before a run.
  std::string shipped_help_file;

 protected:
  std::unique_ptr<cavel::CavelProgram> MakeProgram(const console::Devices& devices) override {
    return std::make_unique<cavel::CavelProgram>(devices, shipped_help_file);
  }
};

}  // namespace cavel_testing
