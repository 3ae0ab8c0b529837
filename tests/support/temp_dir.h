// A fresh temporary directory per test, removed afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>

namespace testing_support {

// The constructor makes a randomly named directory under the system's temporary path, the methods
// join file names to it, and the destructor deletes the whole tree. Reading and writing are
// binary, so bytes come back as they were written. The object must outlive each use of its paths,
// because they lead nowhere once it is destroyed.
class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("bbtest-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    // With an error_code a failed removal is ignored; an exception leaving a destructor would end
    // the test program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would hold the same path, and whichever object died first would delete the directory
  // under the other.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  // Whole content of a file in the directory ("" when missing).
  std::string Read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

  // Copies every file of `from` (for example a fixture folder) into here,
  // writable.
  void CopyFrom(const std::filesystem::path& from) const {
    // Only the top level is walked, and copy_file throws on a sub-folder, so `from` must hold
    // plain files only.
    for (const auto& entry : std::filesystem::directory_iterator(from)) {
      auto target = path_ / entry.path().filename();
      std::filesystem::copy_file(entry.path(), target, std::filesystem::copy_options::overwrite_existing);
      std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                   std::filesystem::perm_options::add);
    }
  }

 private:
  std::filesystem::path path_;
};

// Every file of a directory, hidden ones too, and its bytes (a folder as
// "<directory>"): to prove that nothing changed, or what did.
inline std::map<std::string, std::string> Snapshot(const TempDir& dir) {
  std::map<std::string, std::string> files;
  for (const auto& item : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = item.path().filename().string();
    files[name] = item.is_directory() ? "<directory>" : dir.Read(name);
  }
  return files;
}

}  // namespace testing_support
