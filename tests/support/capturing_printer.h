// A printer for tests: keeps every line, counts jobs, and can run out of
// paper or fail at a chosen line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/device_error.h"
#include "console/printer.h"

namespace testing_support {

class CapturingPrinter : public console::Printer {
 public:
  void PrintLine(std::string_view text) override {
    ++line_number_;
    if (out_of_paper_at == line_number_) {
      ReportOutOfPaper();  // the failed line is not printed again
      return;
    }
    if (fault_at == line_number_) throw console::DeviceError(console::error_code::kDeviceFault);
    pending_ += text;
    lines.push_back(pending_);
    pending_.clear();
  }
  void Print(std::string_view text) override { pending_ += text; }
  void EndJob() override {
    if (!pending_.empty()) {
      lines.push_back(pending_);
      pending_.clear();
    }
    ++jobs;
  }

  std::vector<std::string> lines;  // each printed line without its line end; "\f" for a form feed
  int jobs = 0;
  std::optional<int> out_of_paper_at;  // 1-based line number that runs out of paper
  std::optional<int> fault_at;         // 1-based line number that fails with code 25

 private:
  int line_number_ = 0;
  std::string pending_;
};

}  // namespace testing_support
