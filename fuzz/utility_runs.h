// UTILITY's run inside the fuzz targets, as program_runs.h runs KARDO: on
// scripted devices over the files of a directory, until its keys are used
// up.
#pragma once

#include <string>

#include "console/clock.h"
#include "console/hand_over.h"
#include "console/scripted_terminal.h"
#include "program_runs.h"
#include "utility/utility_program.h"

namespace fuzzing {

inline void RunUtility(const std::string& directory, const std::string& keys) {
  console::PosixFileSystem files(console::FileNaming{directory, {}});
  console::RecordingHandOver hand_over;
  console::FixedClock clock{console::DateTime{1989, 6, 15, 14, 3, 27}};
  console::ScriptedTerminal terminal;
  terminal.Type(keys);
  utility::UtilityProgram program(utility::Devices{terminal, files, clock, hand_over});
  RunToEnd([&] { program.Run(); });
}

}  // namespace fuzzing
