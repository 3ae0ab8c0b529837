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
std::size_t CriterionOf(const FieldSlot& slot) {
  return static_cast<std::size_t>(&slot - AllFields().data()) + 1;
}

void CollectFields(KardoState& s, std::span<const FieldSlot> fields) {
  for (const FieldSlot& slot : fields) {
    SearchCriterion& c = s.SearchCriteria[CriterionOf(slot)];
    c.text = FieldText(s, slot);
    c.active = !c.text.empty() && c.text.front() != ' ';
    if (CriterionOf(slot) == kValueCriterion) c.minimum = static_cast<float>(console::NumericValue(c.text));
  }
}

bool Passes(const SearchCriterion& c, std::size_t number, std::string_view field) {
  if (number == kValueCriterion) return static_cast<float>(console::NumericValue(field)) >= c.minimum;
  return FieldContains(field, c.text);
}

}  // namespace

void CollectCriteria(Kardo& k, CriteriaScope scope) {
  KardoState& s = k.state;
  if (scope == CriteriaScope::kFirstThree) {
    CollectFields(s, FieldsOfPage(1).first(kIdMarkCriterion));
    return;
  }
  CollectFields(s, FieldsOfPage(1));
  if (HasPageTwo(s)) CollectFields(s, FieldsOfPage(2));
  if (HasPageThree(s)) CollectFields(s, FieldsOfPage(3));
}

bool HasIndexCriterion(const KardoState& s) {
  return s.SearchCriteria[kDescriptionCriterion].active || s.SearchCriteria[kModelCriterion].active ||
         s.SearchCriteria[kIdMarkCriterion].active;
}

int SearchIndexOf(const KardoState& s) {
  if (s.SearchCriteria[kModelCriterion].active) return kModelCriterion;
  if (s.SearchCriteria[kIdMarkCriterion].active) return kIdMarkCriterion;
  return kDescriptionCriterion;
}

bool PageHasActiveCriterion(const KardoState& s, int page) {
  for (const FieldSlot& slot : FieldsOfPage(page))
    if (s.SearchCriteria[CriterionOf(slot)].active) return true;
  return false;
}

PageTest TestCriteriaOfPage(KardoState& s, int page) {
  for (const FieldSlot& slot : FieldsOfPage(page)) {
    const std::size_t number = CriterionOf(slot);
    const SearchCriterion& c = s.SearchCriteria[number];
    if (!c.active) continue;
    s.criterion_seen = true;
    const std::string_view record = RecordBuffer(s, slot.record);
    if (!Passes(c, number, record.substr(slot.place.offset, slot.place.width))) return PageTest::kFailed;
  }
  return PageTest::kPassed;
}

}  // namespace kardo
