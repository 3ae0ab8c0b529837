// The folder of the running benchmark, where the programs it starts were
// built beside it (build/bin).
#pragma once

#include <unistd.h>

#include <string>

namespace bench {

inline std::string OwnDirectory() {
  char buffer[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return ".";
  const std::string path(buffer, static_cast<std::size_t>(n));
  return path.substr(0, path.rfind('/'));
}

}  // namespace bench
