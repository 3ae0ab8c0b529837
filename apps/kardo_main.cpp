// KARDO, the inventory program: the real devices, then the program.
#include <cstdio>

#include "console/clock.h"
#include "console/curses_terminal.h"
#include "console/device_error.h"
#include "console/files.h"
#include "console/hand_over.h"
#include "console/printer.h"
#include "kardo/program.h"

int main() {
  try {
    console::CursesTerminal terminal(console::CursesTerminal::PageCountFromEnvironment());
    console::PosixFileSystem files(console::FileNaming::FromEnvironment());
    console::SystemPrinter printer(console::SystemPrinter::DestinationFromEnvironment());
    console::SystemClock clock;
    console::ExecHandOver hand_over(terminal, console::ExecHandOver::OwnDirectory());
    kardo::KardoProgram program({terminal, files, printer, clock, hand_over});
    program.Run();
    terminal.Restore();
  } catch (const console::DeviceError& error) {
    // Only a terminal that cannot be driven at all gets here; the program's
    // own error handler answers every other failure.
    std::fprintf(stderr, "kardo: %s\n", error.what());
    return 1;
  }
  return 0;
}
