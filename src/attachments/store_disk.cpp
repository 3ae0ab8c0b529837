/*
 * Carries out the store's disk operations with POSIX calls and the console durable-file helpers,
 * turning error numbers and FileWriteError into std::system_error. The steps of a copy are
 * separate calls whose order the caller keeps: read the source, write and sync the staged file,
 * rename it, then sync the folder so that the new name lasts. The noexcept clean-up calls drop the
 * errno instead of throwing it.
 */
#include "attachments/store_disk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "console/concat.h"
#include "console/durable_file.h"
#include "console/temporary_files.h"

namespace attachments {
namespace {

// A copy is staged before the store has picked its name (a numbered one
// when the plain name is taken), so it is staged as "incoming":
// ".incoming.bb-XXXXXX". Earlier builds named it ".incoming-XXXXXX".
constexpr std::string_view kStagedTarget = "incoming";
constexpr std::string_view kEarlierStagedPrefix = ".incoming-";

[[noreturn]] void ThrowErrno(int err, const std::string& what) {
  throw std::system_error(err, std::generic_category(), what);
}

[[noreturn]] void ThrowErrno(const std::string& what) { ThrowErrno(errno, what); }

// Runs `step` of the durable-file facility, its failure thrown as the
// store's disk throws every failure.
template <typename Step>
auto AsSystemError(const std::string& what, Step step) {
  try {
    return step();
  } catch (const console::FileWriteError& e) {
    ThrowErrno(e.error_number(), what);
  }
}

void SyncFolderNamed(const std::string& folder) {
  if (const int err = console::SyncFolderNames(folder)) ThrowErrno(err, folder);
}

class PosixSource : public SourceFile {
 public:
  // Takes over the descriptor, which the destructor closes. The size is the one fstat gave at
  // opening, so later growth of the file does not show in it.
  PosixSource(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
  ~PosixSource() override { ::close(fd_); }
  std::uint64_t size() const override { return size_; }
  std::size_t Read(std::uint8_t* out, std::size_t size) override {
    std::size_t got = 0;
    if (const int err = console::ReadAll(fd_, out, size, got)) ThrowErrno(err, "read");
    return got;
  }

 private:
  int fd_;
  std::uint64_t size_;
};

class PosixStaged : public StagedFile {
 public:
  explicit PosixStaged(const std::string& folder) : staged_(folder + "/" + std::string(kStagedTarget)) {}
  const std::string& path() const override { return staged_.path(); }
  void Write(const std::uint8_t* data, std::size_t size) override {
    AsSystemError("write", [&] { staged_.Write(std::string_view(reinterpret_cast<const char*>(data), size)); });
  }
  void Sync() override {
    AsSystemError("fsync", [&] { staged_.Sync(); });
  }

 private:
  // Renamed by the store under the name it picks (RenameNoReplace), so
  // never committed here.
  console::StagedFile staged_;
};

}  // namespace

std::unique_ptr<SourceFile> PosixStoreDisk::OpenSource(const std::string& path) {
  // Not blocking, so that a named pipe given as a file cannot hang the open.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) ThrowErrno(path);
  struct stat st{};
  if (::fstat(fd, &st) != 0) {
    // Saved first, because close may overwrite errno.
    int err = errno;
    ::close(fd);
    ThrowErrno(err, path);
  }
  // The type comes from the open descriptor rather than the path, so it belongs to the very file
  // that will be read, even if the path is replaced meanwhile.
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    ThrowErrno(S_ISDIR(st.st_mode) ? EISDIR : EINVAL, path);
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return std::make_unique<PosixSource>(fd, static_cast<std::uint64_t>(st.st_size));
}

void PosixStoreDisk::MakeFolder(const std::string& path) {
  // Creating first and looking at EEXIST afterwards leaves no gap between a check and the mkdir,
  // so two processes making the same folder can both succeed.
  if (::mkdir(path.c_str(), 0700) == 0) {
    SyncFolderNamed(console::FolderOf(path));
    return;
  }
  if (errno != EEXIST) ThrowErrno(path);
  struct stat st{};
  // stat follows symbolic links, so a link to a folder is accepted, while a plain file under that
  // name gives ENOTDIR.
  if (::stat(path.c_str(), &st) != 0) ThrowErrno(path);
  if (!S_ISDIR(st.st_mode)) ThrowErrno(ENOTDIR, path);
}

std::unique_ptr<StagedFile> PosixStoreDisk::CreateStaged(const std::string& folder) {
  return AsSystemError(folder, [&]() -> std::unique_ptr<StagedFile> { return std::make_unique<PosixStaged>(folder); });
}

bool IsStagedName(std::string_view name) {
  const std::string staged = console::Concat({".", kStagedTarget, console::kStagedMark});
  // The exact length matters: after the prefix it leaves room for the unique part alone, whose
  // characters are checked last. A name such as .incoming-notes.txt is therefore not taken for a
  // staged file.
  const bool staged_now = name.size() == staged.size() + console::kUniquePartLength && name.starts_with(staged);
  const bool staged_earlier =
      name.size() == kEarlierStagedPrefix.size() + console::kUniquePartLength && name.starts_with(kEarlierStagedPrefix);
  return (staged_now || staged_earlier) && console::EndsInUniquePart(name);
}

bool PosixStoreDisk::RenameNoReplace(const std::string& from, const std::string& to) {
  return AsSystemError(to, [&] { return console::RenameNoReplace(from, to); });
}

void PosixStoreDisk::SyncFolder(const std::string& path) { SyncFolderNamed(path); }

void PosixStoreDisk::RemoveFile(const std::string& path) {
  if (::unlink(path.c_str()) != 0) ThrowErrno(path);
}

void PosixStoreDisk::Discard(const std::string& path) noexcept { ::unlink(path.c_str()); }

// rmdir itself refuses a folder that holds anything, so no separate check for emptiness is needed;
// a missing folder also gives false.
bool PosixStoreDisk::RemoveFolderIfEmpty(const std::string& path) noexcept { return ::rmdir(path.c_str()) == 0; }

}  // namespace attachments
