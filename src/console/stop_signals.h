// SIGTERM and SIGHUP ask a running program to end. The handler can do no
// more than note it, so the note is the one piece of static state of the
// programs: a flag of type volatile sig_atomic_t, set by the handler and
// read by the terminal whenever a key is read. The terminal then throws
// StopRequested, and each program's dispatch loop answers it by closing
// its files and indexes, restoring the terminal and ending. Whatever runs
// between two key reads (a save with its index keys) completes first.
#pragma once

#include <stdexcept>

namespace console {

// Thrown by a key read when the program was asked to end (a signal, or a
// terminal that hung up).
struct StopRequested : std::runtime_error {
  StopRequested() : std::runtime_error("the program was asked to end") {}
};

// Installs the handler of SIGTERM and SIGHUP. System calls are not
// restarted after it, so a blocking key read returns and notices it.
void InstallStopSignals();

// Whether SIGTERM or SIGHUP came since the handler was installed.
bool StopSignalled();

}  // namespace console
