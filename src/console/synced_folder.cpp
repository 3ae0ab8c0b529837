#include "console/synced_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "console/device_error.h"

namespace console {
namespace {

class PosixNewFile : public NewFile {
 public:
  explicit PosixNewFile(std::string path) : path_(std::move(path)) {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ < 0) ThrowFileError(errno, "cannot write", path_);
  }
  ~PosixNewFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  void Write(std::string_view bytes) override { WriteFully(fd_, bytes, path_); }

  void Commit() override {
    if (::fsync(fd_) != 0) ThrowFileError(errno, "cannot write", path_);
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) ThrowFileError(errno, "cannot write", path_);
  }

 private:
  std::string path_;
  int fd_ = -1;
};

void SyncPath(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) ThrowFileError(errno, "cannot sync", path);
  // Some file systems cannot sync a folder at all; they say so with EINVAL.
  if (::fsync(fd) != 0 && errno != EINVAL) {
    const int err = errno;
    ::close(fd);
    ThrowFileError(err, "cannot sync", path);
  }
  ::close(fd);
}

}  // namespace

void WriteFully(int fd, std::string_view bytes, const std::string& path) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ThrowFileError(errno, "cannot write", path);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void WriteNewFile(SyncedFolder& folder, const std::string& name, std::string_view bytes) {
  const std::unique_ptr<NewFile> file = folder.CreateNew(name);
  file->Write(bytes);
  file->Commit();
}

bool PosixSyncedFolder::Exists(const std::string& name) {
  struct stat info {};
  return ::lstat(PathOf(name).c_str(), &info) == 0;
}

bool PosixSyncedFolder::IsFolder(const std::string& name) {
  struct stat info {};
  return ::lstat(PathOf(name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void PosixSyncedFolder::MakeFolder(const std::string& name) {
  if (::mkdir(PathOf(name).c_str(), 0700) != 0) ThrowFileError(errno, "cannot make the folder", PathOf(name));
}

void PosixSyncedFolder::Rename(const std::string& from, const std::string& to) {
  if (::rename(PathOf(from).c_str(), PathOf(to).c_str()) != 0) ThrowFileError(errno, "cannot move", PathOf(from));
}

void PosixSyncedFolder::Remove(const std::string& name) { ::unlink(PathOf(name).c_str()); }

void PosixSyncedFolder::RemoveFolder(const std::string& name) { ::rmdir(PathOf(name).c_str()); }

void PosixSyncedFolder::Sync() { SyncPath(path_); }

void PosixSyncedFolder::SyncFolder(const std::string& name) { SyncPath(PathOf(name)); }

std::unique_ptr<NewFile> PosixSyncedFolder::CreateNew(const std::string& name) {
  return std::make_unique<PosixNewFile>(PathOf(name));
}

std::optional<std::string> PosixSyncedFolder::ReadSmall(const std::string& name, std::size_t limit) {
  const std::string path = PathOf(name);
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) return std::nullopt;
  if (fd < 0) ThrowFileError(errno, "cannot read", path);
  std::string bytes;
  char buffer[1 << 14];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || bytes.size() + static_cast<std::size_t>(n > 0 ? n : 0) > limit) {
      const int err = n < 0 ? errno : EFBIG;
      ::close(fd);
      ThrowFileError(err, "cannot read", path);
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}

}  // namespace console
