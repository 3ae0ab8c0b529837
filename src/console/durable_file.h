// Files made durable, the one way every writer of the suite makes them:
// the exports, the claim report and the backup (console/output_file.h),
// the encrypted backup, the attachment store's copies, the restore's
// temporaries and journal (console/synced_folder.h), and the syncs of the
// record and index files' device (console/files.h).
//
// A whole file is staged beside its target: ".NAME.bb-" and six letters or
// digits in the target's folder, created exclusively (never over an
// existing file or a planted link), mode 0600 and held by its writer
// (console/temporary_files.h) until it has its final name; written, synced,
// renamed (over the target, or only when no file has its name) and the
// folder synced. A staged file that goes without being committed is
// unlinked. Before it starts, a writer may remove the staged files of
// stopped runs in its folder (LeftBehindStagedFiles): no running writer
// holds them.
//
// The system calls underneath are taken up again after a signal (EINTR)
// and report failures as the errno (0 when there is none), so that each
// writer throws its own kind of error; the classes and the throwing forms
// throw FileWriteError, a DeviceError "WHAT PATH: the reason".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/device_error.h"

namespace console {

// What a staged file's name has between its target's name and its unique part.
inline constexpr std::string_view kStagedMark = ".bb-";

// ---- the system calls ------------------------------------------------------

// Writes every byte; 0, or the errno of the failure (ENOSPC when the
// system takes no byte at all).
[[nodiscard]] int WriteAll(int fd, const void* data, std::size_t size);
[[nodiscard]] inline int WriteAll(int fd, std::string_view bytes) { return WriteAll(fd, bytes.data(), bytes.size()); }

// Reads until `size` bytes have come or the file ends, `got` telling how
// many did; 0, or the errno of the failure (`got` then tells what came before it).
[[nodiscard]] int ReadAll(int fd, void* out, std::size_t size, std::size_t& got);

// The same at `offset` of the file (pwrite, pread), its position untouched.
[[nodiscard]] int WriteAllAt(int fd, const void* data, std::size_t size, std::uint64_t offset);
[[nodiscard]] int ReadAllAt(int fd, void* out, std::size_t size, std::uint64_t offset, std::size_t& got);

// Puts the file's bytes on disk (fsync), or its data and size (fdatasync).
// A descriptor that cannot be synced at all (EINVAL) is not a failure.
[[nodiscard]] int SyncFile(int fd);
[[nodiscard]] int SyncFileData(int fd);

// Makes the names in `folder` durable: the one folder-sync policy. A file
// system that cannot sync a folder says so with EINVAL, and a folder this
// user may write but not read cannot be opened to be synced (EACCES): its
// names are then as durable as the system makes them. Any other failure,
// the folder's open included, is one.
[[nodiscard]] int SyncFolderNames(const std::string& folder);

// Renames `from` to `to` unless `to` exists: false then, nothing changed.
// A file system without renameat2's RENAME_NOREPLACE gets a hard link and
// an unlink, which refuse an existing name too. Throws FileWriteError
// ("cannot write TO").
bool RenameNoReplace(const std::string& from, const std::string& to);

// A file that did not exist (O_CREAT|O_EXCL|O_NOFOLLOW, mode 0600): a name
// taken, by a file or by a planted link, is refused. The descriptor, or -1
// with errno set.
int CreateNewFile(const std::string& path);

// ---- the errors ------------------------------------------------------------

// A file that cannot be written: "WHAT PATH: the reason".
class FileWriteError : public DeviceError {
 public:
  FileWriteError(int err, const std::string& what, const std::string& path);
  // The system's words for the failure ("No space left on device").
  const std::string& reason() const { return reason_; }
  // The errno of the failure, for a writer that reports in its own terms.
  int error_number() const { return error_number_; }

 private:
  std::string reason_;
  int error_number_;
};

// The file is in place under its name, but the folder holding the name
// could not be synced: the change happened and may not outlive a crash, so
// it is neither a success nor "nothing changed".
class FolderNotSynced : public FileWriteError {
 public:
  using FileWriteError::FileWriteError;
};

// Throws the FileWriteError "WHAT PATH: the reason" for errno `err`.
[[noreturn]] void ThrowFileWriteError(int err, const std::string& what, const std::string& path);

// SyncFolderNames, a failure thrown as "cannot sync FOLDER: the reason".
void SyncFolder(const std::string& folder);

// ---- the staged file -------------------------------------------------------

// The folder a path lies in ("." for a bare name, "/" for one at the root).
std::string FolderOf(const std::string& path);

// Whether `name` (without a folder) has the form of a staged file's name.
bool IsStagedFileName(std::string_view name);

// The staged files in `folder` that stopped runs left there, sorted.
std::vector<std::string> LeftBehindStagedFiles(const std::string& folder);

// Removes them.
void RemoveLeftBehindStagedFiles(const std::string& folder);

class StagedFile {
 public:
  // Stages the file `target` will be. Its folder is opened first, so that
  // one that cannot be opened is refused before anything changes (one that
  // the folder-sync policy excuses is written without its sync).
  // Failures throw "cannot write TARGET: the reason".
  explicit StagedFile(std::string target);
  // Unless committed, the staged file is unlinked (while its name is still
  // its own) before its descriptor, and so its hold, goes.
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  const std::string& target() const { return target_; }
  // The staged file's own path.
  const std::string& path() const { return staged_; }
  // The open descriptor, for a writer that streams into it.
  int fd() const { return fd_; }

  // Failures throw "cannot write TARGET: the reason".
  void Write(std::string_view bytes);
  void Sync();

  // Syncs the file, renames it over the target and syncs the folder (a
  // failure of that last step throws FolderNotSynced). The
  // file stays open, and held, until it has its final name. A writer that
  // renames it itself (RenameNoReplace under a name it picks) leaves it
  // uncommitted: the name is then no longer the staged file's, and stays.
  void Commit();

 private:
  std::string target_;
  std::string staged_;
  int folder_fd_ = -1;
  int fd_ = -1;
  bool committed_ = false;
};

}  // namespace console
