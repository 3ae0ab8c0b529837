// The catalog a command-line verb works on: the one named with --catalog
// (as typed on KARDO's file-name screen, drive letter allowed), or the
// current catalog of the settings file in the current directory.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "console/files.h"
#include "catalog/catalog_lock.h"
#include "catalog/catalog_names.h"
#include "catalog/header_file.h"
#include "catalog/level.h"
#include "catalog/maintenance/catalog_facts.h"

namespace catalog {

struct VerbCatalog {
  catalog::CatalogNames names;
  CatalogFacts facts;
  Level level = Level::kInsurance;  // the header's level as the screens name it (LevelAsNamed)
  catalog::Labels labels{};   // the captions KARDO shows
  bool index_on = false;    // the index flag of the settings file
  // Held while the verb works on the catalog (shared by the copies).
  std::shared_ptr<catalog::CatalogLock> lock;

  std::string name() const { return names.short_name; }
};

// The names of the catalog `typed` (KARDO's rules: at most 8 characters, 10
// with a drive letter, no "." and no digit, and none that KARDO would
// replace by KARDO when loading it; empty is KARDO), or of the current
// catalog when nothing was typed. Reads the settings file without creating
// it. Throws UserError for a name the rules refuse.
catalog::CatalogNames ChooseCatalog(console::FileSystem& files, const std::optional<std::string>& typed);

// Opens the catalog for a verb: its main file must exist, and no other
// program may hold it (its lock is taken). Creates nothing. Throws
// UserError when the catalog is missing, in use or cannot be used.
VerbCatalog OpenVerbCatalog(console::FileSystem& files, const catalog::CatalogNames& names);

}  // namespace catalog
