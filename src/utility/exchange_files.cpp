/*
 * Writes an export through a callback, either to the standard output or to a file that appears
 * under its name only when finished. The file is built as path + ".part", flushed, synced and then
 * renamed over the target. A failure on the way removes the part file and leaves the target
 * untouched.
 */
#include "utility/exchange_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "utility/exchange_error.h"

namespace utility {
namespace {

constexpr std::size_t kBufferBytes = 1 << 20;

std::string Reason() { return std::strerror(errno); }

bool SyncFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // fsync works on the file, not on what one descriptor wrote, so a fresh read-only one serves;
  // the ofstream offers no descriptor of its own.
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

}  // namespace

void WriteWholeFile(const std::string& path, std::ostream& standard_output,
                    const std::function<void(std::ostream&)>& write) {
  if (path == "-") {
    write(standard_output);
    standard_output.flush();
    if (!standard_output) throw ExchangeError("-: the standard output cannot be written");
    return;
  }
  const std::string part = path + ".part";
  std::vector<char> buffer(kBufferBytes);
  {
    // A table of the household's valuables is its owner's only.
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // The mode given to open() counts only for a new file; fchmod also narrows a part file left
    // from an earlier run. The stream's later truncation keeps the mode.
    if (fd >= 0) {
      ::fchmod(fd, 0600);
      ::close(fd);
    }
    std::ofstream out;
    // The buffer must be set before the file is opened to take effect, and is declared outside the
    // block so that it outlives the stream.
    out.rdbuf()->pubsetbuf(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    out.open(part, std::ios::binary | std::ios::trunc);
    if (!out) throw ExchangeError(path + ": cannot be written (" + Reason() + ")");
    try {
      write(out);
    } catch (...) {
      out.close();
      std::remove(part.c_str());
      throw;
    }
    out.flush();
    if (!out) {
      // The reason is taken first, because close and remove may change errno.
      const std::string reason = Reason();
      out.close();
      std::remove(part.c_str());
      throw ExchangeError(path + ": cannot be written (" + reason + ")");
    }
  }
  if (!SyncFile(part) || std::rename(part.c_str(), path.c_str()) != 0) {
    const std::string reason = Reason();
    std::remove(part.c_str());
    throw ExchangeError(path + ": cannot be written (" + reason + ")");
  }
}

}  // namespace utility
