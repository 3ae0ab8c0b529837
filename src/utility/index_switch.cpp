// Function 2: switches indexing on or off at once (the index flag of
// settings record 2); the menu then shows the new state. Switching on needs
// the three index files: when one is missing, UTILITY offers to build them
// first.
#include "catalog/record_fields.h"
#include "catalog/maintenance/catalog_facts.h"
#include "catalog/maintenance/index_files.h"
#include "utility/screen_parts.h"
#include "utility/screens.h"
#include "utility/settings_access.h"

namespace utility {

Step SwitchIndexingScreen(Utility& u) {
  if (u.state.index_on) {
    SetIndexFlag(u, false);
    return Step::kMenu;
  }
  const catalog::CatalogFacts facts = catalog::ReadCatalogFacts(u.files, u.state.names);
  if (facts.stem_has_digit) {
    DrawScreen(u, " INDEXING ");
    const auto refusal = catalog::IndexingRefusal(facts, u.state.names);
    int row = 6;
    for (const std::string& line : refusal) u.con.At(row++, 1, line);
    u.con.At(row + 1, 1, "Indexing stays OFF.");
    PushAnyKey(u, row + 3);
    return Step::kMenu;
  }
  if (!facts.all_indexes_present()) {
    DrawScreen(u, " INDEXING ");
    const auto targets = catalog::IndexTargetsOf(u.state.names.data_file_name);
    u.con.At(6, 1, "Indexing needs the three index files, and these are missing:");
    int row = 8;
    for (std::size_t i = 0; i < 3; ++i) {
      if (!facts.index_present[i]) {
        u.con.At(row++, 3, catalog::TrimRight(targets[i].file_name) + " (" + targets[i].caption + ")");
      }
    }
    if (AskYesNo(u, row + 1, "Build the index files now and then switch indexing ON? (Y/N) ")) {
      return Step::kBuildThenSwitchOn;
    }
    u.con.At(row + 3, 1, "Indexing stays OFF.");
    PushAnyKey(u, row + 5);
    return Step::kMenu;
  }
  SetIndexFlag(u, true);
  return Step::kMenu;
}

}  // namespace utility
