// CAVEL, the insurance planner: the real devices, then the program.
#include <cstdio>

#include "cavel/cavel_program.h"
#include "cavel/help_file.h"
#include "console/device_error.h"
#include "console/system_devices.h"

int main() {
  try {
    console::SystemDevices real;
    cavel::CavelProgram program(real.devices(), cavel::ShippedHelpFile(console::ExecHandOver::OwnDirectory()));
    program.run();
    real.terminal.Restore();
  } catch (const console::DeviceError& error) {
    std::fprintf(stderr, "cavel: %s\n", error.what());
    return 1;
  }
  return 0;
}
