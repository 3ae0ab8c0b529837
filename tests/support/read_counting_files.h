// A file system of tests that counts the reads of the files opened through
// it, per path: how many calls, and how many bytes they brought.
#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "support/forwarding_files.h"

namespace testing_support {

struct ReadCounts {
  std::uint64_t calls = 0;
  std::uint64_t bytes = 0;
};

class ReadCountingFiles : public ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;

  std::unique_ptr<console::RandomAccessFile> OpenPath(const std::string& path, console::OpenMode mode) override {
    return std::make_unique<CountingFile>(inner().OpenPath(path, mode), counts_[path]);
  }
  // The reads of `path` since the last Reset.
  ReadCounts Of(const std::string& path) const {
    auto found = counts_.find(path);
    return found == counts_.end() ? ReadCounts{} : found->second;
  }
  void Reset() {
    for (auto& [path, counts] : counts_) counts = {};
  }

 private:
  class CountingFile : public ForwardingRandomAccessFile {
   public:
    CountingFile(std::unique_ptr<console::RandomAccessFile> inner, ReadCounts& counts)
        : ForwardingRandomAccessFile(std::move(inner)), counts_(counts) {}
    std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> data) override {
      ++counts_.calls;
      const std::size_t got = inner_->ReadAt(offset, data);
      counts_.bytes += got;
      return got;
    }

   private:
    ReadCounts& counts_;
  };

  // std::map keeps the counts where they are while paths are added.
  std::map<std::string, ReadCounts> counts_;
};

}  // namespace testing_support
