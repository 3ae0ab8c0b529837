// A forked child's first steps onto the pseudo-terminal a benchmark opened:
// a session of its own with the terminal as its controlling one, 80 x 25,
// as standard input and output.
#pragma once

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace bench {

// The terminal's descriptor, for a child that wants more of it.
inline int TakeConsoleTerminal(const char* slave_name) {
  ::setsid();
  const int slave = ::open(slave_name, O_RDWR);
  ::ioctl(slave, TIOCSCTTY, 0);
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  ::ioctl(slave, TIOCSWINSZ, &size);
  ::dup2(slave, 0);
  ::dup2(slave, 1);
  return slave;
}

}  // namespace bench
