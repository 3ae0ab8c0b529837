// Runs of the programs inside the fuzz targets: on scripted devices over
// the files of a directory, until their keys are used up.
#pragma once

#include <string>

#include "console/clock.h"
#include "console/hand_over.h"
#include "console/scripted_terminal.h"
#include "kardo/program.h"
#include "catalog/settings_file.h"
#include "support/capturing_printer.h"

namespace fuzzing {

// Settings naming the catalog KARDO with white on black, indexing off.
inline std::string DefaultSettings() {
  catalog::SettingsRecord one;
  one.set_colours(7, 0);
  one.set_data_file_name("KARDO.DAT");
  catalog::SettingsRecord two;
  return one.bytes + two.bytes;
}

// Runs `run` (a program's run call) until the keys are used up, it hands
// over or it ends.
template <class Run>
void RunToEnd(Run run) {
  try {
    run();
  } catch (const console::ScriptEnded&) {
  } catch (const console::RecordingHandOver::Started&) {
  }
}

inline void RunKardo(const std::string& directory, const std::string& keys) {
  console::ScriptedTerminal terminal;
  terminal.Type(keys);
  console::PosixFileSystem files(console::FileNaming{directory, {}});
  testing_support::CapturingPrinter printer;
  console::FixedClock clock{console::DateTime{1989, 6, 15, 14, 3, 27}};
  console::RecordingHandOver hand_over;
  kardo::KardoProgram program(kardo::Devices{terminal, files, printer, clock, hand_over});
  RunToEnd([&] { program.Run(); });
}

}  // namespace fuzzing
