/*
 * Copies files into numbered folders under the store's root, and lists, removes and audits what
 * lies there. Attach and Receive check the entry and go through Stage, which makes the folders and
 * a staged file; the bytes pass through IncomingAttachment::Write, and Keep gives the copy its
 * final name. Until that rename succeeds, the object's destructor takes the staged copy away
 * again. Disk errors arrive as std::system_error and leave the adding and detaching calls as
 * AttachmentError, while the listing calls open folders with an error_code, so a missing folder
 * reads as an empty one.
 */
#include "attachments/attachment_store.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "attachments/safe_name.h"
#include "attachments/store_limits.h"
#include "console/terminal_text.h"
#include "console/temporary_files.h"

namespace attachments {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kCopyChunk = 64 * 1024;
// Bounds the search for a free name in Keep, which then gives up with EEXIST.
constexpr int kMaxNumberedNames = 10000;

using Kind = AttachmentError::Kind;

std::string Entry(std::uint32_t entry) { return "entry " + std::to_string(entry); }

// The file and attachment names in the messages are typed or found on disk,
// so they may hold control characters that a terminal would obey: they are
// shown escaped.
using console::TerminalSafe;

// Compares the bare code value with errno constants, so the disk has to throw errno codes; one not
// listed here becomes kUnreadable with the system's own message.
AttachmentError SourceRefusal(const std::system_error& e, const std::string& path) {
  switch (e.code().value()) {
    case ENOENT:
    case ENOTDIR:
      return AttachmentError(Kind::kMissingFile, TerminalSafe(path) + ": no such file");
    case EISDIR:
      return AttachmentError(Kind::kIsFolder, TerminalSafe(path) + " is a folder, not a file");
    case EINVAL:
      return AttachmentError(Kind::kNotRegular, TerminalSafe(path) + " is not a regular file");
    default:
      return AttachmentError(Kind::kUnreadable, TerminalSafe(path) + " cannot be read: " + e.code().message());
  }
}

AttachmentError TooLarge(const std::string& path) {
  return AttachmentError(Kind::kTooLarge, TerminalSafe(path) + " is larger than " + kMaxAttachmentText +
                                             ", the most an attachment may be");
}

AttachmentError StoreFailure(const std::string& source_name, std::uint32_t entry, const std::system_error& e) {
  return AttachmentError(Kind::kStoreFailed, "cannot store " + TerminalSafe(SafeName(source_name)) + " with " +
                                                 Entry(entry) + ": " + e.code().message());
}

// A whole decimal entry number from 1, as the folders are named.
bool ParseEntryNumber(const std::string& name, std::uint32_t& entry) {
  // Ten digits cannot overflow the 64-bit sum: 9999999999 fits and is then refused as above
  // UINT32_MAX. A leading zero is refused because entry 7 has the folder "7", never "007".
  if (name.empty() || name.size() > 10 || name[0] == '0') return false;
  std::uint64_t value = 0;
  for (char c : name) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (value > UINT32_MAX) return false;
  entry = static_cast<std::uint32_t>(value);
  return true;
}

ContentType TypeOfFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::uint8_t probe[kTypeProbeBytes] = {};
  in.read(reinterpret_cast<char*>(probe), sizeof probe);
  // gcount is what was really read, so a file shorter than the probe is judged by its own bytes
  // alone, and one that cannot be opened by none.
  return TypeOfContent(probe, static_cast<std::size_t>(in.gcount()));
}

std::vector<Attachment> ListFolder(const fs::path& folder) {
  std::vector<Attachment> out;
  std::error_code ec;
  for (const auto& item : fs::directory_iterator(folder, ec)) {
    std::string name = item.path().filename().string();
    // Hidden names are the store's temporaries, never an attachment.
    if (name.empty() || name[0] == '.' || !item.is_regular_file(ec)) continue;
    out.push_back(Attachment{name, item.file_size(ec), TypeOfFile(item.path())});
  }
  // Directory order is unspecified. Names compare byte by byte, so "photo-10.jpg" comes before
  // "photo-2.jpg".
  std::sort(out.begin(), out.end(), [](const Attachment& a, const Attachment& b) { return a.name < b.name; });
  return out;
}

}  // namespace

std::string AttachmentRoot(const std::string& data_file_path) {
  std::size_t slash = data_file_path.find_last_of('/');
  std::size_t name_at = slash == std::string::npos ? 0 : slash + 1;
  // The search starts after the last slash, so a dot in a folder's name does not cut the path:
  // "/a.b/HOUSE.DAT" gives "/a.b/HOUSE.ATT". The first dot of the name counts, so "X.Y.DAT" gives
  // "X.ATT"; without a dot the whole path is kept.
  std::size_t dot = data_file_path.find('.', name_at);
  return data_file_path.substr(0, dot == std::string::npos ? data_file_path.size() : dot) + ".ATT";
}

