// The data directory as the backup and the restore see it: its files by
// plain name, read whole, written synced, moved and removed. Failures throw
// DeviceError with the code of the failure and a message naming the file;
// tests hand in a folder whose writes fail (a full disk).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace utility::backup {

class DataFolder {
 public:
  virtual ~DataFolder() = default;
  virtual const std::string& path() const = 0;
  // The regular files directly in the folder, and the attachments in its
  // catalogs' .ATT folders ("HOUSE.ATT/12/receipt.pdf"), sorted by name.
  virtual std::vector<std::string> FileNames() = 0;
  virtual std::string ReadWhole(const std::string& name) = 0;
  // Creates (or replaces) the file `name` with `bytes`, on disk (fsync)
  // when the call returns; only the owner may read it.
  virtual void WriteSynced(const std::string& name, std::string_view bytes) = 0;
  virtual bool Exists(const std::string& name) = 0;
  virtual void MakeFolder(const std::string& name) = 0;
  // Renames within the folder; `to` may name a file in a sub-folder
  // ("BEFORE-RESTORE-.../KARDO.DAT").
  virtual void Rename(const std::string& from, const std::string& to) = 0;
  virtual void Remove(const std::string& name) = 0;
  // Removes an empty folder; clean-up after a failure, so it never throws.
  virtual void RemoveFolder(const std::string& name) = 0;
  // Syncs the folder itself, so that renames in it survive a crash.
  virtual void Sync() = 0;
  // Syncs a sub-folder, so that the files written into it survive a crash.
  virtual void SyncFolder(const std::string& name) = 0;
};

class PosixDataFolder : public DataFolder {
 public:
  explicit PosixDataFolder(std::string path) : path_(std::move(path)) {}
  const std::string& path() const override { return path_; }
  std::vector<std::string> FileNames() override;
  std::string ReadWhole(const std::string& name) override;
  void WriteSynced(const std::string& name, std::string_view bytes) override;
  bool Exists(const std::string& name) override;
  void MakeFolder(const std::string& name) override;
  void Rename(const std::string& from, const std::string& to) override;
  void Remove(const std::string& name) override;
  void RemoveFolder(const std::string& name) override;
  void Sync() override;
  void SyncFolder(const std::string& name) override;

 protected:
  std::string PathOf(const std::string& name) const { return path_ + "/" + name; }

 private:
  static void SyncPath(const std::string& path);
  void AddAttachments(const std::string& att_folder, std::vector<std::string>& names) const;
  std::string path_;
};

}  // namespace utility::backup
