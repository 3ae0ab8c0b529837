// The real devices of a program, set up from the environment: the ncursesw
// terminal, the files of the current directory and the drives, the printer
// of BELONGINGSBOOK_PRINTER, the system clock and the hand-over by exec.
#pragma once

#include "console/clock.h"
#include "console/curses_terminal.h"
#include "console/devices.h"
#include "console/files.h"
#include "console/hand_over.h"
#include "console/printer.h"

namespace console {

struct SystemDevices {
  SystemDevices()
      : terminal(CursesTerminal::PageCountFromEnvironment()),
        files(FileNaming::FromEnvironment()),
        printer(SystemPrinter::DestinationFromEnvironment()),
        hand_over(terminal, ExecHandOver::OwnDirectory()) {}

  Devices devices() { return {terminal, files, printer, clock, hand_over}; }

  CursesTerminal terminal;
  PosixFileSystem files;
  SystemPrinter printer;
  SystemClock clock;
  ExecHandOver hand_over;
};

}  // namespace console
