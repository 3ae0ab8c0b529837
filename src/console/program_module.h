// Parts of a program kept in modules of their own, opened with dlopen when
// first needed, so that the libraries they bring (cairo, pango, poppler and
// theirs for the reports) are loaded only by the runs that use them, not on
// every start. A module is found at a fixed path relative to the running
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

// Where the reports' module lies: the build's relative path from the
// running executable's folder.
std::string ReportModulePath();

// The address of `symbol` in the module at `path`, opened once per process
// (later calls find it already loaded) and never unloaded: glib's types
// cannot be registered twice in one process. A module every user may
// write, or owned by another than the program's owner or root, is
// refused, so that no one else can put code into the program.
// Throws ModuleMissing.
void* ModuleSymbol(const std::string& path, const char* symbol);

}  // namespace console
