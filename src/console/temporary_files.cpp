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

enum class Kind { kFile, kFolder };

// The temporary at `path`, opened without following a link and locked, or
// -1 when it is no left-behind temporary of ours.
int OpenUnheld(const std::string& path, Kind kind = Kind::kFile) {
  struct stat named{};
  if (::lstat(path.c_str(), &named) != 0 || named.st_uid != ::geteuid()) return -1;
  if (kind == Kind::kFile ? !S_ISREG(named.st_mode) : !S_ISDIR(named.st_mode)) return -1;
  const int flags = kind == Kind::kFile ? O_NONBLOCK | O_NOCTTY : O_DIRECTORY;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | flags);
  if (fd < 0) return -1;
  struct stat opened{};
  if (::fstat(fd, &opened) != 0 || !SameFile(named, opened) || LockOrFail(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Whether the temporary just made and locked through `fd` still has its
// name (see CreateHeldTemporary); `fd` is closed when it has not.
bool HoldNew(int fd) {
  struct stat st{};
  if (::fstat(fd, &st) == 0 && st.st_nlink > 0) return true;
  ::close(fd);
  return false;
}

// Gives up a temporary just made: `remove` (unlink or rmdir) takes its
// name, its descriptor (if open) is closed, and errno is kept.
int Abandon(int fd, const std::string& name, int (*remove)(const char*)) {
  const int err = errno;
  remove(name.c_str());
  if (fd >= 0) ::close(fd);
  errno = err;
  return -1;
}

std::vector<std::string> NamesIn(const std::string& folder, const std::function<bool(const std::string& name)>& take) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != ".." && take(name)) names.push_back(name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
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
    if (LockOrFail(fd, LOCK_EX) != 0) return Abandon(fd, name, ::unlink);
    if (HoldNew(fd)) {
      pattern = std::move(name);
      return fd;
    }
  }
}

int CreateHeldTemporaryFolder(std::string& pattern) {
  for (;;) {
    std::string name = pattern;
    if (::mkdtemp(name.data()) == nullptr) return -1;
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) continue;  // removed by a clean-up already
    if (fd < 0 || LockOrFail(fd, LOCK_EX) != 0) return Abandon(fd, name, ::rmdir);
    if (HoldNew(fd)) {
      pattern = std::move(name);
      return fd;
    }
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

bool RemoveLeftBehindFolder(const std::string& path) {
  const int fd = OpenUnheld(path, Kind::kFolder);
  if (fd < 0) return false;
  // Its files go by name within the held folder; unlinkat never follows a
  // link, and leaves a folder in it (and so the folder itself) standing.
  for (const std::string& name : NamesIn(path, [](const std::string&) { return true; })) {
    ::unlinkat(fd, name.c_str(), 0);
  }
  const bool removed = ::rmdir(path.c_str()) == 0;
  ::close(fd);
  return removed;
}

std::vector<std::string> LeftBehindIn(const std::string& folder,
                                      const std::function<bool(std::string_view name)>& is_temporary_name) {
  return NamesIn(folder, [&](const std::string& name) {
    return is_temporary_name(name) && IsLeftBehind(folder + "/" + name);
  });
}

std::vector<std::string> LeftBehindFoldersIn(const std::string& folder,
                                             const std::function<bool(std::string_view name)>& is_temporary_name) {
  return NamesIn(folder, [&](const std::string& name) {
    if (!is_temporary_name(name)) return false;
    const int fd = OpenUnheld(folder + "/" + name, Kind::kFolder);
    if (fd >= 0) ::close(fd);
    return fd >= 0;
  });
}

bool IsHiddenTemporaryName(std::string_view name, std::string_view mark) {
  if (name.size() < 1 + 1 + mark.size() + kUniquePartLength || name[0] != '.') return false;
  return name.substr(name.size() - kUniquePartLength - mark.size(), mark.size()) == mark && EndsInUniquePart(name);
}

bool EndsInUniquePart(std::string_view text) {
  if (text.size() < kUniquePartLength) return false;
  return std::all_of(text.end() - kUniquePartLength, text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  });
}

}  // namespace console
