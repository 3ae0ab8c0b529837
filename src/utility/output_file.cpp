/*
 * Writes a file through a descriptor on a temporary sibling, and lets Commit alone put it in
 * place. The order is Create, Write as often as needed, then Commit once; an object destroyed
 * before Commit has renamed the file unlinks the temporary one. CallbackWriter stands beside this:
 * it turns a DeviceError into a false return and stores its code and message until Rethrow.
 */
#include "utility/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "console/device_error.h"
#include "console/synced_folder.h"

namespace utility {
namespace {

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // A slash at index 0 is the root itself: "/a" gives "/", where substr(0, 0) would give an empty
  // name. "a/b" gives "a".
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Syncs a folder, so that a rename in it survives a crash.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

class PosixOutputFile : public OutputFile {
 public:
  explicit PosixOutputFile(std::string path) : path_(std::move(path)) {
    temporary_ = path_ + ".partXXXXXX";
    fd_ = ::mkstemp(temporary_.data());
    if (fd_ < 0) ThrowFileError(errno, "cannot write", path_);  // mkstemp: the owner's only (0600)
  }
  ~PosixOutputFile() override {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_) ::unlink(temporary_.c_str());
  }

  void Write(std::string_view bytes) override { console::WriteFully(fd_, bytes, path_); }

  void Commit() override {
    if (::fsync(fd_) != 0) ThrowFileError(errno, "cannot write", path_);
    const int closed = ::close(fd_);
    // Cleared before the result is looked at, so that the destructor does not close the same
    // number again when the next line throws.
    fd_ = -1;
    if (closed != 0) ThrowFileError(errno, "cannot write", path_);
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) ThrowFileError(errno, "cannot write", path_);
    committed_ = true;
    SyncFolder(FolderOf(path_));
  }

 private:
  std::string path_;
  std::string temporary_;
  int fd_ = -1;
  bool committed_ = false;
};

}  // namespace

std::unique_ptr<OutputFile> PosixOutputFiles::Create(const std::string& path) {
  return std::make_unique<PosixOutputFile>(path);
}

bool CallbackWriter::Write(std::string_view bytes) {
  if (failed_) return false;
  if (output_ == nullptr) return true;
  try {
    output_->Write(bytes);
  } catch (const console::DeviceError& error) {
    // The exception ends here, as it must not unwind through the C library that made the call.
    failed_ = true;
    code_ = error.code();
    message_ = error.what();
    return false;
  }
  return true;
}

void CallbackWriter::Rethrow() const { throw console::DeviceError(code_, message_); }

}  // namespace utility
