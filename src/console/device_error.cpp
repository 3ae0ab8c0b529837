#include "console/device_error.h"

#include "console/terminal_text.h"

#include <cerrno>
#include <cstring>

namespace console {

int ErrorCodeForErrno(int err) {
  switch (err) {
    case ENOENT:
      return error_code::kFileNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:  // a file beyond the size the system allows is a full disk to the user
      return error_code::kDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
      return error_code::kPermissionDenied;
    case EIO:
      return error_code::kDiskMediaError;
    case ENOTDIR:
      return error_code::kPathNotFound;
    case ENAMETOOLONG:
    case EINVAL:
      return error_code::kBadFileName;
    default:
      return error_code::kDeviceIoError;
  }
}

void ThrowFileError(int err, const std::string& what, const std::string& path) {
  // The path is typed, or found in the data directory: shown escaped.
  throw DeviceError(ErrorCodeForErrno(err), what + " " + TerminalSafe(path) + ": " + std::strerror(err));
}

}  // namespace console