std::string AttachmentStore::FolderOf(std::uint32_t entry) const { return root_ + "/" + std::to_string(entry); }

std::string AttachmentStore::PathOf(std::uint32_t entry, const std::string& name) const {
  return FolderOf(entry) + "/" + name;
}

std::string AttachmentStore::Attach(std::uint32_t entry, const std::string& source_path, const EntryHeld& held) {
  // Zero is tested first, so held is never asked about it.
  if (entry == 0 || !held(entry))
    throw AttachmentError(Kind::kNoSuchEntry, Entry(entry) + " holds no saved or deleted entry");
  std::unique_ptr<SourceFile> source;
  try {
    source = disk_.OpenSource(source_path);
  } catch (const std::system_error& e) {
    throw SourceRefusal(e, source_path);
  }
  // Refuses by the size at opening, before any folder is made; Write counts again as the bytes
  // come.
  if (source->size() > kMaxAttachmentBytes) throw TooLarge(source_path);
  std::unique_ptr<IncomingAttachment> incoming = Stage(entry, source_path);
  std::vector<std::uint8_t> buffer(kCopyChunk);
  try {
    // The file may grow while it is copied; the limit holds for what is read.
    for (std::size_t got; (got = source->Read(buffer.data(), buffer.size())) > 0;) incoming->Write(buffer.data(), got);
  } catch (const std::system_error& e) {
    // A failed read of the source is reported as a failed store too; incoming is destroyed as the
    // exception leaves, which removes the partial copy.
    throw StoreFailure(source_path, entry, e);
  }
  return incoming->Keep();
}

std::unique_ptr<IncomingAttachment> AttachmentStore::Receive(std::uint32_t entry, const std::string& source_name,
                                                             const EntryHeld& held) {
  if (entry == 0 || !held(entry))
    throw AttachmentError(Kind::kNoSuchEntry, Entry(entry) + " holds no saved or deleted entry");
  return Stage(entry, source_name);
}

std::unique_ptr<IncomingAttachment> AttachmentStore::Stage(std::uint32_t entry, const std::string& source_name) {
  const std::string folder = FolderOf(entry);
  try {
    disk_.MakeFolder(root_);
    disk_.MakeFolder(folder);
    return std::make_unique<IncomingAttachment>(disk_, folder, source_name, entry, disk_.CreateStaged(folder));
  } catch (const std::system_error& e) {
    // Takes back the folder if it is still empty; one that already holds attachments stays.
    disk_.RemoveFolderIfEmpty(folder);
    throw StoreFailure(source_name, entry, e);
  }
}

IncomingAttachment::IncomingAttachment(StoreDisk& disk, std::string folder, std::string source_name,
                                       std::uint32_t entry, std::unique_ptr<StagedFile> staged)
    : disk_(disk), folder_(std::move(folder)), source_name_(std::move(source_name)), entry_(entry),
      staged_(std::move(staged)) {}

IncomingAttachment::~IncomingAttachment() { Drop(); }

void IncomingAttachment::Drop() noexcept {
  if (done_) return;
  // Set first so that cleanup happens once: after a failed Write or Keep the destructor calls Drop
  // again and returns at once. The staged file goes before the folder, which would otherwise not
  // be empty.
  done_ = true;
  disk_.Discard(staged_->path());
  disk_.RemoveFolderIfEmpty(folder_);
}

void IncomingAttachment::Fail(const std::system_error& e) {
  Drop();
  throw StoreFailure(source_name_, entry_, e);
}

void IncomingAttachment::Write(const std::uint8_t* data, std::size_t size) {
  // Counted before writing, so the piece that crosses the limit never reaches the disk; a total of
  // exactly kMaxAttachmentBytes passes.
  written_ += size;
  if (written_ > kMaxAttachmentBytes) {
    Drop();
    throw TooLarge(source_name_);
  }
  try {
    staged_->Write(data, size);
  } catch (const std::system_error& e) {
    Fail(e);
  }
}

std::string IncomingAttachment::Keep() {
  const std::string name = SafeName(source_name_);
  try {
    // The bytes must be on disk before the rename, or a crash could leave a final name on an
    // incomplete file.
    staged_->Sync();
    for (int n = 1; n <= kMaxNumberedNames; ++n) {
      std::string stored = NumberedName(name, n);
      // A false return means the name is taken and the next number is tried. Renaming without
      // replacing, rather than looking first, leaves no gap in which another attach could take the
      // name and be overwritten.
      if (disk_.RenameNoReplace(staged_->path(), folder_ + "/" + stored)) {
        // Set before SyncFolder, because the catch below tells by it whether the copy already has
        // its final name and must not be dropped.
        done_ = true;
        disk_.SyncFolder(folder_);
        return stored;
      }
    }
    // Thrown inside the try on purpose, so that Fail drops the staged copy as for a disk error.
    throw std::system_error(EEXIST, std::generic_category(), "no free name for " + name);
  } catch (const std::system_error& e) {
    // Renamed but its folder not synced: kept, as a stop there would keep it.
    if (done_) throw StoreFailure(source_name_, entry_, e);
    Fail(e);
  }
}

