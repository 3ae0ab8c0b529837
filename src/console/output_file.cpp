#include "console/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "console/device_error.h"
#include "console/synced_folder.h"
#include "console/temporary_files.h"
#include "console/terminal_text.h"

namespace console {
namespace {

constexpr std::string_view kTemporaryMark = ".bb-";

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Syncs a folder, so that a rename in it survives a crash. Some file
// systems cannot sync a folder; the rename is then as durable as they make it.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

void RemoveLeftBehindOutputs(const std::string& folder) {
  for (const std::string& name : LeftBehindOutputs(folder)) console::RemoveLeftBehind(folder + "/" + name);
}

class PosixOutputFile : public OutputFile {
 public:
  explicit PosixOutputFile(std::string path) : path_(std::move(path)) {
    const std::string folder = FolderOf(path_);
    RemoveLeftBehindOutputs(folder);
    temporary_ = folder + "/." + NameOf(path_) + std::string(kTemporaryMark) + "XXXXXX";
    fd_ = console::CreateHeldTemporary(temporary_);
    if (fd_ < 0) ThrowFileWriteError(errno, "cannot write", path_);
  }
  // The temporary is removed before its descriptor, and so its lock, goes.
  ~PosixOutputFile() override {
    if (!committed_) ::unlink(temporary_.c_str());
    if (fd_ >= 0) ::close(fd_);
  }

  void Write(std::string_view bytes) override { console::WriteFully(fd_, bytes, path_); }

  // The file stays open, and held, until it has its final name.
  void Commit() override {
    if (::fsync(fd_) != 0) ThrowFileWriteError(errno, "cannot write", path_);
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) ThrowFileWriteError(errno, "cannot write", path_);
    committed_ = true;
    ::close(fd_);
    fd_ = -1;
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

bool IsOutputTemporaryName(std::string_view name) { return console::IsHiddenTemporaryName(name, kTemporaryMark); }

std::vector<std::string> LeftBehindOutputs(const std::string& folder) {
  return console::LeftBehindIn(folder, IsOutputTemporaryName);
}

FileWriteError::FileWriteError(int err, const std::string& what, const std::string& path)
    : console::DeviceError(console::ErrorCodeForErrno(err), what + " " + console::TerminalSafe(path) + ": " + std::strerror(err)),
      reason_(std::strerror(err)) {}

bool CallbackWriter::Write(std::string_view bytes) {
  if (failed_) return false;
  if (output_ == nullptr) return true;
  try {
    output_->Write(bytes);
  } catch (const console::DeviceError& error) {
    failed_ = true;
    code_ = error.code();
    message_ = error.what();
    return false;
  }
  return true;
}

void CallbackWriter::Rethrow() const { throw console::DeviceError(code_, message_); }

void ThrowFileWriteError(int err, const std::string& what, const std::string& path) {
  throw FileWriteError(err, what, path);
}

}  // namespace console
