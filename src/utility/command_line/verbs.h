// UTILITY's functions on the command line (CLI11):
//   utility report pdf [--catalog NAME] [--paper a4|letter] FILE
//   utility backup FILE
//   utility backup --list FILE
//   utility restore FILE
#pragma once

#include <ostream>

#include "console/clock.h"
#include "console/files.h"
#include "utility/backup/backup.h"
#include "utility/backup/data_folder.h"
#include "utility/output_file.h"

namespace utility {

struct VerbDevices {
  console::FileSystem& files;  // the catalogs, by their names
  backup::DataFolder& data;    // the data directory, for backup and restore
  OutputFiles& outputs;        // the report and backup files
  backup::CatalogGuard& guard;
  console::Clock& clock;
  std::ostream& out;
  std::ostream& err;
};

// Whether the arguments name a verb; without one UTILITY runs its menu.
bool HasVerb(int argc, const char* const* argv);

// Parses the arguments and runs the verb; the exit status (0 done, 1 the
// work failed, 2 the command line was wrong).
int RunVerbs(int argc, const char* const* argv, VerbDevices& devices);

}  // namespace utility
