// CAVEL, the insurance planner: the real devices, then the program.
#include <cstdio>

#include "cavel/cavel_program.h"
#include "console/clock.h"
#include "console/curses_terminal.h"
#include "console/device_error.h"
#include "console/files.h"
#include "console/hand_over.h"
#include "console/printer.h"

int main() {
  try {
    console::CursesTerminal terminal(console::CursesTerminal::PageCountFromEnvironment());
    console::PosixFileSystem files(console::FileNaming::FromEnvironment());
    console::SystemPrinter printer(console::SystemPrinter::DestinationFromEnvironment());
    console::SystemClock clock;
    console::ExecHandOver hand_over(terminal, console::ExecHandOver::OwnDirectory());
    cavel::CavelProgram program({terminal, files, printer, clock, hand_over});
    program.run();
    terminal.Restore();
  } catch (const console::DeviceError& error) {
    std::fprintf(stderr, "cavel: %s\n", error.what());
    return 1;
  }
  return 0;
}
