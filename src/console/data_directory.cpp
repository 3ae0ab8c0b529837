#include "console/data_directory.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "console/terminal_text.h"
#include "console/restore_journal.h"

namespace console {

std::string DataDirectoryFromEnvironment() {
  const char* value = std::getenv("BELONGINGSBOOK_DATA");
  return value ? std::string(value) : std::string();
}

std::string InDataDirectory(const std::string& directory, const std::string& name) {
  if (directory.empty()) return name;
  return directory.back() == '/' ? directory + name : directory + "/" + name;
}

std::string PrepareDataDirectory(const std::string& directory) {
  if (directory.empty()) return FinishStoppedRestore(directory);
  std::error_code made;
  const bool created = std::filesystem::create_directories(directory, made);
  // A new data directory is its owner's only, as every file put in it.
  if (created) std::filesystem::permissions(directory, std::filesystem::perms::owner_all, made);
  // An existing file of that name is no directory, whatever the call says.
  std::error_code looked;
  if (!std::filesystem::is_directory(directory, looked)) {
    if (made) return made.message();
    return looked ? looked.message() : std::string("not a directory");
  }
  // The programs write their files there from the first screen on; a
  // directory they cannot write is refused now rather than on the first save.
  if (::access(directory.c_str(), R_OK | W_OK | X_OK) != 0) return std::strerror(errno);
  return FinishStoppedRestore(directory);
}

std::string DataDirectoryRefusal(const std::string& program, const std::string& directory, const std::string& reason) {
  return program + ": cannot use the data directory " + TerminalSafe(directory) + " (BELONGINGSBOOK_DATA): " + reason;
}

}  // namespace console
