#include "console/program_module.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <filesystem>

#include "console/concat.h"
#include "console/hand_over.h"

#ifndef BB_MODULE_FOLDER
#error "BB_MODULE_FOLDER must be defined by the build"
#endif

namespace console {
namespace {

[[noreturn]] void Missing(const std::string& path, std::string reason) {
  // dlerror() begins with the path, which the message names already.
  if (reason.rfind(path + ": ", 0) == 0) reason.erase(0, path.size() + 2);
  throw ModuleMissing(Concat({"the module ", path, " cannot be loaded (", reason, ")"}));
}

// Trusted when its owner is root or the owner of the running program, and
// not every user may write it.
void RefuseUntrusted(const std::string& path) {
  struct stat module{};
  if (::stat(path.c_str(), &module) != 0) return;  // dlopen tells why it is missing
  struct stat program{};
  const bool own_owner = ::stat("/proc/self/exe", &program) == 0 && program.st_uid == module.st_uid;
  if (module.st_uid != 0 && !own_owner) Missing(path, "it belongs to another user");
  if ((module.st_mode & S_IWOTH) != 0) Missing(path, "every user may change it");
}

// The program's folder is its real path (/proc/self/exe), so ".." in the
// module folder's relative path may be taken away by the letter.
std::string ModulePath(const char* file_name) {
  return (std::filesystem::path(ExecHandOver::OwnDirectory()) / BB_MODULE_FOLDER / file_name)
      .lexically_normal()
      .string();
}

}  // namespace

std::string ReportModulePath() { return ModulePath("reports.so"); }
std::string ArchiveModulePath() { return ModulePath("archive.so"); }
std::string PhoneModulePath() { return ModulePath("phone.so"); }

void* ModuleSymbol(const std::string& path, const char* symbol) {
  RefuseUntrusted(path);
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (module == nullptr) {
    const char* reason = ::dlerror();
    Missing(path, reason ? reason : "no reason given");
  }
  void* address = ::dlsym(module, symbol);
  ::dlclose(module);  // stays loaded (RTLD_NODELETE): the address stays good
  if (address == nullptr) Missing(path, Concat({"it has no ", symbol}));
  return address;
}

}  // namespace console
