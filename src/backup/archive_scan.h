// One pass over a backup, streamed: the file (decrypted first when it is
// encrypted), its gzip stream to the trailer, its tar stream to the end
// blocks, every member checked and hashed as it goes by and, in a
// restore's second pass, written into its temporary. Nothing of it is held
// in memory but the MANIFEST and one line per file, both bounded by the
// limits of backup.h.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "backup/secret.h"
#include "console/synced_folder.h"

namespace backup {

struct ScannedFile {
  std::uint64_t size = 0;
  std::string sha256;
  bool operator==(const ScannedFile&) const = default;
};

struct ArchiveScan {
  std::string manifest_text;
  bool has_manifest = false;
  std::map<std::string, ScannedFile> files;  // every member but the MANIFEST
};

// Where a member's bytes go (a restore's temporary), or nullptr for none;
// it may refuse the member by throwing ArchiveRefused before anything is
// written.
using MemberTarget = std::function<std::unique_ptr<console::NewFile>(const std::string& name, std::uint64_t size)>;

// Reads the archive at `path` once. `room` bounds the bytes its files may
// take together. Throws ArchiveRefused with the reason.
ArchiveScan ScanArchive(const std::string& path, const Secret* passphrase, std::uint64_t room,
                        const MemberTarget& target);

// "PATH cannot be restored: REASON. Nothing was changed." as ArchiveRefused.
[[noreturn]] void RefuseArchive(const std::string& path, const std::string& reason);

}  // namespace backup
