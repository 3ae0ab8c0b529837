// Shared parts of the fuzz targets: the input cut into the files a program
// reads, a scratch directory for them, and a run of a program on scripted
// devices that ends when its keys are used up.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fuzzing {

// Cuts the input into `parts` files: each but the last is preceded by its
// length in two bytes (low byte first), cut to what is left; the last gets
// the rest.
inline std::vector<std::string> SplitInput(const std::uint8_t* data, std::size_t size, std::size_t parts) {
  std::vector<std::string> out;
  std::size_t at = 0;
  for (std::size_t i = 0; i + 1 < parts; ++i) {
    std::size_t length = 0;
    if (at + 2 <= size) length = data[at] | (static_cast<std::size_t>(data[at + 1]) << 8);
    at = std::min(at + 2, size);
    length = std::min(length, size - at);
    out.emplace_back(reinterpret_cast<const char*>(data + at), length);
    at += length;
  }
  out.emplace_back(reinterpret_cast<const char*>(data + at), size - at);
  return out;
}

// A fresh directory in memory (or /tmp), removed with everything in it.
class ScratchDir {
 public:
  ScratchDir() {
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/bb_fuzz_XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& path() const { return path_; }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(path_ + "/" + name, std::ios::binary | std::ios::trunc);
    out << bytes;
  }

 private:
  std::string path_;
};

}  // namespace fuzzing
