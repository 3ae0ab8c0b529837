// The photos and receipts of a catalog's entries: copies kept in
// <stem>.ATT/<entry number>/ beside the catalog's files. A file is copied
// (the original never touched) under a temporary name, synced and renamed,
// so a stored attachment is always whole.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "attachments/content_type.h"
#include "attachments/store_disk.h"

namespace attachments {

struct Attachment {
  std::string name;
  std::uint64_t size = 0;
  ContentType type = ContentType::kFile;
};

// Whether an entry number holds a saved or deleted entry.
using EntryHeld = std::function<bool(std::uint32_t entry)>;

class AttachmentError : public std::runtime_error {
 public:
  enum class Kind {
    kNoSuchEntry,   // the number holds no saved or deleted entry
    kMissingFile,   // the file to attach does not exist
    kUnreadable,    // it exists but cannot be read
    kIsFolder,      // a folder given as a file
    kNotRegular,    // a device, a pipe ...
    kTooLarge,      // above kMaxAttachmentBytes
    kNotAttached,   // detach of a name the entry does not have
    kStoreFailed,   // writing the copy failed (a full disk ...): nothing stored
  };
  AttachmentError(Kind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

// The attachment folder of a catalog whose main file is at data_file_path:
// "/home/ann/HOUSE.DAT" gives "/home/ann/HOUSE.ATT".
std::string AttachmentRoot(const std::string& data_file_path);

class AttachmentStore {
 public:
  AttachmentStore(std::string root, StoreDisk& disk) : root_(std::move(root)), disk_(disk) {}

  const std::string& root() const { return root_; }
  std::string FolderOf(std::uint32_t entry) const;
  std::string PathOf(std::uint32_t entry, const std::string& name) const;

  // Copies the file in; returns the name it is stored under.
  std::string Attach(std::uint32_t entry, const std::string& source_path, const EntryHeld& held);

  // The entry's attachments by name, with size and type (none: empty).
  std::vector<Attachment> List(std::uint32_t entry) const;
  // Every entry folder's attachments, by entry number; folders that do
  // not name an entry are left out (OrphanFolders lists them).
  std::map<std::uint32_t, std::vector<Attachment>> ListAll() const;

  // Removes the stored copy; the entry's folder goes when it is empty.
  void Detach(std::uint32_t entry, const std::string& name);

  // What lies in the store's folder without an entry to belong to: folders
  // of numbers that hold no saved or deleted entry, and anything not named
  // by an entry number. Names as they stand in the folder, numbers in order.
  std::vector<std::string> OrphanFolders(const EntryHeld& held) const;

  // The copies that attaches which were stopped left unfinished in the
  // entries' folders ("12/.incoming-AbC123"), never one an attach still
  // writes; RemoveLeftBehindCopies removes them.
  std::vector<std::string> LeftBehindCopies() const;
  void RemoveLeftBehindCopies() const;

  // What in the store is a symbolic link, where the catalog keeps files of
  // its own: the store's folder itself (""), an entry's folder ("12"), an
  // attachment ("12/tv.jpg").
  std::vector<std::string> SymbolicLinks() const;

 private:
  std::string CopyIn(std::uint32_t entry, SourceFile& source, const std::string& name);

  std::string root_;
  StoreDisk& disk_;
};

}  // namespace attachments
