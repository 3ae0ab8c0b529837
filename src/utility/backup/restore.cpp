// Restoring a checked backup into the data directory.
#include <cstdio>
#include <map>
#include <memory>
#include <set>

#include "utility/backup/backup.h"
#include "utility/backup/suite_files.h"

namespace utility::backup {
namespace {

using Moves = std::vector<std::pair<std::string, std::string>>;  // from, to

// Moves the files back where they were after a failed step.
void Undo(DataFolder& folder, const Moves& done) {
  for (auto it = done.rbegin(); it != done.rend(); ++it) {
    try {
      folder.Rename(it->second, it->first);
    } catch (...) {
    }
  }
}

std::string FreeName(DataFolder& folder, const std::string& base) {
  std::string name = base;
  for (int n = 2; folder.Exists(name); ++n) name = base + "-" + std::to_string(n);
  return name;
}

// The archive's files written under temporary names before anything of the
// present is touched. A plain file is written beside its place
// (".KARDO.DAT.restoring"); a catalog's attachments go into a whole new
// attachment folder (".HOUSE.ATT.restoring/12/receipt.pdf") that takes the
// old folder's place in one rename.
class Staging {
 public:
  Staging(DataFolder& folder, const CheckedArchive& archive) : folder_(folder) {
    try {
      for (const auto& [name, bytes] : archive.files) {
        written_.push_back(TemporaryName(name));
        if (!IsAttachmentFile(name)) files_.emplace_back(written_.back(), name);
        folder_.WriteSynced(written_.back(), bytes);
      }
      for (auto it = made_.rbegin(); it != made_.rend(); ++it) folder_.SyncFolder(*it);
    } catch (...) {
      Discard();
      throw;
    }
  }

  // Removes every temporary file and folder; never throws.
  void Discard() noexcept {
    for (const std::string& name : written_) folder_.Remove(name);
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) folder_.RemoveFolder(*it);
  }

  // What to rename into place: each plain file, each attachment folder.
  Moves Renames() const {
    Moves moves = files_;
    for (const auto& [folder, temporary] : folders_) moves.emplace_back(temporary, folder);
    return moves;
  }

  std::set<std::string> AttachmentFolders() const {
    std::set<std::string> names;
    for (const auto& [folder, temporary] : folders_) names.insert(folder);
    return names;
  }

 private:
  std::string TemporaryName(const std::string& name) {
    if (!IsAttachmentFile(name)) return "." + name + ".restoring";
    const std::string root = AttachmentFolderOf(name);
    auto [it, added] = folders_.emplace(root, "");
    if (added) {
      it->second = FreeName(folder_, "." + root + ".restoring");
      Make(it->second);
    }
    const std::string rest = name.substr(root.size());  // "/12/receipt.pdf"
    const std::string entry_folder = it->second + rest.substr(0, rest.rfind('/'));
    if (!folder_.Exists(entry_folder)) Make(entry_folder);
    return it->second + rest;
  }

  void Make(const std::string& name) {
    folder_.MakeFolder(name);
    made_.push_back(name);
  }

  DataFolder& folder_;
  std::vector<std::string> written_;
  Moves files_;                                 // temporary -> plain file
  std::vector<std::string> made_;               // in the order made
  std::map<std::string, std::string> folders_;  // attachment folder -> its temporary
};

// Every present file of the suite makes way, not only those the archive
// holds: an index left from after the backup would not match its restored
// catalog, nor attachments its entries. An attachment folder moves whole.
struct Present {
  std::vector<std::string> files;    // plain files
  std::set<std::string> folders;     // attachment folders
  std::vector<std::string> counted;  // every file, for the report
};

Present PresentSuiteFiles(DataFolder& folder, const std::set<std::string>& restored_folders) {
  Present present;
  for (const std::string& name : folder.FileNames()) {
    if (!IsSuiteFile(name)) continue;
    present.counted.push_back(name);
    if (IsAttachmentFile(name)) {
      present.folders.insert(AttachmentFolderOf(name));
    } else {
      present.files.push_back(name);
    }
  }
  // A folder in the way of a restored one moves too, even with nothing in
  // it that is an attachment.
  for (const std::string& name : restored_folders) {
    if (folder.Exists(name)) present.folders.insert(name);
  }
  return present;
}

}  // namespace

std::string SavedFolderName(const console::DateTime& t) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "BEFORE-RESTORE-%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return buffer;
}

RestoreResult RestoreArchive(DataFolder& folder, CatalogGuard& guard, const CheckedArchive& archive,
                             const console::DateTime& now) {
  guard.Hold();
  RestoreResult result;
  std::unique_ptr<Staging> staging;
  try {
    staging = std::make_unique<Staging>(folder, archive);
  } catch (...) {
    guard.Release();
    throw;
  }

  Moves done;
  try {
    const Present present = PresentSuiteFiles(folder, staging->AttachmentFolders());
    if (!present.files.empty() || !present.folders.empty()) {
      result.saved_folder = FreeName(folder, SavedFolderName(now));
      folder.MakeFolder(result.saved_folder);
      for (const std::string& name : present.files) {
        folder.Rename(name, result.saved_folder + "/" + name);
        done.emplace_back(name, result.saved_folder + "/" + name);
      }
      for (const std::string& name : present.folders) {
        folder.Rename(name, result.saved_folder + "/" + name);
        done.emplace_back(name, result.saved_folder + "/" + name);
      }
      result.moved = present.counted;
    }
    for (const auto& [from, to] : staging->Renames()) {
      folder.Rename(from, to);
      done.emplace_back(from, to);
    }
    for (const auto& [name, bytes] : archive.files) result.restored.push_back(name);
  } catch (...) {
    Undo(folder, done);
    staging->Discard();
    if (!result.saved_folder.empty()) folder.RemoveFolder(result.saved_folder);
    guard.Release();
    throw;
  }
  folder.Sync();
  guard.Release();
  return result;
}

}  // namespace utility::backup
