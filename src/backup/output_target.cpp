/*
 * Decides whether an output path may be written, by comparing it with the suite's files as they
 * are on disk at that moment. SuiteFolders gives the folders to look in, ReadSuite collects the
 * device and inode of what they hold, and TargetRefusalOf tests the path against that snapshot
 * before it looks at the file type and the overwrite choice. RefuseTarget turns a refusal into an
 * exception. Nothing is kept between calls, so each check reads the folders again.
 */
#include "backup/output_target.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string_view>

#include "console/terminal_text.h"
#include "backup/suite_files.h"
#include "console/user_error.h"
#include "backup/data_folder.h"

namespace backup {
namespace {

namespace fs = std::filesystem;

struct FileId {
  dev_t device;
  ino_t inode;
  bool operator==(const FileId&) const = default;
};

// stat follows symbolic links, so a link gets the identity of the file it leads to. Nothing is
// returned when stat fails, for instance because the path does not exist.
std::optional<FileId> IdOf(const std::string& path) {
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return FileId{st.st_dev, st.st_ino};
}

std::string FolderOf(const std::string& path) {
  const std::string folder = fs::path(path).parent_path().string();
  // A bare name such as "out.csv" has no parent part and lies in the current folder.
  return folder.empty() ? "." : folder;
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  // toupper is undefined for negative values, hence the step through unsigned char for bytes above
  // 127.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// The part after the last dot: "ATT" for "HOUSE.ATT", empty for a name without a dot. It expects a
// name already in upper case.
std::string KindOf(const std::string& upper_name) {
  const std::size_t dot = upper_name.rfind('.');
  return dot == std::string::npos ? "" : upper_name.substr(dot + 1);
}

// A file of the suite, by identity, with the path a refusal shows.
struct SuiteEntry {
  FileId id;
  std::string shown;
};

struct Suite {
  std::vector<SuiteEntry> folders;
  std::vector<SuiteEntry> files;  // the attachment folders and everything in them too
  std::vector<SuiteEntry> attachment_folders;
};

// The pointer leads into the vector passed in, so it holds only while that vector lives and is not
// changed.
const SuiteEntry* Find(const std::vector<SuiteEntry>& entries, const FileId& id) {
  const auto hit = std::find_if(entries.begin(), entries.end(), [&](const SuiteEntry& e) { return e.id == id; });
  return hit == entries.end() ? nullptr : &*hit;
}

// Calls take for folders as well as files. The iterators report trouble through ec instead of
// throwing, and the walk ends there.
void ForEachEntry(const fs::path& folder, bool recursive, const std::function<void(const fs::path&)>& take) {
  std::error_code ec;
  if (recursive) {
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
      take(it->path());
    }
  } else {
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) take(it->path());
  }
}

void AddAttachmentFolder(const std::string& path, const FileId& id, Suite& suite) {
  suite.attachment_folders.push_back({id, path});
  // The folder itself also counts as a file of the suite, so a target that names it is refused as
  // kSuiteFile before the plain folder check is reached.
  suite.files.push_back({id, path});
  ForEachEntry(path, true, [&](const fs::path& inner) {
    if (const auto inner_id = IdOf(inner.string())) suite.files.push_back({*inner_id, inner.string()});
  });
}

Suite ReadSuite(const std::vector<std::string>& folders) {
  Suite suite;
  for (const std::string& folder : folders) {
    const auto folder_id = IdOf(folder);
    // A folder that cannot be looked up adds nothing, and the others are still read.
    if (!folder_id) continue;
    suite.folders.push_back({*folder_id, folder});
    ForEachEntry(folder, false, [&](const fs::path& entry) {
      const std::string name = entry.filename().string();
      if (!IsSuiteOutputName(name)) return;
      const std::string path = (fs::path(folder) / name).string();
      const auto id = IdOf(path);
      std::error_code ec;
      if (!id) return;
      // Only a real folder of this kind is walked; a plain file with the same ending is entered
      // like any other suite file.
      if (KindOf(Upper(name)) == "ATT" && fs::is_directory(path, ec)) {
        AddAttachmentFolder(path, *id, suite);
      } else {
        suite.files.push_back({*id, path});
      }
    });
  }
  return suite;
}

// The attachment folder that the folder of `path`, or any folder above it,
// is.
const SuiteEntry* EnclosingAttachmentFolder(const std::string& path, const Suite& suite) {
  // realpath resolves links and "..", so climbing by parent_path below meets the true parents. It
  // allocates its result, which must go back through free.
  char* real = ::realpath(FolderOf(path).c_str(), nullptr);
  if (real == nullptr) return nullptr;  // no such folder: nothing can be written there
  fs::path folder(real);
  std::free(real);
  // Climbs one level at a time: for "/data/HOUSE.ATT/12/new.pdf" it tests "/data/HOUSE.ATT/12",
  // then hits at "/data/HOUSE.ATT". The root has no relative path and is the last folder tested.
  for (;;) {
    if (const auto id = IdOf(folder.string())) {
      if (const SuiteEntry* folder_hit = Find(suite.attachment_folders, *id)) return folder_hit;
    }
    if (!folder.has_relative_path()) return nullptr;
    folder = folder.parent_path();
  }
}

// The path of the suite's kind that `path` names in a folder of the suite.
std::optional<std::string> SuiteNameHit(const std::string& path, const Suite& suite) {
  const std::string name = fs::path(path).filename().string();
  if (!IsSuiteOutputName(name)) return std::nullopt;
  // A file that does not exist yet has no identity to compare, so its folder is compared by
  // identity and its name by kind.
  const auto parent = IdOf(FolderOf(path));
  const SuiteEntry* folder = parent ? Find(suite.folders, *parent) : nullptr;
  if (folder == nullptr) return std::nullopt;
  return (fs::path(folder->shown) / name).string();
}

TargetRefusal Refusal(TargetRefusal::Kind kind, const std::string& path, const std::string& reason) {
  return {kind, reason, path + ": " + reason};
}

TargetRefusal SuiteRefusal(const std::string& path, const std::string& shown) {
  return Refusal(TargetRefusal::Kind::kSuiteFile, path, "a file of the suite (" + shown + "); outputs never replace one");
}

}  // namespace

