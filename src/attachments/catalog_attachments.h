// The attachment store beside a catalog's files, as UTILITY's verbs and its
// check screen use it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "attachments/attachment_store.h"
#include "attachments/catalog_entries.h"
#include "console/files.h"
#include "catalog/catalog_names.h"
#include "catalog/catalog_reader.h"

namespace attachments {

class CatalogAttachments {
 public:
  CatalogAttachments(console::FileSystem& files, const catalog::CatalogNames& names);

  attachments::AttachmentStore& store() { return store_; }
  attachments::EntryHeld held() { return attachments::HeldInCatalog(catalog_); }
  // The folder's name as the user sees it beside the catalog ("KARDO.ATT").
  std::string folder_name() const { return store_.root().substr(store_.root().find_last_of('/') + 1); }

 private:
  catalog::CatalogReader catalog_;
  attachments::PosixStoreDisk disk_;
  attachments::AttachmentStore store_;
};

// The folders of the store that belong to no saved or deleted entry, one
// line each ("KARDO.ATT/7: attachments of no saved or deleted entry").
std::vector<std::string> OrphanAttachmentLines(console::FileSystem& files, const catalog::CatalogNames& names);

}  // namespace attachments
