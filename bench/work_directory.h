// The folder a benchmark writes its catalogs into: the one named on its
// command line, kept afterwards for a look, or a fresh one under /tmp that
// goes when the run is over.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace bench {

class WorkDirectory {
 public:
  // `given` empty: a new folder /tmp/PREFIX-XXXXXX.
  WorkDirectory(const std::string& given, const std::string& prefix) : path_(given) {
    if (!path_.empty()) return;
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a directory under /tmp");
    path_ = pattern;
    owned_ = true;
  }
  ~WorkDirectory() {
    std::error_code ignored;
    if (owned_) std::filesystem::remove_all(path_, ignored);
  }
  WorkDirectory(const WorkDirectory&) = delete;
  WorkDirectory& operator=(const WorkDirectory&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  bool owned_ = false;
};

}  // namespace bench
