// The data directory as the backup and the restore see it: its files by
// plain name, listed, streamed, written new and synced, moved and removed
// (console/synced_folder.h). Failures throw DeviceError with the code of
// the failure and a message naming the file; tests hand in a folder whose
// writes fail (a full disk) or that stops at any step.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backup/byte_stream.h"
#include "console/files.h"
#include "console/synced_folder.h"

namespace backup {

struct FolderListing {
  // The regular files directly in the folder, and the attachments in its
  // catalogs' .ATT folders ("HOUSE.ATT/12/receipt.pdf"), sorted by name.
  std::vector<std::string> files;
  // Names of the suite's kinds that are symbolic links: a file or .ATT
  // folder directly in the folder, an entry's folder ("HOUSE.ATT/12") or
  // an attachment. None is followed; a backup refuses them.
  std::vector<std::string> links;
  // Temporaries a restore that was stopped left behind (IsRestoreTemporary).
  std::vector<std::string> restore_temporaries;
};

class DataFolder : public virtual console::SyncedFolder {
 public:
  virtual FolderListing List() = 0;
  // The file's bytes as a stream, a link not followed.
  virtual std::unique_ptr<ByteSource> OpenRead(const std::string& name) = 0;
  // Removes a file, a link or a whole folder, never following a link in
  // it; clean-up of temporaries, so it never throws.
  virtual void RemoveTree(const std::string& name) = 0;
  // The bytes a file written here may still take.
  virtual std::uint64_t FreeBytes() = 0;
};

class PosixDataFolder : public DataFolder, public console::PosixSyncedFolder {
 public:
  explicit PosixDataFolder(std::string path) : console::PosixSyncedFolder(std::move(path)) {}
  FolderListing List() override;
  std::unique_ptr<ByteSource> OpenRead(const std::string& name) override;
  void RemoveTree(const std::string& name) override;
  std::uint64_t FreeBytes() override;

 private:
  void AddAttachments(const std::string& att_folder, FolderListing& listing) const;
};

// The folder the files without a drive letter are in: that of KARDO.BMS.
std::string DataDirectory(console::FileSystem& files);

// A file opened for reading as a stream (`follow_links` false: a link is
// refused, ELOOP); failures throw DeviceError naming the path.
std::unique_ptr<ByteSource> OpenFileSource(const std::string& path, bool follow_links);

}  // namespace backup
