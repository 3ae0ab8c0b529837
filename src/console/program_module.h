// Parts of a program kept in modules of their own, opened with dlopen when
// first needed, so that the libraries they bring (cairo, pango, poppler and
// theirs for the reports; libarchive, libxml2 and ICU for the backup;
// cpp-httplib and OpenSSL's TLS for the phone's server) are loaded only by
// the runs that use them, not on every start. All lie in one folder. A module is found at a fixed path relative to the running
// executable, as the build tree and the install tree both lay it out,
// never through $PATH, the current folder or the environment.
#pragma once

#include <stdexcept>
#include <string>

namespace console {

// A module that cannot be opened, or lacks what it should hold: "the
// module PATH cannot be loaded (the reason)", one line naming it.
class ModuleMissing : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where each module lies: in the build's module folder, relative to the
// running executable's folder.
std::string ReportModulePath();
std::string ArchiveModulePath();
std::string PhoneModulePath();

// The address of `symbol` in the module at `path`, opened once per process
// (later calls find it already loaded) and never unloaded: glib's types
// cannot be registered twice in one process. A module every user may
// write, or owned by another than the program's owner or root, is
// refused, so that no one else can put code into the program.
// Throws ModuleMissing.
void* ModuleSymbol(const std::string& path, const char* symbol);

// The table of type Table a module gives under `symbol`; a module that
// cannot give it is refused as a Refusal of ModuleMissing's one line, so
// that each caller tells it as it tells its other refusals.
template <typename Refusal, typename Table>
const Table& ModuleTable(const std::string& path, const char* symbol) {
  try {
    return *static_cast<const Table*>(ModuleSymbol(path, symbol));
  } catch (const ModuleMissing& missing) {
    throw Refusal(missing.what());
  }
}

}  // namespace console
