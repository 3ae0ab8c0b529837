// Restoring a checked backup into the data directory.
#include <cstdio>

#include "utility/backup/backup.h"
#include "utility/backup/suite_files.h"

namespace utility::backup {
namespace {

std::string TemporaryName(const std::string& name) { return "." + name + ".restoring"; }

// Moves the files back where they were after a failed step.
void Undo(DataFolder& folder, const std::vector<std::pair<std::string, std::string>>& done) {
  for (auto it = done.rbegin(); it != done.rend(); ++it) {
    try {
      folder.Rename(it->second, it->first);
    } catch (...) {
    }
  }
}

std::string FreeFolderName(DataFolder& folder, const console::DateTime& now) {
  const std::string base = SavedFolderName(now);
  std::string name = base;
  for (int n = 2; folder.Exists(name); ++n) name = base + "-" + std::to_string(n);
  return name;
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
  std::vector<std::string> written;
  try {
    for (const auto& [name, bytes] : archive.files) {
      written.push_back(TemporaryName(name));
      folder.WriteSynced(written.back(), bytes);
    }
  } catch (...) {
    for (const std::string& name : written) folder.Remove(name);
    guard.Release();
    throw;
  }

  // Every present file of the suite makes way, not only those the archive
  // holds: an index left from after the backup would not match its
  // restored catalog.
  std::vector<std::string> present;
  for (const std::string& name : folder.FileNames()) {
    if (IsSuiteFile(name)) present.push_back(name);
  }
  std::vector<std::pair<std::string, std::string>> done;  // from, to
  try {
    if (!present.empty()) {
      result.saved_folder = FreeFolderName(folder, now);
      folder.MakeFolder(result.saved_folder);
      for (const std::string& name : present) {
        folder.Rename(name, result.saved_folder + "/" + name);
        done.emplace_back(name, result.saved_folder + "/" + name);
        result.moved.push_back(name);
      }
    }
    for (const auto& [name, bytes] : archive.files) {
      folder.Rename(TemporaryName(name), name);
      done.emplace_back(TemporaryName(name), name);
      result.restored.push_back(name);
    }
  } catch (...) {
    Undo(folder, done);
    for (const auto& [name, bytes] : archive.files) folder.Remove(TemporaryName(name));
    guard.Release();
    throw;
  }
  folder.Sync();
  guard.Release();
  return result;
}

}  // namespace utility::backup
