/*
 * Readies the data directory before any device is set up, then runs the caller's program and turns
 * a DeviceError that escapes it into one line on stderr and a failing exit status.
 */
#include "console/program_start.h"

#include <cstdio>

#include "console/data_directory.h"
#include "console/device_error.h"

namespace console {

int RunOnSystemDevices(const std::string& name, const std::function<void(SystemDevices&)>& program) {
  const std::string data_directory = DataDirectoryFromEnvironment();
  if (const auto reason = PrepareDataDirectory(data_directory)) {
    std::fprintf(stderr, "%s\n", DataDirectoryRefusal(name, data_directory, *reason).c_str());
    return kCannotRunExitStatus;
  }
  try {
    SystemDevices real;
    program(real);
    real.terminal.Restore();
  } catch (const DeviceError& error) {
    // Unwinding has already destroyed `real` here, so the message is printed after the devices are
    // gone.
    std::fprintf(stderr, "%s: %s\n", name.c_str(), error.what());
    return kCannotRunExitStatus;
  }
  return 0;
}

}  // namespace console
