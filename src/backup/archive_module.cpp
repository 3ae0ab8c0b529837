// The archive's module: the one part of the suite that links libarchive
// (and, through it, libxml2 and ICU). It shows the programs only this
// table; everything it is linked from stays inside it.
#include "backup/archive_calls.h"

#define BB_MODULE_EXPORT __attribute__((visibility("default")))

extern "C" {

BB_MODULE_EXPORT extern const backup::ArchiveCalls bb_archive_calls;
const backup::ArchiveCalls bb_archive_calls{backup::WriteBackup, backup::ScanArchive};

}
