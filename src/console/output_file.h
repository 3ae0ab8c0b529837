// Files UTILITY writes whole: the exports, the claim report and the backup.
// Each is a staged file (console/durable_file.h): written under a temporary
// name beside its final name, synced, renamed over the final name only when
// complete, and its folder synced, so a failure (a full disk, a folder that
// cannot be written) leaves no half-written file and keeps an older file of
// that name as it was.
//
// The temporary of "NAME" is ".NAME.bb-" and six letters or digits: hidden,
// of a form no other file has, created exclusively (never an existing file,
// so nothing else beside the target is touched) and the owner's only, and
// held by its writer (console/temporary_files.h). Before it starts, a
// writer removes the temporaries of this form that stopped runs left in its
// folder. Failures throw FileWriteError, a DeviceError with the code of the
// failure and a message naming the file.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/durable_file.h"

namespace console {

class OutputFile {
 public:
  virtual ~OutputFile() = default;
  virtual void Write(std::string_view bytes) = 0;
  // Syncs the file, renames it over the final name and syncs the folder.
  virtual void Commit() = 0;
};

class OutputFiles {
 public:
  virtual ~OutputFiles() = default;
  // Starts writing `path`; an unfinished file is removed when its
  // OutputFile goes without Commit.
  virtual std::unique_ptr<OutputFile> Create(const std::string& path) = 0;
};

class PosixOutputFiles : public OutputFiles {
 public:
  std::unique_ptr<OutputFile> Create(const std::string& path) override;
};

// Where a C library's write callback sends its bytes (cairo's, libarchive's):
// a failure of the output is kept, to be thrown again once the library has
// given up. Without an output the bytes go nowhere.
class CallbackWriter {
 public:
  explicit CallbackWriter(OutputFile* output) : output_(output) {}
  // False once a write has failed.
  bool Write(std::string_view bytes);
  bool failed() const { return failed_; }
  [[noreturn]] void Rethrow() const;

 private:
  OutputFile* output_;
  bool failed_ = false;
  int code_ = 0;
  std::string message_;
};

}  // namespace console
