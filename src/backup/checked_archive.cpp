// A backup checked against its MANIFEST, the archive itself read in the
// archive's module (backup/archive_scan.h): what the programs keep of the
// reading, without libarchive.
#include <set>

#include "backup/backup.h"
#include "backup/suite_files.h"
#include "console/terminal_text.h"

namespace backup {
namespace {

// The check runs both ways: the first loop leads each MANIFEST line to a file of the archive, the
// second leads each file back to a line. One direction alone would let a missing or an extra file
// pass.
void CheckAgainstManifest(const std::string& path, const CheckedArchive& checked) {
  std::set<std::string> listed;
  for (const ManifestLine& line : checked.manifest) {
    // Only for the messages; the set and the map are searched with line.name as it was read.
    const std::string name = console::TerminalSafe(line.name);
    if (!IsPlainName(line.name) && !IsAttachmentFile(line.name))
      RefuseArchive(path, "its MANIFEST names \"" + name + "\", which is not a plain file name");
    if (!listed.insert(line.name).second) RefuseArchive(path, "its MANIFEST names " + name + " twice");
    const auto file = checked.files.find(line.name);
    if (file == checked.files.end()) RefuseArchive(path, "the archive lacks " + name + ", which its MANIFEST lists");
    // The size goes before the hash, so a file of 90 bytes listed with 100 is refused with both
    // numbers named.
    if (file->second.size != line.size) {
      RefuseArchive(path, name + " has " + std::to_string(file->second.size) + " bytes, its MANIFEST says " +
                              std::to_string(line.size));
    }
    if (file->second.sha256 != line.sha256) RefuseArchive(path, name + " differs from its SHA-256 in the MANIFEST");
  }
  for (const auto& [name, file] : checked.files) {
    if (!listed.count(name)) RefuseArchive(path, "the archive holds " + console::TerminalSafe(name) + ", which its MANIFEST does not list");
  }
}

}  // namespace

// Must not return: the callers go on to use what they have just tested, such as the iterator after
// the end() test.
void RefuseArchive(const std::string& path, const std::string& reason) {
  throw ArchiveRefused(path + " cannot be restored: " + reason + ". Nothing was changed.");
}

CheckedArchive ReadCheckedArchive(const std::string& path, const Secret* passphrase, std::uint64_t room) {
  ArchiveScan scan = ScanArchive(path, passphrase, room, nullptr);
  if (!scan.has_manifest) RefuseArchive(path, "it has no MANIFEST, so it is not a BelongingsBook backup");
  std::string problem;
  auto manifest = ParseManifest(scan.manifest_text, problem);
  if (!manifest) RefuseArchive(path, problem);
  CheckedArchive checked;
  checked.path = path;
  // The text was parsed before it is moved out of scan below; neither may be read from scan
  // afterwards.
  checked.manifest = std::move(*manifest);
  checked.manifest_text = std::move(scan.manifest_text);
  checked.files = std::move(scan.files);
  for (const auto& [name, file] : checked.files) checked.bytes += file.size;
  CheckAgainstManifest(path, checked);
  return checked;
}

}  // namespace backup
