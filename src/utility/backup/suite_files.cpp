#include "utility/backup/suite_files.h"

#include <array>

namespace utility::backup {

bool IsPlainName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 32) return false;
  }
  return true;
}

bool IsSuiteFile(const std::string& name) {
  if (!IsPlainName(name) || name[0] == '.') return false;
  if (name == "KARDO.BMS") return true;
  static constexpr std::array<const char*, 6> kExtensions = {".DAT", ".DA2", ".DA3", ".INV", ".NDX", ".DOC"};
  for (const char* ext : kExtensions) {
    const std::string e(ext);
    if (name.size() > e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0) return true;
  }
  return false;
}

}  // namespace utility::backup