std::vector<Attachment> AttachmentStore::List(std::uint32_t entry) const { return ListFolder(FolderOf(entry)); }

std::map<std::uint32_t, std::vector<Attachment>> AttachmentStore::ListAll() const {
  std::map<std::uint32_t, std::vector<Attachment>> all;
  std::error_code ec;
  for (const auto& item : fs::directory_iterator(root_, ec)) {
    std::uint32_t entry = 0;
    if (!item.is_directory(ec) || !ParseEntryNumber(item.path().filename().string(), entry)) continue;
    std::vector<Attachment> list = ListFolder(item.path());
    // An entry whose folder holds no attachments gets no key in the map.
    if (!list.empty()) all[entry] = std::move(list);
  }
  return all;
}

void AttachmentStore::Detach(std::uint32_t entry, const std::string& name) {
  // Only a name the store could have made can name a stored file, so no
  // typed name reaches outside the entry's folder.
  std::error_code ec;
  if (name.empty() || SafeName(name) != name || !fs::is_regular_file(PathOf(entry, name), ec))
    throw AttachmentError(Kind::kNotAttached, Entry(entry) + " has no attachment named " + TerminalSafe(name));
  try {
    disk_.RemoveFile(PathOf(entry, name));
    disk_.SyncFolder(FolderOf(entry));
    // Each sync follows the removal it makes lasting: the file's in the entry's folder, then the
    // folder's in the root, needed only if the folder went.
    if (disk_.RemoveFolderIfEmpty(FolderOf(entry))) disk_.SyncFolder(root_);
  } catch (const std::system_error& e) {
    throw AttachmentError(Kind::kStoreFailed, "cannot detach " + TerminalSafe(name) + " from " + Entry(entry) + ": " +
                                                  e.code().message());
  }
}

std::vector<std::string> AttachmentStore::OrphanFolders(const EntryHeld& held) const {
  std::vector<std::pair<std::uint32_t, std::string>> numbered;
  std::vector<std::string> others;
  std::error_code ec;
  for (const auto& item : fs::directory_iterator(root_, ec)) {
    std::string name = item.path().filename().string();
    std::uint32_t entry = 0;
    // A plain file counts among the others even when its name is a number.
    if (!item.is_directory(ec) || !ParseEntryNumber(name, entry)) {
      others.push_back(name);
    } else if (!held(entry)) {
      numbered.emplace_back(entry, name);
    }
  }
  // Pairs sort by number first, so "2" comes before "10", which sorting the names as text would
  // reverse.
  std::sort(numbered.begin(), numbered.end());
  std::sort(others.begin(), others.end());
  std::vector<std::string> out;
  for (auto& [entry, name] : numbered) out.push_back(name);
  out.insert(out.end(), others.begin(), others.end());
  return out;
}

std::vector<std::string> AttachmentStore::LeftBehindCopies() const {
  std::vector<std::string> copies;
  std::error_code ec;
  for (const auto& item : fs::directory_iterator(root_, ec)) {
    if (!item.is_directory(ec)) continue;
    const std::string folder = item.path().filename().string();
    for (const std::string& name : console::LeftBehindIn(item.path().string(), IsStagedName)) {
      copies.push_back(folder + "/" + name);
    }
  }
  std::sort(copies.begin(), copies.end());
  return copies;
}

void AttachmentStore::RemoveLeftBehindCopies() const {
  // The list is complete before the first removal, so no folder changes while it is being walked.
  for (const std::string& copy : LeftBehindCopies()) console::RemoveLeftBehind(root_ + "/" + copy);
}

std::vector<std::string> AttachmentStore::SymbolicLinks() const {
  std::vector<std::string> links;
  std::error_code ec;
  if (fs::is_symlink(fs::symlink_status(root_, ec))) links.emplace_back();
  for (const auto& item : fs::directory_iterator(root_, ec)) {
    const std::string name = item.path().filename().string();
    // Tested before is_directory, which follows links: a linked folder is reported and not
    // entered, so nothing in its target is listed.
    if (item.is_symlink(ec)) {
      links.push_back(name);
      continue;
    }
    if (!item.is_directory(ec)) continue;
    for (const auto& inner : fs::directory_iterator(item.path(), ec)) {
      if (inner.is_symlink(ec)) links.push_back(name + "/" + inner.path().filename().string());
    }
  }
  std::sort(links.begin(), links.end());
  return links;
}

}  // namespace attachments
