/*
 * Turns a disk failure's code into a sentence and shows it on the message rows, holding the screen
 * until a key is pushed.
 */
#include "utility/device_failure.h"

#include "console/device_error.h"
#include "utility/screen_parts.h"

namespace utility {

std::string DeviceFailureText(int code) {
  namespace ec = console::error_code;
  switch (code) {
    case ec::kFileNotFound: return "A file or program was not found.";
    case ec::kDiskFull: return "The disk is full.";
    case ec::kBadFileName: return "The file name cannot be used.";
    case ec::kPermissionDenied: return "The disk or directory is write-protected.";
    case ec::kDiskNotReady: return "The disk is not ready.";
    case ec::kDiskMediaError: return "The disk cannot be read or written.";
    case ec::kPathFileAccess: return "A file cannot be opened.";
    case ec::kPathNotFound: return "The directory does not exist.";
    // Codes without a sentence of their own end here; ShowDeviceFailure() prints the number as
    // well, so they can still be told apart.
    default: return "The disk reported a failure.";
  }
}

void ShowDeviceFailure(Utility& u, int code) {
  ClearRows(u, kMessageRow, 24);
  u.con.At(kMessageRow, 1, DeviceFailureText(code) + "  Error code " + std::to_string(code) + ".");
  PushAnyKey(u, kMessageRow + 2);
}

}  // namespace utility
