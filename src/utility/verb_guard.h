// The one guard every command-line verb runs in: whatever ends a verb
// early becomes one line on `err` after "utility: " and an exit status, and
// nothing goes past it to std::terminate.
//
//   a refusal (console::UserError)               its line, 2
//   a partial change (console::PartialChange)    its line, kExitPartial
//   a device's failure (console::DeviceError, or a std::system_error of
//     the operating system, taken as the DeviceError of its errno)
//                                                the family's words for it, 2
//   memory that ran short                        the family's words for it, 2
//   any other std::exception                     one line naming it, 2
// Everything the suite and its libraries throw is a std::exception; what
// is not (a test's device stopping the program) passes through.
#pragma once

#include <functional>

#include "utility/verbs.h"

namespace utility {

// The verbs that work on a catalog's own files tell a disk's failure in
// UTILITY's words (check, rebuild, the exchanges, the attachments, serve);
// those that read or write files beside it name the file that failed (the
// claim package, backup and restore).
enum class VerbFamily { kCatalog, kFilesBeside };

int RunVerb(VerbDevices& d, VerbFamily family, const std::function<int()>& verb);

}  // namespace utility
