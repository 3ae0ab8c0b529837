#include "console/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "console/device_error.h"

namespace console {
namespace {

// flock without waiting; false when another lock is in the way.
bool TryFlock(int fd, int operation) {
  while (::flock(fd, operation | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) return false;
    throw DeviceError(ErrorCodeForErrno(errno), std::string("cannot lock: ") + std::strerror(errno));
  }
  return true;
}

}  // namespace

bool FolderLock::Take(const std::string& folder, Mode mode) {
  Release();
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    throw DeviceError(ErrorCodeForErrno(err), "cannot lock the folder " + folder + ": " + std::strerror(err));
  }
  try {
    if (!TryFlock(fd, mode == Mode::kShared ? LOCK_SH : LOCK_EX)) {
      ::close(fd);
      return false;
    }
  } catch (...) {
    ::close(fd);
    throw;
  }
  fd_ = fd;
  return true;
}

void FolderLock::Release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool FileLockIsHeld(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  bool held = false;
  try {
    held = !TryFlock(fd, LOCK_EX);
  } catch (const DeviceError&) {
  }
  ::close(fd);  // gives up the probe's lock at once
  return held;
}

}  // namespace console
