/*
 * Both write calls append first and test the size afterwards, so a text is never split between two
 * writes, and Close flushes before it closes the wrapped file.
 */
#include "kardo/search/buffered_report_file.h"

namespace kardo {

BufferedReportFile::~BufferedReportFile() {
  try {
    Flush();
  } catch (...) {
  }
}

void BufferedReportFile::WriteLine(std::string_view text) {
  held_.append(text);
  held_.push_back('\n');
  FlushWhenFull();
}

void BufferedReportFile::Write(std::string_view text) {
  held_.append(text);
  FlushWhenFull();
}

void BufferedReportFile::FlushWhenFull() {
  if (held_.size() >= kFlushBytes) Flush();
}

void BufferedReportFile::Flush() {
  if (held_.empty()) return;
  try {
    file_->Write(held_);
  } catch (...) {
    // Emptied before the rethrow, so a later Flush or the destructor does not send the same bytes
    // again.
    held_.clear();
    throw;
  }
  held_.clear();
}

void BufferedReportFile::Close() {
  Flush();
  file_->Close();
}

}  // namespace kardo
