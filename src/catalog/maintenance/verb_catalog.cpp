#include "catalog/maintenance/verb_catalog.h"

#include "console/device_error.h"
#include "console/terminal_text.h"
#include "catalog/catalog.h"
#include "catalog/record_fields.h"
#include "catalog/save_recovery.h"
#include "catalog/settings_file.h"
#include "catalog/maintenance/captions.h"
#include "catalog/maintenance/device_failure.h"
#include "console/user_error.h"

namespace catalog {

catalog::CatalogNames ChooseCatalog(console::FileSystem& files, const std::optional<std::string>& typed) {
  if (!typed) {
    catalog::SettingsRecord record;
    if (files.Exists(catalog::kSettingsFileName)) record = catalog::SettingsFile(files).Read(1);
    return catalog::DeriveCatalogNames(record.data_file_name());
  }
  const std::string name = typed->empty() ? "KARDO" : *typed;
  const std::string refused = "catalog name " + console::TerminalSafe(name) + ": ";
  switch (catalog::OutcomeOfTypedName(name)) {
    case catalog::TypedNameOutcome::kOwnCatalog:
      return catalog::DeriveCatalogNames(catalog::DataFileNameOf(name));
    case catalog::TypedNameOutcome::kTooLong:
      throw console::UserError(refused + "at most 8 characters, or 10 with a drive letter and \":\"");
    case catalog::TypedNameOutcome::kForbiddenCharacter:
      throw console::UserError(refused + "a catalog name holds no \".\" and no digit");
    case catalog::TypedNameOutcome::kBecomesKardo:
      // KARDO would store it and then open KARDO instead: a verb must not
      // work on another catalog than the one named.
      break;
  }
  throw console::UserError(refused +
                           "a catalog name does not start with a blank or any of !\"#$%&'()*+,-/ and holds only "
                           "ASCII characters");
}

VerbCatalog OpenVerbCatalog(console::FileSystem& files, const catalog::CatalogNames& names) {
  VerbCatalog catalog;
  catalog.names = names;
  // The name may come from the settings file, which anything can have written.
  const std::string file = console::TerminalSafe(catalog::TrimRight(names.data_file_name));
  const std::string shown = console::TerminalSafe(names.short_name);
  try {
    catalog.facts = ReadCatalogFacts(files, names);
    if (!catalog.facts.main_exists) {
      throw console::UserError("catalog " + shown + ": no such catalog (" + file + " does not exist)");
    }
    // Taken before anything else is read, so that a catalog KARDO or
    // another UTILITY holds is refused.
    catalog.lock = std::make_shared<catalog::CatalogLock>();
    if (!catalog.lock->Take(files, names.data_file_name)) {
      throw console::UserError("catalog " + shown + ": in use by another program; nothing was changed");
    }
    // The confirmed saves of the redo log replayed, an import or a save a
    // stop cut off undone, before anything is read for the verb.
    if (catalog::RecoverCatalog(files, names)) catalog.facts = ReadCatalogFacts(files, names);
    catalog.level = LevelAsNamed(catalog.facts.level);
    catalog.labels = ReadCaptions(files, names.inv_name);
    if (files.Exists(catalog::kSettingsFileName)) {
      catalog.index_on = catalog::SettingsFile(files).Read(2).index_flag() == 1;
    }
  } catch (const console::DeviceError& error) {
    throw console::UserError("catalog " + shown + ": " + file +
                             " cannot be opened: " + DeviceFailureText(error.code()));
  }
  return catalog;
}

}  // namespace catalog
