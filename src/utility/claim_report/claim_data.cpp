/*
 * Turns the records of a catalog into the entries, groups and totals that the claim report prints.
 * ReadClaimData settles the level first, since it decides which detail files are read and whether
 * entries are grouped by location. It then collects the saved entries in number order, adds their
 * attachments and calls GroupAndTotal. Groups refer to entries by index, so the entries must not
 * be reordered or removed after grouping.
 */
#include "utility/claim_report/claim_data.h"

#include <algorithm>
#include <map>
#include <memory>

#include "console/numbers.h"
#include "catalog/catalog.h"
#include "catalog/catalog_records.h"
#include "catalog/record_fields.h"
#include "utility/catalog_facts.h"

namespace utility::claim {
namespace {

std::string Field(const std::string& record, catalog::FieldPlace place) {
  return catalog::TrimRight(catalog::GetText(record, place.offset, place.width));
}

// A detail file of the catalog, opened only when it exists: a report never
// creates files.
std::unique_ptr<console::RecordFile> OpenIfPresent(console::FileSystem& files, const std::string& name,
                                                   std::size_t length) {
  if (!files.Exists(name)) return nullptr;
  return files.OpenRecords(name, length);
}

// An empty second or third string means that the level has no such record, and the fields it would
// fill stay empty.
ClaimEntry EntryFrom(std::uint32_t number, const std::string& main, const std::string& second,
                     const std::string& third) {
  namespace m = catalog::main_record;
  ClaimEntry e;
  e.number = number;
  e.description = Field(main, m::kDescription);
  e.model = Field(main, m::kModel);
  e.serial = Field(main, m::kSerial);
  e.id_mark = Field(main, m::kIdMark);
  e.value_text = Field(main, m::kValue);
  // The number is taken from the full width of the field, while value_text keeps the trimmed text.
  e.value = console::NumericValue(catalog::GetText(main, m::kValue.offset, m::kValue.width));
  if (!second.empty()) {
    namespace s = catalog::second_record;
    e.owner = Field(second, s::kLabel2Field);
    e.location = Field(second, s::kLabel3Field);
    e.type = Field(second, s::kLabel5Field);
    e.purchase_date = Field(second, s::kLabel6Field);
  }
  if (!third.empty()) {
    namespace t = catalog::third_record;
    e.purchased_from = Field(third, t::kPurchasedFrom);
    e.original_cost = Field(third, t::kOriginalCost);
  }
  return e;
}

// Unsigned byte order, as the catalog's keys compare.
bool ByteLess(const std::string& a, const std::string& b) {
  // Plain char may be signed, and a code page 437 letter such as byte 130 would then count as -126
  // and sort before "A". The casts place it after "z", which is 122.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

// Named groups in byte order, the unnamed one last.
bool NameLess(const std::string& a, const std::string& b) {
  // When just one name is empty, a comes first exactly if b is the empty one. Two empty names fall
  // through and compare as equal, as the ordering of a map requires.
  if (a.empty() != b.empty()) return b.empty();
  return ByteLess(a, b);
}

struct NameOrder {
  bool operator()(const std::string& a, const std::string& b) const { return NameLess(a, b); }
};

// The member pointer chooses the field to total by, so locations and owners share this code. The
// map yields the list in NameLess order, with the entries that lack a name last.
std::vector<NamedTotal> TotalsBy(const std::vector<ClaimEntry>& entries, std::string ClaimEntry::*field) {
  std::map<std::string, NamedTotal, NameOrder> totals;
  for (const ClaimEntry& e : entries) {
    // The first use of a name creates a line with zero counts, which the following lines add to.
    NamedTotal& t = totals[e.*field];
    t.name = e.*field;
    ++t.entries;
    t.value += e.value;
  }
  std::vector<NamedTotal> list;
  for (auto& [name, total] : totals) list.push_back(total);
  return list;
}

}  // namespace

void GroupAndTotal(ClaimData& data) {
  // Floating-point sums can depend on the order of adding, so the total is summed here in entry
  // order and not from the group subtotals.
  data.total = 0;
  for (const ClaimEntry& e : data.entries) data.total += e.value;

  std::map<std::string, ClaimGroup, NameOrder> groups;
  for (std::uint32_t i = 0; i < data.entries.size(); ++i) {
    // Without details each key is empty, so all entries fall into one group.
    const std::string& key = data.detailed() ? data.entries[i].location : std::string();
    ClaimGroup& g = groups[key];
    g.name = key;
    g.entries.push_back(i);
  }
  data.groups.clear();
  for (auto& [name, group] : groups) {
    // The indexes were added in rising order, and the stable sort keeps that order among equal
    // descriptions. Equal descriptions therefore stay in entry-number order.
    std::stable_sort(group.entries.begin(), group.entries.end(), [&data](std::uint32_t a, std::uint32_t b) {
      return ByteLess(data.entries[a].description, data.entries[b].description);
    });
    for (std::uint32_t i : group.entries) group.subtotal += data.entries[i].value;
    data.groups.push_back(std::move(group));
  }
  // The lists are emptied first so that a repeated call on the same data does not add to old
  // results.
  data.by_location.clear();
  data.by_owner.clear();
  if (data.detailed()) {
    data.by_location = TotalsBy(data.entries, &ClaimEntry::location);
    data.by_owner = TotalsBy(data.entries, &ClaimEntry::owner);
  }
}

// Each entry's attachments from the store beside the catalog.
void AddAttachments(console::FileSystem& files, const catalog::CatalogNames& names, ClaimData& data) {
  attachments::PosixStoreDisk disk;
  const attachments::AttachmentStore store(attachments::AttachmentRoot(files.PathOf(names.data_file_name)), disk);
  // The store is listed once for the whole catalog; entries not found in the listing keep their
  // empty attachments.
  const auto all = store.ListAll();
  std::vector<std::uint32_t> numbers;
  for (ClaimEntry& e : data.entries) {
    numbers.push_back(e.number);
    if (auto found = all.find(e.number); found != all.end())
      e.attachments = attachments::ForReport(store, e.number, found->second);
  }
  data.without_photo = attachments::EntriesWithoutPhoto(numbers, all);
}

ClaimData ReadClaimData(console::FileSystem& files, const catalog::CatalogNames& names) {
  ClaimData data;
  data.catalog_name = names.short_name;
  const CatalogFacts facts = ReadCatalogFacts(files, names);
  const int stored_level = facts.level;
  // Any stored level is reduced to one of three values, which detailed() and complete() then test.
  // The third file is asked about first, so a level with both detail files counts as COMPLETE.
  data.level = catalog::HasThirdFile(stored_level)    ? catalog::kLevelComplete
               : catalog::HasSecondFile(stored_level) ? catalog::kLevelDetail
                                                    : catalog::kLevelInsurance;
  if (facts.header_exists) {
    catalog::HeaderFile header(files, names.inv_name);
    data.labels = header.LoadLabels();
  } else {
    for (int k = 1; k <= catalog::kLabelCount; ++k)
      data.labels[k] = catalog::LabelSlotOf(k).default_text;
  }
  // The level and the captions are already set at this point, so the report of an empty catalog
  // still has them; the totals come out as zero.
  if (!facts.main_exists) {
    GroupAndTotal(data);
    return data;
  }
  auto main = files.OpenRecords(names.data_file_name, catalog::main_record::kLength);
  auto second = data.detailed() ? OpenIfPresent(files, names.da2_name, catalog::second_record::kLength) : nullptr;
  auto third = data.complete() ? OpenIfPresent(files, names.da3_name, catalog::third_record::kLength) : nullptr;
  // Records past the main file's end are never saved entries: a damaged
  // header claiming billions of entries reads no further than the file.
  const std::uint32_t count = std::min(facts.entry_count, main->RecordCount());
  for (std::uint32_t n = 1; n <= count; ++n) {
    const std::string record = main->Read(n);
    // Skipped records leave gaps in the numbers. If entries 1 and 3 are saved and 2 is not, they
    // stand at indexes 0 and 1, so an index must not be taken for an entry number.
    if (console::GetInt16(record, catalog::main_record::kStatus) != catalog::kStatusSaved) continue;
    // A missing detail file gives a zero-filled record of full length, not an empty string, so
    // EntryFrom still reads its fields at their usual places.
    const std::string second_bytes =
        data.detailed() ? (second ? second->Read(n) : std::string(catalog::second_record::kLength, '\0')) : "";
    const std::string third_bytes =
        data.complete() ? (third ? third->Read(n) : std::string(catalog::third_record::kLength, '\0')) : "";
    data.entries.push_back(EntryFrom(n, record, second_bytes, third_bytes));
  }
  AddAttachments(files, names, data);
  GroupAndTotal(data);
  return data;
}

}  // namespace utility::claim
