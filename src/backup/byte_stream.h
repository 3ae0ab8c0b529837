// Streams of bytes the encrypted backup is written to and read from: a
// file descriptor for the programs, memory for the tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace backup {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void Write(const std::uint8_t* data, std::size_t size) = 0;
  // Everything written is handed on (and, for a file, on disk).
  virtual void Finish() = 0;
};

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to size bytes; fewer only at the end of the stream, 0 once it is over.
  virtual std::size_t Read(std::uint8_t* out, std::size_t size) = 0;
};

// Writes to an open descriptor (not closed here); Finish syncs it.
// Failures throw console::DeviceError with the code of the errno.
class FdSink : public ByteSink {
 public:
  explicit FdSink(int fd) : fd_(fd) {}
  void Write(const std::uint8_t* data, std::size_t size) override;
  void Finish() override;

 private:
  int fd_;
};

class FdSource : public ByteSource {
 public:
  explicit FdSource(int fd) : fd_(fd) {}
  std::size_t Read(std::uint8_t* out, std::size_t size) override;

 private:
  int fd_;
};

class MemorySink : public ByteSink {
 public:
  void Write(const std::uint8_t* data, std::size_t size) override {
    bytes_.append(reinterpret_cast<const char*>(data), size);
  }
  void Finish() override { finished_ = true; }
  const std::string& bytes() const { return bytes_; }
  bool finished() const { return finished_; }

 private:
  std::string bytes_;
  bool finished_ = false;
};

class MemorySource : public ByteSource {
 public:
  MemorySource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  explicit MemorySource(const std::string& bytes)
      : MemorySource(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()) {}
  std::size_t Read(std::uint8_t* out, std::size_t size) override;

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// Reads until size bytes have come or the stream ends.
std::size_t ReadFully(ByteSource& source, std::uint8_t* out, std::size_t size);

}  // namespace backup
