// Files UTILITY writes whole: the claim report and the backup. Each is
// written under a temporary name in the folder of its final name, synced,
// and renamed over the final name only when complete, so a failure (a full
// disk, a folder that cannot be written) leaves no half-written file and
// keeps an older file of that name as it was. Failures throw DeviceError
// with the code of the failure and a message naming the file.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "console/device_error.h"

namespace utility {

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

using console::ThrowFileError;

}  // namespace utility
