/*
 * Carries out folder changes with POSIX calls on names joined to one base path. A new file goes
 * through CreateNew, Write and Commit in that order, and its object owns the descriptor until
 * Commit closes it. Creating or renaming does not sync the folder's entries here, so a caller
 * follows up with Sync or SyncFolder where the names must last.
 */
#include "console/synced_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "console/durable_file.h"

namespace console {
namespace {

// A temporary of a restore or its journal: a new name, mode 0600, on disk
// before it is closed.
class PosixNewFile : public NewFile {
 public:
  explicit PosixNewFile(std::string path) : path_(std::move(path)) {
    fd_ = CreateNewFile(path_);  // [R1] O_CREAT|O_EXCL|O_NOFOLLOW, 0600
    if (fd_ < 0) ThrowFileWriteError(errno, "cannot write", path_);
  }
  // Finds an open descriptor when Commit was not reached or its sync failed; the file itself keeps
  // its name until the caller removes it.
  ~PosixNewFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  void Write(std::string_view bytes) override {
    if (const int err = WriteAll(fd_, bytes)) ThrowFileWriteError(err, "cannot write", path_);
  }

  void Commit() override {
    // [R1, R2] fsynced before it is closed
    if (const int err = SyncFile(fd_)) ThrowFileWriteError(err, "cannot write", path_);
    const int closed = ::close(fd_);
    // Cleared before the result is checked, so the destructor cannot close a descriptor number
    // that may since have been reused.
    fd_ = -1;
    if (closed != 0) ThrowFileWriteError(errno, "cannot write", path_);
  }

 private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace

void WriteNewFile(SyncedFolder& folder, const std::string& name, std::string_view bytes) {
  const std::unique_ptr<NewFile> file = folder.CreateNew(name);
  file->Write(bytes);
  file->Commit();
}

bool PosixSyncedFolder::Exists(const std::string& name) {
  struct stat info {};
  // Any lstat failure reads as absent, while a dangling link counts as existing.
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
  // A file already at the target is replaced without an error.
  if (::rename(PathOf(from).c_str(), PathOf(to).c_str()) != 0) ThrowFileError(errno, "cannot move", PathOf(from));
}

void PosixSyncedFolder::Remove(const std::string& name) { ::unlink(PathOf(name).c_str()); }

void PosixSyncedFolder::RemoveFolder(const std::string& name) { ::rmdir(PathOf(name).c_str()); }

// The syncs R1, R2, R4, R5 and R7 rest on, under the one folder-sync
// policy: only a file system that cannot sync a folder at all is let be.
void PosixSyncedFolder::Sync() { console::SyncFolder(path_); }

void PosixSyncedFolder::SyncFolder(const std::string& name) { console::SyncFolder(PathOf(name)); }

std::unique_ptr<NewFile> PosixSyncedFolder::CreateNew(const std::string& name) {
  return std::make_unique<PosixNewFile>(PathOf(name));
}

std::optional<std::string> PosixSyncedFolder::ReadSmall(const std::string& name, std::size_t limit) {
  const std::string path = PathOf(name);
  // O_NONBLOCK keeps the open of a FIFO from waiting for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) return std::nullopt;
  if (fd < 0) ThrowFileError(errno, "cannot read", path);
  std::string bytes;
  char buffer[1 << 14];
  for (;;) {
    std::size_t got = 0;
    const int err = ReadAll(fd, buffer, sizeof buffer, got);
    // Checked before appending, so bytes never outgrows limit: with limit 20000, chunks of 16384
    // and 3616 pass, but 16384 and 3617 throw EFBIG.
    if (err != 0 || bytes.size() + got > limit) {
      ::close(fd);
      ThrowFileError(err != 0 ? err : EFBIG, "cannot read", path);
    }
    if (got == 0) break;
    bytes.append(buffer, got);
  }
  ::close(fd);
  return bytes;
}

}  // namespace console
