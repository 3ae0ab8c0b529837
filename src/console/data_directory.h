// The data directory: where the programs keep the files whose names carry
// no drive letter. BELONGINGSBOOK_DATA names it; unset or empty, it is the
// current directory. A relative name stays relative to the current
// directory, which a hand-over keeps, so the next program finds the same
// files.
#pragma once

#include <string>

namespace console {

// BELONGINGSBOOK_DATA as it is set ("" for the current directory).
std::string DataDirectoryFromEnvironment();

// `name` inside the data directory `directory` ("" stands for the current
// directory and leaves the name alone).
std::string InDataDirectory(const std::string& directory, const std::string& name);

// Makes the data directory ready before a program starts: created with its
// parents when missing, and a restore that was stopped among its moves
// completed (console/restore_journal.h). Returns "" when it can be used,
// otherwise the reason it cannot ("not a directory", "Permission
// denied", ...).
std::string PrepareDataDirectory(const std::string& directory);

// The one line that tells why `program` cannot use `directory` (as
// BELONGINGSBOOK_DATA set it, escaped for the terminal), without its line end.
std::string DataDirectoryRefusal(const std::string& program, const std::string& directory, const std::string& reason);

}  // namespace console
