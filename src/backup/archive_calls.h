// What the archive's module gives the programs: the backup's writing and
// the one pass over a backup's archive, under the name kArchiveCallsSymbol.
// The programs link archive_calls.cpp, whose WriteBackup and ScanArchive
// call these; only the module and the archive's tests link libarchive.
#pragma once

#include "backup/archive_scan.h"
#include "backup/backup.h"

namespace backup {

struct ArchiveCalls {
  decltype(&WriteBackup) write_backup;
  decltype(&ScanArchive) scan_archive;
};
inline constexpr const char* kArchiveCallsSymbol = "bb_archive_calls";

}  // namespace backup
