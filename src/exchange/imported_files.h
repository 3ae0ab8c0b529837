// The files imported into a catalog, so that importing one of them again
// is noticed: a file is known by the SHA-256 of its bytes, and each import
// leaves a 64-byte record beside the catalog (the data-file name with the
// extension IMP): the digest, the first and last entry the import saved,
// and when it ran.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/clock.h"
#include "console/files.h"
#include "catalog/catalog_names.h"

namespace exchange {

struct ImportedFile {
  std::string digest;  // 32 bytes: console::Sha256::Raw
  std::uint32_t first_entry = 0;
  std::uint32_t last_entry = 0;
};

// "KARDO.DAT" -> "KARDO.IMP".
std::string ImportedFilesName(const std::string& data_file_name);

// The last import of the file whose digest is `digest`, as long as the
// catalog still counts its entries (`entry_count`): a catalog put back
// from an older backup since has lost them, and they may come in again.
std::optional<ImportedFile> FindImport(console::FileSystem& files, const catalog::CatalogNames& names,
                                       const std::string& digest, std::uint32_t entry_count);

// Adds the record of `imported`, made at `when`.
void RecordImport(console::FileSystem& files, const catalog::CatalogNames& names, const ImportedFile& imported,
                  const console::DateTime& when);

}  // namespace exchange
