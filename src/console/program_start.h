// How each program starts on the real devices, once its command line has
// been read: the data directory made ready, the devices set up, the program
// run, the terminal given back.
#pragma once

#include <functional>
#include <string>

#include "console/system_devices.h"

namespace console {

// Exit status of a program that could not start or lost its terminal.
inline constexpr int kCannotRunExitStatus = 1;

// Runs `program` on the real devices. Returns 0, or kCannotRunExitStatus
// with a message on stderr naming `name` when the data directory cannot be
// used or the terminal cannot be driven at all (the program's own error
// handler answers every other failure).
int RunOnSystemDevices(const std::string& name, const std::function<void(SystemDevices&)>& program);

}  // namespace console
