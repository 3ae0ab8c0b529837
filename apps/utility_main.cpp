// UTILITY, the catalog maintenance program: the real devices, then the program.
#include <cstdio>

#include "console/device_error.h"
#include "console/system_devices.h"
#include "utility/utility_program.h"

int main() {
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
