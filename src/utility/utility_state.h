// UTILITY's program state: one instance for the run of the program, owned
// by the program object.
#pragma once

#include <cstdint>

#include "catalog/catalog_names.h"
#include "claim/report_part.h"

namespace utility {

struct UtilityState {
  // Whether KARDO started this run (the hand-off marker was set): leaving
  // then hands back to KARDO; otherwise leaving ends the program.
  bool started_from_kardo = false;

  // The current catalog named in settings record 1.
  catalog::CatalogNames names;
  // The index flag of settings record 2 is 1.
  bool index_on = false;

  // The highlighted menu item, 1..6; kept while the program runs.
  int menu_item = 1;

  // The part of the household function 7's claim reports are made of; all
  // saved entries until the user chooses a part, for the rest of the run.
  claim::ReportPart claim_part;
};

}  // namespace utility
