// Which files of the data directory belong to the suite, and so to a
// backup: the settings (KARDO.BMS), every catalog's .DAT, .DA2, .DA3, .INV
// and .NDX files, CAVEL.DAT, INV-MEM.DAT and BB-HELP.DAT (all .DAT), and
// the .DOC reports. The programs write their names in upper case.
#pragma once

#include <string>

namespace utility::backup {

bool IsSuiteFile(const std::string& name);

// A name an archive may hold: a plain file name, no folder in it (no "/"
// or "\"), not "." or "..", no control characters. Anything else could be
// written outside the data directory.
bool IsPlainName(const std::string& name);

}  // namespace utility::backup
