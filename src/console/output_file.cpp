#include "console/output_file.h"

#include "console/durable_file.h"

namespace console {
namespace {

class PosixOutputFile : public OutputFile {
 public:
  explicit PosixOutputFile(const std::string& path) : staged_(path) {}

  void Write(std::string_view bytes) override { staged_.Write(bytes); }
  void Commit() override { staged_.Commit(); }

 private:
  StagedFile staged_;
};

}  // namespace

std::unique_ptr<OutputFile> PosixOutputFiles::Create(const std::string& path) {
  RemoveLeftBehindStagedFiles(FolderOf(path));
  return std::make_unique<PosixOutputFile>(path);
}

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

}  // namespace console
