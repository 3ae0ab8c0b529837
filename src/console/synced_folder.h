// A folder whose entries are made, moved and removed by name, each change
// made durable by an explicit sync: what a restore and its journal
// (console/restore_journal.h) work with. The files and syncs are those of
// console/durable_file.h. Names are relative to the folder
// and may reach one sub-folder down ("BEFORE-RESTORE-.../KARDO.DAT").
// Failures throw DeviceError with the code of the failure and a message
// naming the file; tests hand in folders that fail or stop at any step.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace console {

// A file being written under a new name.
class NewFile {
 public:
  virtual ~NewFile() = default;
  virtual void Write(std::string_view bytes) = 0;
  // Everything written is on disk (fsync) and the file closed.
  virtual void Commit() = 0;
};

class SyncedFolder {
 public:
  virtual ~SyncedFolder() = default;
  virtual const std::string& path() const = 0;
  // Whether anything has the name: a file, a folder, a link (not followed).
  virtual bool Exists(const std::string& name) = 0;
  // Whether the name is a folder itself, not a link to one.
  virtual bool IsFolder(const std::string& name) = 0;
  virtual void MakeFolder(const std::string& name) = 0;  // mode 0700
  virtual void Rename(const std::string& from, const std::string& to) = 0;
  // Clean-up, so these never throw: a file (or a link), an empty folder.
  virtual void Remove(const std::string& name) = 0;
  virtual void RemoveFolder(const std::string& name) = 0;
  // Makes the names in the folder itself, or in a sub-folder, durable.
  virtual void Sync() = 0;
  virtual void SyncFolder(const std::string& name) = 0;
  // A file that did not exist, of mode 0600: a name already taken, by a
  // file or by a planted link, is refused rather than followed.
  virtual std::unique_ptr<NewFile> CreateNew(const std::string& name) = 0;
  // A small file's bytes (a link is not followed); nothing when there is
  // no such file. Throws when it is larger than `limit`.
  virtual std::optional<std::string> ReadSmall(const std::string& name, std::size_t limit) = 0;
};

// Writes `bytes` as the new file `name`, on disk when the call returns.
void WriteNewFile(SyncedFolder& folder, const std::string& name, std::string_view bytes);

class PosixSyncedFolder : public virtual SyncedFolder {
 public:
  explicit PosixSyncedFolder(std::string path) : path_(std::move(path)) {}
  const std::string& path() const override { return path_; }
  bool Exists(const std::string& name) override;
  bool IsFolder(const std::string& name) override;
  void MakeFolder(const std::string& name) override;
  void Rename(const std::string& from, const std::string& to) override;
  void Remove(const std::string& name) override;
  void RemoveFolder(const std::string& name) override;
  void Sync() override;
  void SyncFolder(const std::string& name) override;
  std::unique_ptr<NewFile> CreateNew(const std::string& name) override;
  std::optional<std::string> ReadSmall(const std::string& name, std::size_t limit) override;

 protected:
  std::string PathOf(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace console
