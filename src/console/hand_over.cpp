#include "console/hand_over.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "console/device_error.h"

#ifndef BB_UTILITY_PROGRAM
#error "BB_UTILITY_PROGRAM must be defined by the build"
#endif

namespace console {

std::string ExecutableName(std::string_view program) {
  if (program == "UTILITY") return BB_UTILITY_PROGRAM;
  std::string name(program);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

namespace {

bool IsExecutable(const std::string& path) { return ::access(path.c_str(), X_OK) == 0; }

std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (!path) return {};
  std::string_view rest(path);
  while (!rest.empty()) {
    std::size_t colon = rest.find(':');
    std::string dir(rest.substr(0, colon));
    // The last entry has no colon: npos + 1 wraps to 0, so without this case the same text would
    // be searched forever.
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    // Empty entries are skipped, not read as the current directory: "/usr/bin::/bin" tries two
    // directories.
    if (dir.empty()) continue;
    std::string candidate = dir + "/" + name;
    if (IsExecutable(candidate)) return candidate;
  }
  return {};
}

}  // namespace

std::string ExecHandOver::OwnDirectory() {
  char buffer[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  // readlink writes no terminating zero, so the length comes from n.
  std::string path(buffer, static_cast<std::size_t>(n));
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

void ExecHandOver::Start(std::string_view program) {
  const std::string name = ExecutableName(program);
  // A slash would let the name lead out of the searched directories.
  if (name.empty() || name.find('/') != std::string::npos) throw DeviceError(error_code::kFileNotFound);
  std::string path;
  if (!own_directory_.empty() && IsExecutable(own_directory_ + "/" + name)) {
    path = own_directory_ + "/" + name;
  } else {
    path = FindOnPath(name);
  }
  if (path.empty()) throw DeviceError(error_code::kFileNotFound);
  // Must come before execv, which runs no destructors when it succeeds.
  terminal_.Restore();
  char* argv[] = {const_cast<char*>(name.c_str()), nullptr};
  ::execv(path.c_str(), argv);
  // Still here: the program could not be started after all.
  throw DeviceError(error_code::kFileNotFound);
}

void RecordingHandOver::Start(std::string_view program) {
  if (std::find(missing.begin(), missing.end(), program) != missing.end())
    throw DeviceError(error_code::kFileNotFound);
  started.emplace_back(program);
  throw Started{};
}

}  // namespace console
