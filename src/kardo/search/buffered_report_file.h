// The report file of a disk report, written in large pieces: a report of
// a million one-line entries would otherwise cost two calls to the system
// per line. What is written is held until about a megabyte has gathered,
// until the scan that writes it stops (Flush), or until the file is
// closed; a failure of the disk is reported by the call that hands the
// bytes on, and what it could not write is dropped, as a line that failed
// was before.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "console/files.h"

namespace kardo {

class BufferedReportFile : public console::TextFile {
 public:
  static constexpr std::size_t kFlushBytes = std::size_t{1} << 20;

  explicit BufferedReportFile(std::unique_ptr<console::TextFile> file) : file_(std::move(file)) {}
  // What is still held is handed on if it can be; a failure here has no
  // one to tell.
  ~BufferedReportFile() override;

  void WriteLine(std::string_view text) override;
  void Write(std::string_view text) override;
  void Flush() override;
  void Close() override;

 private:
  void FlushWhenFull();

  std::unique_ptr<console::TextFile> file_;
  std::string held_;
};

}  // namespace kardo
