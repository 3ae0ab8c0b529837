/*
 * Turns the catalog a verb was asked for into its file names, then opens it for that verb. Opening
 * keeps a fixed order: the main file must exist, the lock is taken, a cut-off import is undone,
 * and only then are the level, the captions and the index flag read. Refusals and disk failures
 * met while opening both leave as ExchangeError.
 */
#include "utility/verb_catalog.h"

#include "console/device_error.h"
#include "catalog/catalog.h"
#include "catalog/import_journal.h"
#include "catalog/record_fields.h"
#include "catalog/settings_file.h"
#include "utility/captions.h"
#include "utility/device_failure.h"
#include "utility/exchange_error.h"

namespace utility {

// Folds any stored number into three levels: 1 or less is insurance, 2 and 3 are detail, 4 and up
// is complete.
int EffectiveLevel(int stored_level) {
  if (stored_level < 2) return catalog::kLevelInsurance;
  if (stored_level < 4) return catalog::kLevelDetail;
  return catalog::kLevelComplete;
}

catalog::CatalogNames ChooseCatalog(console::FileSystem& files, const std::optional<std::string>& typed) {
  // Nothing typed and an empty name differ: the first takes the catalog of settings record 1, or
  // of a blank record when there is no settings file; the second takes KARDO.
  if (!typed) {
    catalog::SettingsRecord record;
    if (files.Exists(catalog::kSettingsFileName)) record = catalog::SettingsFile(files).Read(1);
    return catalog::DeriveCatalogNames(record.data_file_name());
  }
  const std::string name = typed->empty() ? "KARDO" : *typed;
  if (!catalog::KeepsNameLengthRule(name)) {
    throw ExchangeError("catalog name " + name + ": at most 8 characters, or 10 with a drive letter and \":\"");
  }
  if (!catalog::KeepsNameCharacterRule(name)) {
    throw ExchangeError("catalog name " + name + ": a catalog name holds no \".\" and no digit");
  }
  return catalog::DeriveCatalogNames(catalog::DataFileNameOf(name));
}

VerbCatalog OpenVerbCatalog(console::FileSystem& files, const catalog::CatalogNames& names) {
  VerbCatalog catalog;
  catalog.names = names;
  const std::string file = catalog::TrimRight(names.data_file_name);
  try {
    // Read before the lock so that a missing catalog is refused as missing; read again after an
    // undone import, because the undo changes the files these facts describe.
    catalog.facts = ReadCatalogFacts(files, names);
    if (!catalog.facts.main_exists) {
      throw ExchangeError("catalog " + names.short_name + ": no such catalog (" + file + " does not exist)");
    }
    // Taken before anything else is read, so that a catalog KARDO or
    // another UTILITY holds is refused.
    catalog.lock = std::make_shared<catalog::CatalogLock>();
    if (!catalog.lock->Take(files, names.data_file_name)) {
      throw ExchangeError("catalog " + names.short_name + ": in use by another program; nothing was changed");
    }
    // An import a stop cut off is undone before anything is read for the verb.
    if (catalog::RecoverUnfinishedImport(files, names)) catalog.facts = ReadCatalogFacts(files, names);
    catalog.level = EffectiveLevel(catalog.facts.level);
    catalog.labels = ReadCaptions(files, names.inv_name);
    if (files.Exists(catalog::kSettingsFileName)) {
      catalog.index_on = catalog::SettingsFile(files).Read(2).index_flag() == 1;
    }
  } catch (const console::DeviceError& error) {
    throw ExchangeError("catalog " + names.short_name + ": " + file + " cannot be opened: " + DeviceFailureText(error.code()));
  }
  return catalog;
}

}  // namespace utility
