/*
 * Moves bytes through a descriptor or out of memory, turning an error number from the console
 * helpers into a DeviceError, so that a caller gets a count or an exception.
 */
#include "backup/byte_stream.h"

#include <cstring>

#include "console/device_error.h"
#include "console/durable_file.h"

namespace backup {
namespace {

void ThrowIfFailed(int err) {
  if (err != 0) throw console::DeviceError(console::ErrorCodeForErrno(err));
}

}  // namespace

void FdSink::Write(const std::uint8_t* data, std::size_t size) { ThrowIfFailed(console::WriteAll(fd_, data, size)); }

void FdSink::Finish() { ThrowIfFailed(console::SyncFile(fd_)); }

std::size_t FdSource::Read(std::uint8_t* out, std::size_t size) {
  std::size_t got = 0;
  ThrowIfFailed(console::ReadAll(fd_, out, size, got));
  return got;
}

std::size_t MemorySource::Read(std::uint8_t* out, std::size_t size) {
  // Compared with what is left, so at_ never passes size_: at 8 of 10 bytes, a request for 4 gives
  // 2, the next 0.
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
