// The disk operations of the attachment store, handed in so that a test
// can make any of them fail (a full disk in the middle of a copy, a rename
// that does not happen). Failures throw std::system_error with the errno.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace attachments {

// The file an attachment is copied from, open for reading.
class SourceFile {
 public:
  virtual ~SourceFile() = default;
  virtual std::uint64_t size() const = 0;
  // Up to size bytes; 0 at the end.
  virtual std::size_t Read(std::uint8_t* out, std::size_t size) = 0;
};

// A new file being written under a temporary name, a staged file of
// console/durable_file.h. It stays open, held by this process
// (console/temporary_files.h), until the StagedFile goes, so that no
// clean-up takes it for a stopped attach's before it is renamed.
class StagedFile {
 public:
  virtual ~StagedFile() = default;
  virtual const std::string& path() const = 0;
  virtual void Write(const std::uint8_t* data, std::size_t size) = 0;
  // Everything written is on disk (fsync).
  virtual void Sync() = 0;
};

// Whether a name in an entry's folder is one CreateStaged makes
// (".incoming.bb-" and six letters or digits) or made in earlier builds
// (".incoming-" and six).
bool IsStagedName(std::string_view name);

class StoreDisk {
 public:
  virtual ~StoreDisk() = default;
  // Opens a regular file for reading. errno ENOENT, EACCES, EISDIR (a
  // folder) or EINVAL (a device, a pipe ...) tell why one cannot be.
  virtual std::unique_ptr<SourceFile> OpenSource(const std::string& path) = 0;
  // Makes the folder (mode 0700) unless it exists; a new one is synced
  // into its parent.
  virtual void MakeFolder(const std::string& path) = 0;
  // A new empty file of mode 0600 under a hidden unique name in the folder,
  // created exclusively and held.
  virtual std::unique_ptr<StagedFile> CreateStaged(const std::string& folder) = 0;
  // Renames unless the target exists (then false, nothing changed).
  virtual bool RenameNoReplace(const std::string& from, const std::string& to) = 0;
  virtual void SyncFolder(const std::string& path) = 0;
  virtual void RemoveFile(const std::string& path) = 0;
  // Clean-up after a failure: never throws.
  virtual void Discard(const std::string& path) noexcept = 0;
  // Removes the folder when it holds nothing; true when it did.
  virtual bool RemoveFolderIfEmpty(const std::string& path) noexcept = 0;
};

class PosixStoreDisk : public StoreDisk {
 public:
  std::unique_ptr<SourceFile> OpenSource(const std::string& path) override;
  void MakeFolder(const std::string& path) override;
  std::unique_ptr<StagedFile> CreateStaged(const std::string& folder) override;
  bool RenameNoReplace(const std::string& from, const std::string& to) override;
  void SyncFolder(const std::string& path) override;
  void RemoveFile(const std::string& path) override;
  void Discard(const std::string& path) noexcept override;
  bool RemoveFolderIfEmpty(const std::string& path) noexcept override;
};

}  // namespace attachments
