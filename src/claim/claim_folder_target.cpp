// Where a claim folder may be written, and the temporaries of those that
// stopped runs left: the programs ask these before, and without, the
// reports' module that writes the folder.
#include <filesystem>

#include "backup/output_target.h"
#include "claim/claim_folder.h"
#include "console/temporary_files.h"

namespace claim {
namespace {

// `dir` must be free for the folder: absent, or an empty folder.
void RefuseTakenTarget(const std::string& dir) {
  std::error_code ec;
  const auto status = std::filesystem::symlink_status(dir, ec);
  if (status.type() == std::filesystem::file_type::not_found) return;
  if (ec) console::ThrowFileWriteError(ec.value(), "cannot write", dir);
  if (status.type() != std::filesystem::file_type::directory) {
    throw ClaimRefused(dir + " is not a folder: name a new or empty folder");
  }
  if (!std::filesystem::is_empty(dir, ec) || ec) throw ClaimRefused(dir + " is not empty: name a new or empty folder");
}

}  // namespace

std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

void RefuseFolderTarget(const std::string& dir, const std::vector<std::string>& suite_folders) {
  const std::string target = WithoutTrailingSlashes(dir);
  // A folder is no output file, so only the suite's places count here.
  const auto refusal = backup::TargetRefusalOf(target, suite_folders, backup::Overwrite::kReplace);
  if (refusal && refusal->kind == backup::TargetRefusal::Kind::kSuiteFile) throw ClaimRefused(refusal->text);
  RefuseTakenTarget(target);
}

bool IsStagedFolderName(std::string_view name) { return console::IsHiddenTemporaryName(name, kStagedFolderMark); }

std::vector<std::string> LeftBehindClaimFolders(const std::string& folder) {
  return console::LeftBehindFoldersIn(folder, IsStagedFolderName);
}

}  // namespace claim
