// CAVEL on scripted devices in a temporary directory: the harness of every
// program (support/program_harness.h) built with CAVEL.
#pragma once

#include <memory>

#include "cavel/cavel_program.h"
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

class CavelHarness : public testing_support::ProgramHarness<cavel::CavelProgram> {
 public:
  using ProgramHarness::ProgramHarness;

  const console::Palette& colours() const { return program->cavel().colours; }
  cavel::CavelState& state() { return program->cavel().state; }
  cavel::WorksheetState& worksheet() { return state().worksheet; }
};

}  // namespace cavel_testing
