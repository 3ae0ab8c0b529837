// The line printer: a byte stream of lines and form feeds, one job per
// report. Lines end in "\n"; a form feed is character 12 on a line of its
// own. Where the output goes is chosen by BELONGINGSBOOK_PRINTER: unset,
// appended to PRINTER.TXT in the data directory; "|command", each job
// piped to that command (for example "|lp"); anything else, appended to
// that path (a file or a device). A destination that cannot be written
// throws DeviceError 25.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace console {

class Printer {
 public:
  virtual ~Printer() = default;

  // Prints text and a line end; a job starts with its first line.
  virtual void PrintLine(std::string_view text) = 0;
  // Prints text without a line end (the print position stays behind it).
  virtual void Print(std::string_view text) = 0;
  // Ejects the page: character 12 on a line of its own.
  void FormFeed() { PrintLine("\f"); }
  // Ends the job: the report is handed to its destination.
  virtual void EndJob() = 0;

  // Called in place when the printer runs out of paper; when it returns,
  // output goes on with the next line (the failed one is not printed again).
  void SetOutOfPaperHandler(std::function<void()> handler) { out_of_paper_ = std::move(handler); }

 protected:
  void ReportOutOfPaper() {
    if (out_of_paper_) out_of_paper_();
  }

 private:
  std::function<void()> out_of_paper_;
};

// The printer configured by BELONGINGSBOOK_PRINTER (unset or empty:
// PRINTER.TXT in the data directory).
class SystemPrinter : public Printer {
 public:
  explicit SystemPrinter(std::string destination);
  ~SystemPrinter() override;
  void PrintLine(std::string_view text) override;
  void Print(std::string_view text) override;
  void EndJob() override;

  static std::string DestinationFromEnvironment();

 private:
  void Send(std::string_view bytes);
  void Open();

  std::string destination_;
  std::FILE* stream_ = nullptr;
  bool piped_ = false;
};

}  // namespace console
