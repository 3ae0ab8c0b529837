/*
 * Collects the lines in a fixed order: unfinished index files first, then the unfinished outputs
 * and claim folders of each suite folder in turn, and last the copies and symbolic links among the
 * attachments. The code here only builds text, and an empty list means that none of the searches
 * found anything.
 */
#include "utility/left_behind.h"

#include "attachments/catalog_attachments.h"
#include "claim/claim_folder.h"
#include "catalog/maintenance/index_rebuild.h"
#include "console/output_file.h"
#include "backup/output_target.h"

namespace utility {

std::vector<std::string> LeftBehindLines(console::FileSystem& files, const catalog::CatalogNames& names) {
  std::vector<std::string> lines;
  for (const std::string& name : catalog::LeftBehindIndexFiles(files, names)) {
    lines.push_back(name + ": an index file a stopped rebuild left unfinished; the next rebuild removes it");
  }
  // Outputs can lie in more than one folder, so each line starts with the folder's path.
  for (const std::string& folder : backup::SuiteFolders(files, &names)) {
    for (const std::string& name : console::LeftBehindStagedFiles(folder)) {
      lines.push_back(folder + "/" + name +
                      ": the unfinished file of a stopped export, report or backup; the next one written there "
                      "removes it");
    }
    for (const std::string& name : claim::LeftBehindClaimFolders(folder)) {
      lines.push_back(folder + "/" + name +
                      ": the unfinished folder of a stopped report folder; the next one written there removes it");
    }
  }
  attachments::CatalogAttachments attached(files, names);
  for (const std::string& copy : attached.store().LeftBehindCopies()) {
    lines.push_back(attached.folder_name() + "/" + copy + ": a copy a stopped attach left unfinished; the next attach "
                                                          "removes it");
  }
  for (const std::string& link : attached.store().SymbolicLinks()) {
    // An empty link name stands for the attachment folder itself, which is then named without a
    // trailing slash.
    lines.push_back(attached.folder_name() + (link.empty() ? "" : "/" + link) +
                    ": a symbolic link, where the catalog keeps copies of its own");
  }
  return lines;
}

}  // namespace utility
