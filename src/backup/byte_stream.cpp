#include "backup/byte_stream.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "console/device_error.h"

namespace backup {
namespace {

[[noreturn]] void ThrowErrno() { throw console::DeviceError(console::ErrorCodeForErrno(errno)); }

}  // namespace

void FdSink::Write(const std::uint8_t* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t put = ::write(fd_, data + done, size - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      ThrowErrno();
    }
    done += static_cast<std::size_t>(put);
  }
}

void FdSink::Finish() {
  if (::fsync(fd_) != 0 && errno != EINVAL) ThrowErrno();
}

std::size_t FdSource::Read(std::uint8_t* out, std::size_t size) {
  for (;;) {
    ssize_t got = ::read(fd_, out, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) ThrowErrno();
  }
}

std::size_t MemorySource::Read(std::uint8_t* out, std::size_t size) {
  std::size_t n = size < size_ - at_ ? size : size_ - at_;
  if (n > 0) std::memcpy(out, data_ + at_, n);
  at_ += n;
  return n;
}

std::size_t ReadFully(ByteSource& source, std::uint8_t* out, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    std::size_t got = source.Read(out + done, size - done);
    if (got == 0) break;
    done += got;
  }
  return done;
}

}  // namespace backup
