// KARDO, the inventory program: the real devices, then the program.
#include <cstdio>

#include "console/device_error.h"
#include "console/system_devices.h"
#include "kardo/program.h"

int main() {
  try {
    console::SystemDevices real;
    kardo::KardoProgram program(real.devices());
    program.Run();
    real.terminal.Restore();
  } catch (const console::DeviceError& error) {
    // Only a terminal that cannot be driven at all gets here; the program's
    // own error handler answers every other failure.
    std::fprintf(stderr, "kardo: %s\n", error.what());
    return 1;
  }
  return 0;
}
