/*
 * Joins a catalog's reader with the attachment store beside it, and words the store's orphan
 * folders as lines for the user.
 */
#include "attachments/catalog_attachments.h"

#include "catalog/catalog_records.h"

namespace attachments {

CatalogAttachments::CatalogAttachments(console::FileSystem& files, const catalog::CatalogNames& names)
    : catalog_(files, names, catalog::Level::kInsurance),
      store_(attachments::AttachmentRoot(files.PathOf(names.data_file_name)), disk_) {}

std::vector<std::string> OrphanAttachmentLines(console::FileSystem& files, const catalog::CatalogNames& names) {
  CatalogAttachments attached(files, names);
  std::vector<std::string> lines;
  for (const std::string& name : attached.store().OrphanFolders(attached.held())) {
    lines.push_back(attached.folder_name() + "/" + name + ": attachments of no saved or deleted entry");
  }
  return lines;
}

}  // namespace attachments
