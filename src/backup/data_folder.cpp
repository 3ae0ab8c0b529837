/*
 * Lists a data directory, streams its files, removes left-over trees and measures free space by
 * POSIX calls. Listing sorts the names by what lstat says they are, so a link is recorded as a
 * link and not entered, and it goes down two levels into attachment folders. A reader opened
 * through the folder refuses a link as the last part of its path. Tree removal works from folder
 * descriptors, with a limit on its depth.
 */
#include "backup/data_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>

#include "backup/suite_files.h"
#include "catalog/settings_file.h"
#include "console/durable_file.h"

namespace backup {
namespace {

struct CloseDir {
  void operator()(DIR* d) const { ::closedir(d); }
};
using Dir = std::unique_ptr<DIR, CloseDir>;

enum class Kind { kFile, kFolder, kLink, kOther, kMissing };

// Any failure of lstat counts as kMissing, a denied permission too, and List then puts the name in
// neither files nor links.
Kind KindOf(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return Kind::kMissing;
  if (S_ISREG(info.st_mode)) return Kind::kFile;
  if (S_ISDIR(info.st_mode)) return Kind::kFolder;
  if (S_ISLNK(info.st_mode)) return Kind::kLink;
  return Kind::kOther;
}

// The names in a folder, "." and ".." left out; nothing when it cannot be read.
std::optional<std::vector<std::string>> NamesIn(const std::string& path) {
  std::vector<std::string> names;
  Dir dir(::opendir(path.c_str()));
  // List reads errno after this return to say why the folder could not be opened, so no call that
  // may change it belongs in between.
  if (!dir) return std::nullopt;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  return names;
}

class FileSource : public ByteSource {
 public:
  FileSource(std::string path, bool follow_links) : path_(std::move(path)) {
    fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | (follow_links ? 0 : O_NOFOLLOW));
    // A throwing constructor runs no destructor, and none is needed here as there is no descriptor
    // yet.
    if (fd_ < 0) console::ThrowFileWriteError(errno, "cannot read", path_);
  }
  ~FileSource() override { ::close(fd_); }
  // A copy would close the same descriptor a second time.
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  std::size_t Read(std::uint8_t* out, std::size_t size) override {
    std::size_t got = 0;
    if (const int err = console::ReadAll(fd_, out, size, got)) console::ThrowFileWriteError(err, "cannot read", path_);
    return got;
  }

 private:
  std::string path_;
  int fd_ = -1;
};

// Depth enough for every temporary of a restore (".HOUSE.ATT.restoring/12/
// a.jpg"); anything deeper is not of its making and stays.
constexpr int kMaxRemovedDepth = 4;

void RemoveTreeAt(int parent, const char* name, int depth) {
  // Tries the name as a file first; unlinkat removes a link itself, and EISDIR tells that the name
  // is a folder. With ".HOUSE.ATT.restoring" at depth 0, its "12" is at 1 and "a.jpg" at 2; a
  // folder met at depth 4 is left alone.
  if (::unlinkat(parent, name, 0) == 0 || errno != EISDIR || depth >= kMaxRemovedDepth) return;
  // Opened relative to the parent's descriptor and without following a link, so a folder exchanged
  // for a link in the meantime is not entered.
  const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  Dir dir(::fdopendir(fd));
  // fdopendir owns the descriptor only when it succeeds; on failure it must still be closed here.
  if (!dir) {
    ::close(fd);
    return;
  }
  // The names are gathered before anything is removed, since changing a folder while readdir walks
  // it can upset the walk.
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string child = entry->d_name;
    if (child != "." && child != "..") names.push_back(child);
  }
  // dir stays open until the last child is done, because its descriptor is the children's parent.
  for (const std::string& child : names) RemoveTreeAt(::dirfd(dir.get()), child.c_str(), depth + 1);
  dir.reset();
  ::unlinkat(parent, name, AT_REMOVEDIR);
}

}  // namespace

