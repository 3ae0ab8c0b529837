// Failures of files, disks, the printer and the console, carried to the
// program's error handler with the small code that selects its reaction.
#pragma once

#include <stdexcept>
#include <string>

namespace console {

// The codes the error handler distinguishes.
namespace error_code {
inline constexpr int kIllegalCall = 5;        // e.g. a page switch on a one-page display
inline constexpr int kDeviceFault = 25;       // printer not answering
inline constexpr int kOutOfPaper = 27;
inline constexpr int kFileNotFound = 53;
inline constexpr int kDiskFull = 61;
inline constexpr int kBadFileName = 64;
inline constexpr int kPermissionDenied = 70;  // write-protected disk
inline constexpr int kDiskNotReady = 71;
inline constexpr int kDiskMediaError = 72;
inline constexpr int kPathFileAccess = 75;
inline constexpr int kPathNotFound = 76;
inline constexpr int kDeviceIoError = 57;     // any other failure of the system
}  // namespace error_code

class DeviceError : public std::runtime_error {
 public:
  explicit DeviceError(int code, const std::string& what = {})
      : std::runtime_error(what.empty() ? "device error " + std::to_string(code) : what),
        code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

// Maps an errno value to the code of the failure it stands for.
int ErrorCodeForErrno(int err);

// "cannot write PATH: the reason" for a failure with errno `err`, as the
// DeviceError of the matching code; PATH as TerminalSafe shows it (callers
// pass the path as it is).
[[noreturn]] void ThrowFileError(int err, const std::string& what, const std::string& path);

}  // namespace console
