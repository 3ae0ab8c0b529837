// The data directory: where the programs keep the files whose names carry
// no drive letter. BELONGINGSBOOK_DATA names it ("." the current
// directory); unset or empty, it is the user's own data directory of the
// XDG base directories, $XDG_DATA_HOME/belongingsbook, else
// ~/.local/share/belongingsbook, so that a program started from any
// directory finds the same catalogs and leaves no files where it was
// started. A relative name stays relative to the current directory, which
// a hand-over keeps, so the next program finds the same files.
#pragma once

#include <optional>
#include <string>

namespace console {

// The data directory the environment chooses ("" for the current
// directory).
std::string DataDirectoryFromEnvironment();

// `name` inside the data directory `directory` ("" stands for the current
// directory and leaves the name alone).
std::string InDataDirectory(const std::string& directory, const std::string& name);

// Makes the data directory ready before a program starts: created with its
// parents when missing, and a restore that was stopped among its moves
// completed (console/restore_journal.h). Nothing when it can be used,
// otherwise the reason it cannot ("not a directory", "Permission
// denied", ...).
std::optional<std::string> PrepareDataDirectory(const std::string& directory);

// The one line that tells why `program` cannot use `directory` (as
// BELONGINGSBOOK_DATA set it, escaped for the terminal), without its line end.
std::string DataDirectoryRefusal(const std::string& program, const std::string& directory, const std::string& reason);

}  // namespace console
