// The photos and receipts of a catalog's entries: copies kept in
// <stem>.ATT/<entry number>/ beside the catalog's files. A file is copied
// (the original never touched) under a temporary name, synced and renamed,
// so a stored attachment is always whole.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "attachments/content_type.h"
#include "attachments/store_disk.h"
#include "console/user_error.h"

namespace attachments {

struct Attachment {
  std::string name;
  std::uint64_t size = 0;
  ContentType type = ContentType::kFile;
};

// Whether an entry number holds a saved or deleted entry.
using EntryHeld = std::function<bool(std::uint32_t entry)>;

class AttachmentError : public console::UserError {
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
  AttachmentError(Kind kind, const std::string& what) : console::UserError(what), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

// The attachment folder of a catalog whose main file is at data_file_path:
// "/home/ann/HOUSE.DAT" gives "/home/ann/HOUSE.ATT".
std::string AttachmentRoot(const std::string& data_file_path);

// An attachment arriving in pieces (an upload): written under a temporary
// name in the entry's folder and kept under its safe name only by Keep, so
// that one dropped before (a refusal, a connection lost) leaves nothing.
class IncomingAttachment {
 public:
  IncomingAttachment(StoreDisk& disk, std::string folder, std::string source_name, std::uint32_t entry,
                     std::unique_ptr<StagedFile> staged);
  ~IncomingAttachment();
  IncomingAttachment(const IncomingAttachment&) = delete;
  IncomingAttachment& operator=(const IncomingAttachment&) = delete;

  // Throws kTooLarge past kMaxAttachmentBytes, kStoreFailed when the disk
  // refuses; either way nothing is kept.
  void Write(const std::uint8_t* data, std::size_t size);
  std::uint64_t size() const { return written_; }
  // The temporary copy, for a look at what arrived before it is kept.
  const std::string& staged_path() const { return staged_->path(); }
  // Synced and renamed to the first free name (SafeName of the source's
  // name, then "photo-2.jpg" ...); returns that name.
  std::string Keep();

 private:
  void Drop() noexcept;
  [[noreturn]] void Fail(const std::system_error& e);

  StoreDisk& disk_;
  std::string folder_;
  std::string source_name_;
  std::uint32_t entry_;
  std::unique_ptr<StagedFile> staged_;
  std::uint64_t written_ = 0;
  bool done_ = false;
};

class AttachmentStore {
 public:
  AttachmentStore(std::string root, StoreDisk& disk) : root_(std::move(root)), disk_(disk) {}

  const std::string& root() const { return root_; }
  std::string FolderOf(std::uint32_t entry) const;
  std::string PathOf(std::uint32_t entry, const std::string& name) const;

  // Copies the file in; returns the name it is stored under.
  std::string Attach(std::uint32_t entry, const std::string& source_path, const EntryHeld& held);

  // Starts an attachment for `entry` that arrives in pieces, under the
  // name `source_name` makes safe (a path or an uploaded file's name).
  std::unique_ptr<IncomingAttachment> Receive(std::uint32_t entry, const std::string& source_name,
                                              const EntryHeld& held);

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
  // entries' folders ("12/.incoming.bb-AbC123", or "12/.incoming-AbC123"
  // as earlier builds named them), never one an attach still
  // writes; RemoveLeftBehindCopies removes them.
  std::vector<std::string> LeftBehindCopies() const;
  void RemoveLeftBehindCopies() const;

  // What in the store is a symbolic link, where the catalog keeps files of
  // its own: the store's folder itself (""), an entry's folder ("12"), an
  // attachment ("12/tv.jpg").
  std::vector<std::string> SymbolicLinks() const;

 private:
  std::unique_ptr<IncomingAttachment> Stage(std::uint32_t entry, const std::string& source_name);

  std::string root_;
  StoreDisk& disk_;
};

}  // namespace attachments
