#include "console/wake_up.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

#include "console/device_error.h"

namespace console {

WakeUp::WakeUp() : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  if (fd_ < 0) throw DeviceError(error_code::kDeviceIoError, "cannot make a wake-up for the key read");
}

WakeUp::~WakeUp() { close(fd_); }

void WakeUp::Notify() {
  const std::uint64_t one = 1;
  // The counter cannot overflow in practice; a full one is notified already.
  [[maybe_unused]] const ssize_t written = write(fd_, &one, sizeof one);
}

bool WakeUp::Take() {
  std::uint64_t count = 0;
  return read(fd_, &count, sizeof count) == static_cast<ssize_t>(sizeof count);
}

}  // namespace console