std::vector<std::string> SuiteFolders(console::FileSystem& files, const catalog::CatalogNames* catalog) {
  std::vector<std::string> folders = {DataDirectory(files)};
  if (catalog != nullptr) {
    std::error_code ec;
    // Made absolute and normalised because the comparison with the data directory is one of text.
    // Should two spellings of one folder both get in, its files are merely listed twice under the
    // same identities.
    const fs::path main = fs::absolute(files.PathOf(catalog->data_file_name), ec);
    const std::string folder = main.parent_path().lexically_normal().string();
    if (!ec && folder != folders.front()) folders.push_back(folder);
  }
  return folders;
}

std::optional<TargetRefusal> TargetRefusalOf(const std::string& path, const std::vector<std::string>& suite_folders,
                                             Overwrite overwrite) {
  // The order of the tests matters: those for the suite come before any look at overwrite, so
  // kReplace cannot lift them.
  const Suite suite = ReadSuite(suite_folders);
  struct stat st{};
  const bool exists = ::stat(path.c_str(), &st) == 0;
  if (exists) {
    if (const SuiteEntry* hit = Find(suite.files, FileId{st.st_dev, st.st_ino})) return SuiteRefusal(path, hit->shown);
  }
  // Asked for missing targets too, since a new file inside an attachment folder is refused as
  // well.
  if (const SuiteEntry* folder = EnclosingAttachmentFolder(path, suite)) {
    return Refusal(TargetRefusal::Kind::kSuiteFile, path,
                   "inside the attachment folder " + folder->shown + "; outputs never go there");
  }
  if (const auto named = SuiteNameHit(path, suite)) return SuiteRefusal(path, *named);
  // A path where stat finds nothing has passed the suite tests by now, and the rest concerns only
  // existing targets.
  if (!exists) return std::nullopt;
  if (S_ISDIR(st.st_mode)) {
    return Refusal(TargetRefusal::Kind::kNotAFile, path, "cannot be written (a folder, not a file)");
  }
  if (!S_ISREG(st.st_mode)) {
    return Refusal(TargetRefusal::Kind::kNotAFile, path,
                   "cannot be written (not a regular file: a device, a pipe or a socket)");
  }
  // Only a regular file outside the suite gets this far, so this is the one refusal that kReplace
  // lifts.
  if (overwrite == Overwrite::kRefuse) return Refusal(TargetRefusal::Kind::kExists, path, "exists; --force overwrites it");
  return std::nullopt;
}

void RefuseTarget(const std::string& path, const std::vector<std::string>& suite_folders, Overwrite overwrite) {
  if (const auto refusal = TargetRefusalOf(path, suite_folders, overwrite)) {
    // The text repeats the path as given, which may hold control characters, so it is escaped
    // before it can reach a terminal.
    throw console::UserError(console::TerminalSafe(refusal->text));
  }
}

}  // namespace backup
