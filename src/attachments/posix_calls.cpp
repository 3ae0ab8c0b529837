/*
 * Turns failed POSIX calls into exceptions and puts new folder entries on disk; errno must still
 * hold the failed call's error when ThrowErrno runs.
 */
#include "attachments/posix_calls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace attachments {

void ThrowErrno(const std::string& what) { throw std::system_error(errno, std::generic_category(), what); }

std::string ParentFolder(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

void SyncFolderOf(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) ThrowErrno(folder);
  // Some file systems cannot sync a folder and answer EINVAL, which counts as done here.
  bool synced = ::fsync(fd) == 0 || errno == EINVAL;
  // Kept across close, which may set errno itself.
  int err = errno;
  ::close(fd);
  errno = err;
  if (!synced) ThrowErrno(folder);
}

}  // namespace attachments
