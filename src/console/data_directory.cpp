#include "console/data_directory.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "console/terminal_text.h"
#include "console/restore_journal.h"

namespace console {
namespace {

constexpr const char* kOwnFolder = "belongingsbook";

// An environment variable's value, "" when it is unset.
std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// HOME, or the home directory the user database gives where HOME is unset
// (a service, `env -i`); "" when neither knows one.
std::string HomeDirectory() {
  if (std::string home = Variable("HOME"); !home.empty()) return home;
  const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
  struct passwd entry{};
  struct passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return {};
  return found->pw_dir ? std::string(found->pw_dir) : std::string();
}

// $XDG_DATA_HOME/belongingsbook, or ~/.local/share/belongingsbook where it
// is unset; a relative XDG_DATA_HOME is ignored as invalid, as the XDG
// base directories are absolute paths by their definition.
std::string UsersOwnDataDirectory() {
  if (const std::string xdg = Variable("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/') {
    return InDataDirectory(xdg, kOwnFolder);
  }
  const std::string home = HomeDirectory();
  // Without any home the name stays relative to the root, where an
  // ordinary user cannot create it and is told so with the directory.
  return InDataDirectory(home.empty() ? std::string("/") : home, std::string(".local/share/") + kOwnFolder);
}

}  // namespace

std::string DataDirectoryFromEnvironment() {
  const std::string named = Variable("BELONGINGSBOOK_DATA");
  if (named == ".") return {};
  if (!named.empty()) return named;
  return UsersOwnDataDirectory();
}

std::string InDataDirectory(const std::string& directory, const std::string& name) {
  if (directory.empty()) return name;
  return directory.back() == '/' ? directory + name : directory + "/" + name;
}

std::optional<std::string> PrepareDataDirectory(const std::string& directory) {
  if (directory.empty()) return FinishStoppedRestore(directory);
  std::error_code made;
  const bool created = std::filesystem::create_directories(directory, made);
  // A new data directory is its owner's only, as every file put in it.
  if (created) std::filesystem::permissions(directory, std::filesystem::perms::owner_all, made);
  // An existing file of that name is no directory, whatever the call says.
  std::error_code looked;
  if (!std::filesystem::is_directory(directory, looked)) {
    if (made) return made.message();
    return looked ? looked.message() : "not a directory";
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