std::unique_ptr<ByteSource> OpenFileSource(const std::string& path, bool follow_links) {
  return std::make_unique<FileSource>(path, follow_links);
}

FolderListing PosixDataFolder::List() {
  const auto names = NamesIn(path());
  if (!names) console::ThrowFileWriteError(errno, "cannot read the folder", path());
  FolderListing listing;
  for (const std::string& name : *names) {
    const Kind kind = KindOf(PathOf(name));
    if (kind == Kind::kFile) listing.files.push_back(name);
    // Other links in the folder are passed over without a word; only those under names of the
    // suite's kinds are recorded.
    if (kind == Kind::kLink && (IsSuiteFile(name) || IsAttachmentFolder(name))) listing.links.push_back(name);
    if (kind == Kind::kFolder && IsAttachmentFolder(name)) AddAttachments(name, listing);
    // Tested whatever the kind, so a regular file with such a name is in files as well.
    if (IsRestoreTemporary(name)) listing.restore_temporaries.push_back(name);
  }
  // readdir promises no order. The sort compares characters, not numbers: "HOUSE.ATT/12/a.jpg"
  // comes before "HOUSE.ATT/2/a.jpg".
  std::sort(listing.files.begin(), listing.files.end());
  std::sort(listing.links.begin(), listing.links.end());
  std::sort(listing.restore_temporaries.begin(), listing.restore_temporaries.end());
  return listing;
}

// Only what the store keeps as an entry's attachment travels: a file under
// a name the store makes in a folder named by an entry number. The store's
// own temporaries (hidden names) and stray folders stay behind.
void PosixDataFolder::AddAttachments(const std::string& att_folder, FolderListing& listing) const {
  for (const std::string& entry : NamesIn(PathOf(att_folder)).value_or(std::vector<std::string>{})) {
    if (!IsEntryFolderName(entry)) continue;
    const std::string entry_folder = att_folder + "/" + entry;
    const Kind kind = KindOf(PathOf(entry_folder));
    if (kind == Kind::kLink) listing.links.push_back(entry_folder);
    if (kind != Kind::kFolder) continue;
    for (const std::string& file : NamesIn(PathOf(entry_folder)).value_or(std::vector<std::string>{})) {
      const std::string name = entry_folder + "/" + file;
      // The test takes the name with its folders, the same form that is listed and that OpenRead
      // accepts.
      if (!IsAttachmentFile(name)) continue;
      const Kind file_kind = KindOf(PathOf(name));
      if (file_kind == Kind::kFile) listing.files.push_back(name);
      if (file_kind == Kind::kLink) listing.links.push_back(name);
    }
  }
}

std::unique_ptr<ByteSource> PosixDataFolder::OpenRead(const std::string& name) {
  return OpenFileSource(PathOf(name), false);
}

void PosixDataFolder::RemoveTree(const std::string& name) { RemoveTreeAt(AT_FDCWD, PathOf(name).c_str(), 0); }

std::uint64_t PosixDataFolder::FreeBytes() {
  struct statvfs info {};
  if (::statvfs(path().c_str(), &info) != 0) {
    console::ThrowFileWriteError(errno, "cannot read the free space of", path());
  }
  // Blocks open to ordinary users, times the block size: 1,000 blocks of 4,096 bytes give
  // 4,096,000. The cast comes first so that the product is made in 64 bits.
  return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

std::string DataDirectory(console::FileSystem& files) {
  const std::string settings = files.PathOf(catalog::kSettingsFileName);
  const std::size_t slash = settings.rfind('/');
  // "/srv/data/KARDO.BMS" gives "/srv/data"; a bare file name gives the current folder.
  const std::string folder = slash == std::string::npos ? "." : settings.substr(0, slash);
  std::error_code error;
  const auto absolute = std::filesystem::absolute(folder, error);
  if (error) return folder;
  std::string normal = absolute.lexically_normal().string();
  // Normalising "/srv/data/." leaves "/srv/data/", whose slash is dropped; the size test keeps the
  // root "/" whole.
  if (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  return normal;
}

}  // namespace backup
