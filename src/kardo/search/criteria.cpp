// Criteria are read from the cells as typed and compared with the stored
// bytes as they are: no case folding, no trimming.
#include "kardo/search/criteria.h"

#include "console/numbers.h"
#include "kardo/entry/entry_screen.h"
#include "kardo/catalog_vocabulary.h"
#include "catalog/field_table.h"

namespace kardo {
namespace {

// The criterion that belongs to a field of the entry screen: the fields
// are collected and tested in the order of the field table.
int CriterionOf(const FieldSlot& slot) { return static_cast<int>(&slot - AllFields().data()) + 1; }

void CollectFields(const CellGrid& cells, std::span<const FieldSlot> fields, SearchCriteriaArray& criteria) {
  // The slot must stay a reference into the field table: CriterionOf works out the number from its
  // address, so a copy would give a wrong index.
  for (const FieldSlot& slot : fields) {
    SearchCriterion& c = criteria[CriterionOf(slot)];
    c.text = FieldText(cells, slot);
    // The empty test comes first because front() on an empty string is undefined.
    c.active = !c.text.empty() && c.text.front() != ' ';
    if (CriterionOf(slot) == kValueCriterion) c.minimum = static_cast<float>(console::NumericValue(c.text));
  }
}

bool Passes(const SearchCriterion& c, int number, std::string_view field) {
  // Both sides are narrowed to float, so a typed 19.95 and a stored 19.95 round alike and the
  // entry passes.
  if (number == kValueCriterion) return static_cast<float>(console::NumericValue(field)) >= c.minimum;
  return FieldContains(field, c.text);
}

}  // namespace

void CollectCriteria(const CellGrid& cells, const CatalogState& c, CriteriaScope scope,
                     SearchCriteriaArray& criteria) {
  if (scope == CriteriaScope::kFirstThree) {
    // Takes the slots numbered 1 to 3; all later criteria keep their text and their active flags.
    CollectFields(cells, FieldsOfPage(1).first(kIdMarkCriterion), criteria);
    return;
  }
  CollectFields(cells, FieldsOfPage(1), criteria);
  if (HasPageTwo(c)) CollectFields(cells, FieldsOfPage(2), criteria);
  if (HasPageThree(c)) CollectFields(cells, FieldsOfPage(3), criteria);
}

bool HasIndexCriterion(const SearchCriteriaArray& criteria) {
  return criteria[kDescriptionCriterion].active || criteria[kModelCriterion].active ||
         criteria[kIdMarkCriterion].active;
}

// Gives 1 even when none of the three is active, so only HasIndexCriterion tells whether there is
// anything to look up.
int SearchIndexOf(const SearchCriteriaArray& criteria) {
  if (criteria[kModelCriterion].active) return kModelCriterion;
  if (criteria[kIdMarkCriterion].active) return kIdMarkCriterion;
  return kDescriptionCriterion;
}

// Goes by the flags alone: one left on a page the level does not use still counts.
bool PageHasActiveCriterion(const SearchCriteriaArray& criteria, int page) {
  for (const FieldSlot& slot : FieldsOfPage(page))
    if (criteria[CriterionOf(slot)].active) return true;
  return false;
}

// The page's record must already be in `records`. The first failing criterion ends the test, and a
// page with no active criterion passes.
PageTest TestCriteriaOfPage(const SearchCriteriaArray& criteria, const EntryRecords& records, int page) {
  for (const FieldSlot& slot : FieldsOfPage(page)) {
    const int number = CriterionOf(slot);
    const SearchCriterion& c = criteria[number];
    if (!c.active) continue;
    const std::string_view record = RecordBuffer(records, slot.record);
    if (!Passes(c, number, record.substr(slot.place.offset, slot.place.width))) return PageTest::kFailed;
  }
  return PageTest::kPassed;
}

}  // namespace kardo
