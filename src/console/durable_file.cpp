/*
 * Wraps the POSIX calls that write, sync, rename and stage files. The functions working on
 * descriptors repeat short or interrupted transfers and hand back an errno, which the throwing
 * functions and StagedFile turn into a FileWriteError. A StagedFile is constructed, filled through
 * Write or its descriptor, then committed: file sync, rename, folder sync, in that order. Its
 * destructor removes a staged file that was not committed.
 */
#include "console/durable_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "console/temporary_files.h"
#include "console/terminal_text.h"

namespace console {
namespace {

// Without a slash, rfind gives npos, and npos + 1 wraps to 0, so "a.txt" comes back whole;
// "/x/a.txt" gives "a.txt".
std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The rule of SyncFile and SyncFolderNames on a result of fsync or fdatasync.
int SyncResult(int (*sync)(int), int fd) {
  int rc;
  do {
    rc = sync(fd);
  } while (rc != 0 && errno == EINTR);
  // Groups as (rc == 0 || errno == EINVAL) ? 0 : errno, so errno is consulted only after a failed
  // call.
  return rc == 0 || errno == EINVAL ? 0 : errno;
}

int OpenFolder(const std::string& folder) { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

// The folder-sync policy's excuse for a folder that cannot be opened to be
// synced: one this user may write but not read.
bool FolderCannotBeOpenedForSync(int err) { return err == EACCES; }

// Every byte through `put` (a write, or a write at the offset after the
// `done` bytes so far), taken up again after a signal.
template <typename Put>
int PutAll(const char* at, std::size_t size, Put put) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = put(at + done, size - done, done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    // Going on after a zero-byte write could loop forever, so it counts as a full disk.
    if (n == 0) return ENOSPC;
    // A short write moves the start: if 6 of 10 bytes were taken, the next call gets at + 6, 4
    // bytes and done = 6.
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

// Bytes through `get` until `size` have come or the file ends.
template <typename Get>
int GetAll(char* at, std::size_t size, std::size_t& got, Get get) {
  got = 0;
  while (got < size) {
    const ssize_t n = get(at + got, size - got, got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    // The end of the file also returns 0, so a caller that needs every byte must compare `got`
    // with `size`.
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return 0;
}

// Whether `path` still names the file open as `fd`.
bool StillNamed(const std::string& path, int fd) {
  struct stat named{};
  struct stat opened{};
  // lstat looks at the name itself, so a symbolic link put there does not match even when it
  // points to the open file. Device and inode are compared together because inode numbers repeat
  // across file systems.
  return ::lstat(path.c_str(), &named) == 0 && ::fstat(fd, &opened) == 0 && named.st_dev == opened.st_dev &&
         named.st_ino == opened.st_ino;
}

}  // namespace

int WriteAll(int fd, const void* data, std::size_t size) {
  // The count of bytes done is ignored here because write advances the descriptor's own position;
  // pwrite below has to add it to the offset.
  return PutAll(static_cast<const char*>(data), size, [fd](const char* at, std::size_t n, std::uint64_t) {
    return ::write(fd, at, n);
  });
}

int WriteAllAt(int fd, const void* data, std::size_t size, std::uint64_t offset) {
  return PutAll(static_cast<const char*>(data), size, [fd, offset](const char* at, std::size_t n, std::uint64_t done) {
    return ::pwrite(fd, at, n, static_cast<off_t>(offset + done));
  });
}

int ReadAll(int fd, void* out, std::size_t size, std::size_t& got) {
  return GetAll(static_cast<char*>(out), size, got, [fd](char* at, std::size_t n, std::uint64_t) {
    return ::read(fd, at, n);
  });
}

int ReadAllAt(int fd, void* out, std::size_t size, std::uint64_t offset, std::size_t& got) {
  return GetAll(static_cast<char*>(out), size, got, [fd, offset](char* at, std::size_t n, std::uint64_t done) {
    return ::pread(fd, at, n, static_cast<off_t>(offset + done));
  });
}

int SyncFile(int fd) { return SyncResult(::fsync, fd); }

int SyncFileData(int fd) { return SyncResult(::fdatasync, fd); }

int SyncFolderNames(const std::string& folder) {
  const int fd = OpenFolder(folder);
  if (fd < 0) return FolderCannotBeOpenedForSync(errno) ? 0 : errno;
  const int err = SyncResult(::fsync, fd);
  ::close(fd);
  // The result was taken before close, which could overwrite errno.
  return err;
}

bool RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EEXIST) return false;
  if (errno != EINVAL && errno != ENOSYS) ThrowFileWriteError(errno, "cannot write", to);
  // link fails on an existing name in the same step that creates it, so no file can slip in
  // between a check and the rename. Linking before unlinking means the file has a name throughout.
  if (::link(from.c_str(), to.c_str()) != 0) {
    if (errno == EEXIST) return false;
    ThrowFileWriteError(errno, "cannot write", to);
  }
  if (::unlink(from.c_str()) != 0) ThrowFileWriteError(errno, "cannot write", from);
  return true;
}

int CreateNewFile(const std::string& path) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

FileWriteError::FileWriteError(int err, const std::string& what, const std::string& path)
    : DeviceError(ErrorCodeForErrno(err), what + " " + TerminalSafe(path) + ": " + std::strerror(err)),
      reason_(std::strerror(err)),
      error_number_(err) {}

void ThrowFileWriteError(int err, const std::string& what, const std::string& path) {
  throw FileWriteError(err, what, path);
}

void SyncFolder(const std::string& folder) {
  if (const int err = SyncFolderNames(folder)) ThrowFileWriteError(err, "cannot sync", folder);
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool IsStagedFileName(std::string_view name) { return IsHiddenTemporaryName(name, kStagedMark); }

std::vector<std::string> LeftBehindStagedFiles(const std::string& folder) {
  return LeftBehindIn(folder, IsStagedFileName);
}

void RemoveLeftBehindStagedFiles(const std::string& folder) {
  for (const std::string& name : LeftBehindStagedFiles(folder)) RemoveLeftBehind(folder + "/" + name);
}

StagedFile::StagedFile(std::string target) : target_(std::move(target)) {
  const std::string folder = FolderOf(target_);
  folder_fd_ = OpenFolder(folder);
  // With the excused EACCES, folder_fd_ stays -1 and Commit leaves out the folder sync.
  if (folder_fd_ < 0 && !FolderCannotBeOpenedForSync(errno)) ThrowFileWriteError(errno, "cannot write", target_);
  // For the target "/x/list.txt" the template is "/x/.list.txt.bb-XXXXXX". Staging in the target's
  // own folder keeps the later rename within one folder.
  staged_ = folder + "/." + NameOf(target_) + std::string(kStagedMark) + "XXXXXX";
  fd_ = CreateHeldTemporary(staged_);
  if (fd_ < 0) {
    // errno is saved before close can change it. The folder's descriptor is closed by hand because
    // a constructor that throws gets no destructor call.
    const int err = errno;
    if (folder_fd_ >= 0) ::close(folder_fd_);
    ThrowFileWriteError(err, "cannot write", target_);
  }
}

StagedFile::~StagedFile() {
  if (fd_ >= 0 && !committed_ && StillNamed(staged_, fd_)) ::unlink(staged_.c_str());
  if (fd_ >= 0) ::close(fd_);
  if (folder_fd_ >= 0) ::close(folder_fd_);
}

void StagedFile::Write(std::string_view bytes) {
  if (const int err = WriteAll(fd_, bytes)) ThrowFileWriteError(err, "cannot write", target_);
}

void StagedFile::Sync() {
  if (const int err = SyncFile(fd_)) ThrowFileWriteError(err, "cannot write", target_);
}

void StagedFile::Commit() {
  // The bytes must be on disk before the rename; otherwise a crash could leave the target's name
  // on incomplete contents.
  Sync();
  // On failure committed_ is still false and fd_ still open, so the destructor unlinks the staged
  // file.
  if (::rename(staged_.c_str(), target_.c_str()) != 0) ThrowFileWriteError(errno, "cannot write", target_);
  committed_ = true;
  ::close(fd_);
  // Keeps the destructor from closing a descriptor number that may have been reused since.
  fd_ = -1;
  if (folder_fd_ < 0) return;
  // The target has already been replaced here, hence the separate error type.
  if (const int err = SyncResult(::fsync, folder_fd_)) throw FolderNotSynced(err, "cannot sync", FolderOf(target_));
}

}  // namespace console
