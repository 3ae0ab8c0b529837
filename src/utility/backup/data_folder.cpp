/*
 * Carries out the data directory's operations with POSIX calls, building a path under path_ from
 * the name it is given. Listing, reading, writing, making a folder and renaming report a failure
 * through ThrowFileError with the errno of the failed call; removing and folder syncing drop
 * theirs, so clean-up after an error runs through to its end. The listing goes deeper only into
 * attachment folders, where the attachment store says which files count.
 */
#include "utility/backup/data_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "attachments/attachment_store.h"
#include "utility/backup/suite_files.h"
#include "utility/output_file.h"

namespace utility::backup {

std::vector<std::string> PosixDataFolder::FileNames() {
  struct CloseDir {
    void operator()(DIR* d) const { ::closedir(d); }
  };
  std::unique_ptr<DIR, CloseDir> dir(::opendir(path_.c_str()));
  if (!dir) ThrowFileError(errno, "cannot read the folder", path_);
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string name = entry->d_name;
    struct stat info {};
    // lstat does not follow links, so a symbolic link is neither a regular file nor a folder here
    // and stays out of the list. An entry that vanished since readdir is passed over.
    if (::lstat(PathOf(name).c_str(), &info) != 0) continue;
    if (S_ISREG(info.st_mode)) names.push_back(name);
    if (S_ISDIR(info.st_mode) && IsAttachmentFolder(name)) AddAttachments(name, names);
  }
  // readdir promises no order; sorting makes the list the same for the same files.
  std::sort(names.begin(), names.end());
  return names;
}

// Only what the store keeps as an entry's attachment travels: its own
// temporaries, links and stray folders stay behind.
void PosixDataFolder::AddAttachments(const std::string& att_folder, std::vector<std::string>& names) const {
  attachments::PosixStoreDisk disk;
  const attachments::AttachmentStore store(PathOf(att_folder), disk);
  for (const auto& [entry, list] : store.ListAll()) {
    for (const attachments::Attachment& attachment : list) {
      const std::string name = att_folder + "/" + std::to_string(entry) + "/" + attachment.name;
      struct stat info {};
      if (IsAttachmentFile(name) && ::lstat(PathOf(name).c_str(), &info) == 0 && S_ISREG(info.st_mode))
        names.push_back(name);
    }
  }
}

std::string PosixDataFolder::ReadWhole(const std::string& name) {
  const int fd = ::open(PathOf(name).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) ThrowFileError(errno, "cannot read", PathOf(name));
  std::string bytes;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // close may overwrite errno, so the code of the failed read is kept first.
      const int err = errno;
      ::close(fd);
      ThrowFileError(err, "cannot read", PathOf(name));
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}

void PosixDataFolder::WriteSynced(const std::string& name, std::string_view bytes) {
  const std::string path = PathOf(name);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) ThrowFileError(errno, "cannot write", path);
  // write may take fewer bytes than offered: of 100000 bytes it may take 65536, and the next round
  // offers the remaining 34464.
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      ::close(fd);
      ThrowFileError(err, "cannot write", path);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  if (::fsync(fd) != 0) {
    const int err = errno;
    ::close(fd);
    ThrowFileError(err, "cannot write", path);
  }
  // Some file systems report a failed write only at close, so its result counts too.
  if (::close(fd) != 0) ThrowFileError(errno, "cannot write", path);
}

bool PosixDataFolder::Exists(const std::string& name) {
  struct stat info {};
  return ::lstat(PathOf(name).c_str(), &info) == 0;
}

// mkdir fails on a name already there, so a caller wanting a new folder must find a free name
// first.
void PosixDataFolder::MakeFolder(const std::string& name) {
  if (::mkdir(PathOf(name).c_str(), 0700) != 0) ThrowFileError(errno, "cannot make the folder", PathOf(name));
}

void PosixDataFolder::Rename(const std::string& from, const std::string& to) {
  if (::rename(PathOf(from).c_str(), PathOf(to).c_str()) != 0) ThrowFileError(errno, "cannot move", PathOf(from));
}

void PosixDataFolder::Remove(const std::string& name) { ::unlink(PathOf(name).c_str()); }

// rmdir refuses a folder that still holds something: files a failed restore could not move back
// keep their saved folder.
void PosixDataFolder::RemoveFolder(const std::string& name) { ::rmdir(PathOf(name).c_str()); }

void PosixDataFolder::Sync() { SyncPath(path_); }

void PosixDataFolder::SyncFolder(const std::string& name) { SyncPath(PathOf(name)); }

void PosixDataFolder::SyncPath(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace utility::backup
