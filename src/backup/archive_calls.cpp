// The programs' backup writing and archive reading: each calls the one of
// the same name in the archive's module, loaded on the first call.
#include "backup/archive_calls.h"

#include "console/program_module.h"

namespace backup {
namespace {

// A missing module is a backup that cannot be made (BackupRefused) or an
// archive that cannot be read (ArchiveRefused), told in one line naming
// it, as the screens and verbs tell those.
template <typename Refusal>
const ArchiveCalls& Calls() {
  return console::ModuleTable<Refusal, ArchiveCalls>(console::ArchiveModulePath(), kArchiveCallsSymbol);
}

}  // namespace

std::vector<ManifestLine> WriteBackup(DataFolder& folder, CatalogGuard& guard, console::OutputFiles& outputs,
                                      const std::string& path, const console::DateTime& now) {
  return Calls<BackupRefused>().write_backup(folder, guard, outputs, path, now);
}

ArchiveScan ScanArchive(const std::string& path, const Secret* passphrase, std::uint64_t room,
                        const MemberTarget& target) {
  return Calls<ArchiveRefused>().scan_archive(path, passphrase, room, target);
}

}  // namespace backup
