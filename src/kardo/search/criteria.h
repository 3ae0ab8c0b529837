// The search criteria: reading them out of the print/search screen's cells,
// and testing an entry's record fields against them.
#pragma once

#include <string_view>

#include "kardo/shell/kardo.h"

namespace kardo {

// Positions among the criteria of the three fields that have an index.
inline constexpr int kDescriptionCriterion = 1;
inline constexpr int kModelCriterion = 2;
inline constexpr int kIdMarkCriterion = 3;
inline constexpr int kValueCriterion = 6;

// Which criteria CollectCriteria reads: every field the level uses, or the
// three indexed fields only (the sorted listing).
enum class CriteriaScope { kAllFields, kFirstThree };

// Copies the typed criteria from the cells into `criteria`. A criterion is
// the field's typed characters closed up; it takes part when it is not
// empty and does not begin with a blank. Criteria of pages the level does
// not use keep what they held.
void CollectCriteria(const CellGrid& cells, const CatalogState& c, CriteriaScope scope,
                     SearchCriteriaArray& criteria);

// Whether DESCRIPTION, MODEL# or ID MARK has an active criterion.
bool HasIndexCriterion(const SearchCriteriaArray& criteria);

// The index a search goes through: 2 (MODEL#) when its criterion is
// active, else 3 (ID MARK) when its criterion is active, else 1
// (DESCRIPTION). The index number is also the criterion's position.
int SearchIndexOf(const SearchCriteriaArray& criteria);

// Whether any criterion of `page` takes part in the search.
bool PageHasActiveCriterion(const SearchCriteriaArray& criteria, int page);

// How the tests of one page of criteria came out.
enum class PageTest { kPassed, kFailed };

// Tests the active criteria of `page` (1, 2 or 3) against the entry's
// record of that page. A text criterion must occur as one unbroken run
// anywhere in the field (its whole stored width, compared byte for byte);
// VALUE must read as a number no smaller than the minimum.
PageTest TestCriteriaOfPage(const SearchCriteriaArray& criteria, const EntryRecords& records, int page);

// Whether `text` occurs in the stored `field` (byte for byte).
inline bool FieldContains(std::string_view field, std::string_view text) {
  return field.find(text) != std::string_view::npos;
}

}  // namespace kardo
