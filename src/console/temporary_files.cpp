#include "console/temporary_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace console {
namespace {

int LockOrFail(int fd, int how) {
  int result;
  do {
    result = ::flock(fd, how);
  } while (result != 0 && errno == EINTR);
  return result;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The temporary at `path`, opened without following a link and locked, or
// -1 when it is no left-behind temporary of ours.
int OpenUnheld(const std::string& path) {
  struct stat named{};
  if (::lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode) || named.st_uid != ::geteuid()) return -1;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat opened{};
  if (::fstat(fd, &opened) != 0 || !SameFile(named, opened) || LockOrFail(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

int CreateHeldTemporary(std::string& pattern) {
  for (;;) {
    std::string name = pattern;
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    // A clean-up may lock and remove the new name before this lock is
    // taken (it cannot tell a temporary not yet held from a dead one);
    // the name then has no link left, and another is made.
    if (LockOrFail(fd, LOCK_EX) != 0) {
      const int err = errno;
      ::unlink(name.c_str());
      ::close(fd);
      errno = err;
      return -1;
    }
    struct stat st{};
    if (::fstat(fd, &st) == 0 && st.st_nlink > 0) {
      pattern = std::move(name);
      return fd;
    }
    ::close(fd);
  }
}

bool IsLeftBehind(const std::string& path) {
  const int fd = OpenUnheld(path);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool RemoveLeftBehind(const std::string& path) {
  const int fd = OpenUnheld(path);
  if (fd < 0) return false;
  // Removed while still locked, so no writer can take the name over meanwhile.
  const bool removed = ::unlink(path.c_str()) == 0;
  ::close(fd);
  return removed;
}

std::vector<std::string> LeftBehindIn(const std::string& folder,
                                      const std::function<bool(std::string_view name)>& is_temporary_name) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (is_temporary_name(name) && IsLeftBehind(folder + "/" + name)) names.push_back(name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

bool EndsInUniquePart(std::string_view text) {
  if (text.size() < kUniquePartLength) return false;
  return std::all_of(text.end() - kUniquePartLength, text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  });
}

}  // namespace console
