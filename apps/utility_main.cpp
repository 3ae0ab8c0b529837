// UTILITY, the catalog maintenance program: the real devices, then the program.
#include <cstdio>

#include "console/curses_terminal.h"
#include "console/device_error.h"
#include "console/files.h"
#include "console/hand_over.h"
#include "utility/utility_program.h"

int main() {
  try {
    console::CursesTerminal terminal(console::CursesTerminal::PageCountFromEnvironment());
    console::PosixFileSystem files(console::FileNaming::FromEnvironment());
    console::ExecHandOver hand_over(terminal, console::ExecHandOver::OwnDirectory());
    utility::UtilityProgram program({terminal, files, hand_over});
    program.Run();
    terminal.Restore();
  } catch (const console::DeviceError& error) {
    std::fprintf(stderr, "utility: %s\n", error.what());
    return 1;
  }
  return 0;
}
