#include "claim/claim_folder.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "attachments/safe_name.h"
#include "console/synced_folder.h"
#include "console/temporary_files.h"
#include "claim/file_copy.h"
#include "claim/report_parts.h"
#include "claim/spreadsheet.h"
#include "backup/output_target.h"

namespace claim {
namespace {

// The temporary folder beside `dir` (only its owner's), held while it is
// written, its files removed with it unless it was renamed into place.
class StagedFolder {
 public:
  explicit StagedFolder(const std::string& dir) : dir_(dir) {
    const std::filesystem::path target(dir_);
    parent_ = target.has_parent_path() ? target.parent_path().string() : ".";
    for (const std::string& name : LeftBehindClaimFolders(parent_)) {
      console::RemoveLeftBehindFolder(parent_ + "/" + name);
    }
    staged_ = parent_ + "/." + target.filename().string() + std::string(kStagedFolderMark) + "XXXXXX";
    fd_ = console::CreateHeldTemporaryFolder(staged_);
    if (fd_ < 0) console::ThrowFileWriteError(errno, "cannot write", dir);
  }
  // The folder is removed before its descriptor, and so its lock, goes.
  ~StagedFolder() {
    if (!placed_) {
      std::error_code ec;
      std::filesystem::remove_all(staged_, ec);
    }
    ::close(fd_);
  }
  StagedFolder(const StagedFolder&) = delete;
  StagedFolder& operator=(const StagedFolder&) = delete;

  std::string PathOf(const std::string& name) const { return staged_ + "/" + name; }

  // Syncs the folder and renames it over `dir` (an empty folder there is
  // replaced), then syncs the folder both are in.
  void Place() {
    console::PosixSyncedFolder parent(parent_);
    parent.SyncFolder(std::filesystem::path(staged_).filename().string());
    if (::rename(staged_.c_str(), dir_.c_str()) != 0) console::ThrowFileWriteError(errno, "cannot write", dir_);
    placed_ = true;
    parent.Sync();
  }

 private:
  std::string dir_;
  std::string parent_;
  std::string staged_;
  int fd_ = -1;
  bool placed_ = false;
};

// The attachment's bytes into `path`, as they are.
void CopyInto(console::OutputFiles& outputs, const std::string& folder, const std::string& name,
              const std::string& path) {
  auto output = outputs.Create(path);
  CopyFileInto(folder + "/" + name, *output);
  output->Commit();
}

std::string ExtensionOf(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == name.size()) return "";
  return name.substr(dot);
}

}  // namespace

std::string CopyName(const ClaimEntry& entry, std::size_t n, const std::string& stored_name) {
  std::string description = Shown(entry.description);
  // A slash would make the store's rule keep only what follows it.
  for (char& c : description) {
    if (c == '/') c = '-';
  }
  const std::size_t first = description.find_first_not_of(' ');
  description = first == std::string::npos ? "" : description.substr(first);
  const std::string stem = std::to_string(entry.number) + (description.empty() ? "" : "-" + description);
  return attachments::SafeName(stem + "-" + std::to_string(n) + ExtensionOf(stored_name));
}

FolderOutcome WriteClaimFolder(const ClaimData& data, const ReportOptions& options, console::OutputFiles& outputs,
                               const std::string& dir, const std::vector<std::string>& suite_folders) {
  RefuseFolderTarget(dir, suite_folders);
  const std::string target = WithoutTrailingSlashes(dir);
  StagedFolder staged(target);
  FolderOutcome outcome;
  outcome.pages = WriteClaimReport(data, options, outputs, staged.PathOf(kFolderReportName));
  outcome.rows = WriteClaimSpreadsheet(data, options.details, options.date, outputs,
                                       staged.PathOf(kFolderSpreadsheetName));
  for (const ClaimEntry& e : data.entries) {
    for (std::size_t i = 0; i < e.attached.size(); ++i) {
      const std::string& name = e.attached[i].name;
      CopyInto(outputs, e.attachment_folder, name, staged.PathOf(CopyName(e, i + 1, name)));
      ++outcome.copies;
    }
  }
  staged.Place();
  return outcome;
}

}  // namespace claim
