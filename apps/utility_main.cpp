// UTILITY, the catalog maintenance program: a verb on the command line runs
// without the terminal; otherwise the real devices, then the program.
#include <cstdio>
#include <iostream>

#include "console/device_error.h"
#include "console/system_devices.h"
#include "utility/command_line/verbs.h"
#include "utility/utility_program.h"

namespace {

int RunVerb(int argc, char** argv) {
  console::PosixFileSystem files(console::FileNaming::FromEnvironment());
  utility::OwnDevices own(files);
  utility::VerbDevices devices{files, own.data, own.outputs, own.guard, own.clock, std::cout, std::cerr};
  return utility::RunVerbs(argc, argv, devices);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) return RunVerb(argc, argv);
  try {
    console::SystemDevices real;
    utility::UtilityProgram program({real.terminal, real.files, real.hand_over});
    program.Run();
    real.terminal.Restore();
  } catch (const console::DeviceError& error) {
    std::fprintf(stderr, "utility: %s\n", error.what());
    return 1;
  }
  return 0;
}
