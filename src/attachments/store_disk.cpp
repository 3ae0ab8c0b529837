#include "attachments/store_disk.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "attachments/posix_calls.h"
#include "console/temporary_files.h"

namespace attachments {
namespace {

constexpr std::string_view kStagedPrefix = ".incoming-";

class PosixSource : public SourceFile {
 public:
  PosixSource(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
  ~PosixSource() override { ::close(fd_); }
  std::uint64_t size() const override { return size_; }
  std::size_t Read(std::uint8_t* out, std::size_t size) override {
    for (;;) {
      ssize_t got = ::read(fd_, out, size);
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno != EINTR) ThrowErrno("read");
    }
  }

 private:
  int fd_;
  std::uint64_t size_;
};

class PosixStaged : public StagedFile {
 public:
  PosixStaged(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  ~PosixStaged() override {
    if (fd_ >= 0) ::close(fd_);
  }
  const std::string& path() const override { return path_; }
  void Write(const std::uint8_t* data, std::size_t size) override {
    std::size_t done = 0;
    while (done < size) {
      ssize_t put = ::write(fd_, data + done, size - done);
      if (put < 0) {
        if (errno == EINTR) continue;
        ThrowErrno("write");
      }
      done += static_cast<std::size_t>(put);
    }
  }
  void Sync() override {
    if (::fsync(fd_) != 0) ThrowErrno("fsync");
  }

 private:
  int fd_;
  std::string path_;
};

}  // namespace

std::unique_ptr<SourceFile> PosixStoreDisk::OpenSource(const std::string& path) {
  // Not blocking, so that a named pipe given as a file cannot hang the open.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) ThrowErrno(path);
  struct stat st{};
  if (::fstat(fd, &st) != 0) {
    int err = errno;
    ::close(fd);
    errno = err;
    ThrowErrno(path);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ThrowErrno(path);
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return std::make_unique<PosixSource>(fd, static_cast<std::uint64_t>(st.st_size));
}

void PosixStoreDisk::MakeFolder(const std::string& path) {
  if (::mkdir(path.c_str(), 0700) == 0) {
    SyncFolderOf(ParentFolder(path));
    return;
  }
  if (errno != EEXIST) ThrowErrno(path);
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0) ThrowErrno(path);
  if (!S_ISDIR(st.st_mode)) {
    errno = ENOTDIR;
    ThrowErrno(path);
  }
}

std::unique_ptr<StagedFile> PosixStoreDisk::CreateStaged(const std::string& folder) {
  std::string path = folder + "/" + std::string(kStagedPrefix) + "XXXXXX";
  int fd = console::CreateHeldTemporary(path);
  if (fd < 0) ThrowErrno(folder);
  return std::make_unique<PosixStaged>(fd, path);
}

bool IsStagedName(std::string_view name) {
  return name.size() == kStagedPrefix.size() + console::kUniquePartLength && name.starts_with(kStagedPrefix) &&
         console::EndsInUniquePart(name);
}

bool PosixStoreDisk::RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EEXIST) return false;
  if (errno != EINVAL && errno != ENOSYS) ThrowErrno(to);
  // A file system without the flag: a hard link refuses an existing name too.
  if (::link(from.c_str(), to.c_str()) != 0) {
    if (errno == EEXIST) return false;
    ThrowErrno(to);
  }
  if (::unlink(from.c_str()) != 0) ThrowErrno(from);
  return true;
}

void PosixStoreDisk::SyncFolder(const std::string& path) { SyncFolderOf(path); }

void PosixStoreDisk::RemoveFile(const std::string& path) {
  if (::unlink(path.c_str()) != 0) ThrowErrno(path);
}

void PosixStoreDisk::Discard(const std::string& path) noexcept { ::unlink(path.c_str()); }

bool PosixStoreDisk::RemoveFolderIfEmpty(const std::string& path) noexcept { return ::rmdir(path.c_str()) == 0; }

}  // namespace attachments
