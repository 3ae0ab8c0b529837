// Where UTILITY may write an output file (an export, the claim report, a
// backup): never over a file of the suite, never anything but a regular
// file, and over an existing file only when the user says so.
//
// The suite's files are those of the data directory (and of the folder of
// the catalog worked on, when that lies elsewhere), by the kinds of
// backup/suite_files.h (IsSuiteOutputName): every catalog's main,
// second and third file, header, indexes and their journals, and save
// journal (.DAT, .DA2, .DA3, .INV, .NDX, .NDJ, .SAV), KARDO.BMS, CAVEL.DAT,
// INV-MEM.DAT and BB-HELP.DAT (also .DAT), the claim details (CLAIM.TXT),
// and the attachment folders (.ATT) with everything in them. A target hits
// one when it is the same file (device and inode: a hard link, a symbolic
// link or a path through "../" is caught), when it names one of those kinds
// in such a folder (in any case, whether or not the file exists yet), or
// when it lies inside an attachment folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "catalog/catalog_names.h"
#include "console/files.h"

namespace backup {

// Whether an existing regular file may be replaced (the verbs' --force,
// the menu's Y).
enum class Overwrite { kRefuse, kReplace };

struct TargetRefusal {
  enum class Kind {
    kSuiteFile,  // a file of the suite, or a place inside an attachment folder
    kNotAFile,   // a folder, a device, a pipe, a socket (or a link to one)
    kExists,     // a regular file, and Overwrite::kRefuse
  };
  Kind kind;
  std::string reason;  // "exists; --force overwrites it"
  std::string text;    // the path as given, ": ", the reason
};

// The folders whose files of the suite no output may hit: the data
// directory and, when given and elsewhere, the folder of `catalog`'s files.
std::vector<std::string> SuiteFolders(console::FileSystem& files, const catalog::CatalogNames* catalog);

// Why `path` may not be written, or nothing when it may.
std::optional<TargetRefusal> TargetRefusalOf(const std::string& path, const std::vector<std::string>& suite_folders,
                                             Overwrite overwrite);

// Throws UserError with the refusal's text, made safe for a terminal,
// when `path` may not be written.
void RefuseTarget(const std::string& path, const std::vector<std::string>& suite_folders, Overwrite overwrite);

}  // namespace backup
