#include "console/printer.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "console/data_directory.h"
#include "console/device_error.h"

namespace console {

SystemPrinter::SystemPrinter(std::string destination) : destination_(std::move(destination)) {
  if (destination_.empty()) destination_ = "PRINTER.TXT";
}

SystemPrinter::~SystemPrinter() {
  try {
    EndJob();
  } catch (const DeviceError&) {
    // The program is ending; nothing is left to tell the user.
  }
}

std::string SystemPrinter::DestinationFromEnvironment() {
  const char* value = std::getenv("BELONGINGSBOOK_PRINTER");
  if (value && *value) return value;
  return InDataDirectory(DataDirectoryFromEnvironment(), "PRINTER.TXT");
}

void SystemPrinter::Open() {
  if (stream_) return;
  if (destination_.front() == '|') {
    // A broken pipe must surface as a failed write, not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    stream_ = ::popen(destination_.c_str() + 1, "w");
    piped_ = true;
  } else {
    stream_ = std::fopen(destination_.c_str(), "ab");
    piped_ = false;
  }
  if (!stream_) throw DeviceError(error_code::kDeviceFault);
}

void SystemPrinter::Send(std::string_view bytes) {
  Open();
  if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size() || std::fflush(stream_) != 0) {
    std::FILE* failed = stream_;
    stream_ = nullptr;
    if (piped_) {
      ::pclose(failed);
    } else {
      std::fclose(failed);
    }
    throw DeviceError(error_code::kDeviceFault);
  }
}

void SystemPrinter::PrintLine(std::string_view text) {
  std::string line(text);
  line.push_back('\n');
  Send(line);
}

void SystemPrinter::Print(std::string_view text) { Send(text); }

void SystemPrinter::EndJob() {
  if (!stream_) return;
  std::FILE* done = stream_;
  stream_ = nullptr;
  int status = piped_ ? ::pclose(done) : std::fclose(done);
  // A print command that fails (or is not there) is a printer not answering.
  if (status != 0) throw DeviceError(error_code::kDeviceFault);
}

}  // namespace console
