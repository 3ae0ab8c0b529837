#include "claim/claim_data.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

#include "console/numbers.h"
#include "catalog/catalog.h"
#include "catalog/catalog_reader.h"
#include "catalog/catalog_records.h"
#include "catalog/record_fields.h"
#include "catalog/maintenance/catalog_facts.h"
#include "console/cp437_text.h"

namespace claim {
namespace {

std::string Field(std::string_view record, catalog::FieldPlace place) {
  return catalog::TrimRight(catalog::GetText(record, place.offset, place.width));
}

ClaimEntry EntryFrom(std::uint32_t number, std::string_view main, std::string_view second, std::string_view third) {
  namespace m = catalog::main_record;
  ClaimEntry e;
  e.number = number;
  e.description = Field(main, m::kDescription);
  e.model = Field(main, m::kModel);
  e.serial = Field(main, m::kSerial);
  e.id_mark = Field(main, m::kIdMark);
  e.note = Field(main, m::kLabel1Field);
  e.value_text = Field(main, m::kValue);
  e.value = console::NumericValue(catalog::GetText(main, m::kValue.offset, m::kValue.width));
  if (!second.empty()) {
    namespace s = catalog::second_record;
    e.owner = Field(second, s::kLabel2Field);
    e.location = Field(second, s::kLabel3Field);
    e.other = Field(second, s::kLabel4Field);
    e.type = Field(second, s::kLabel5Field);
    e.purchase_date = Field(second, s::kLabel6Field);
    e.updated = Field(second, s::kUpdated);
    e.notes = {Field(second, s::kLabel8Field), Field(second, s::kLabel9Field), Field(second, s::kLabel10Field)};
  }
  if (!third.empty()) {
    namespace t = catalog::third_record;
    e.purchased_from = Field(third, t::kPurchasedFrom);
    e.address = Field(third, t::kAddress);
    e.city_state = Field(third, t::kCityState);
    e.original_cost = Field(third, t::kOriginalCost);
    e.cost_note = Field(third, t::kNote);
    e.label11 = Field(third, t::kLabel11Field);
  }
  return e;
}

// Unsigned byte order, as the catalog's keys compare.
bool ByteLess(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

// Named groups in byte order, the unnamed one last.
bool NameLess(const std::string& a, const std::string& b) {
  if (a.empty() != b.empty()) return b.empty();
  return ByteLess(a, b);
}

struct NameOrder {
  bool operator()(const std::string& a, const std::string& b) const { return NameLess(a, b); }
};

// The name a group is shown by: the spelling of the first entry met (the
// entries come in entry-number order), without blanks at its ends.
std::string ShownSpelling(const std::string& key, const std::string& stored) {
  if (key.empty()) return "";
  const std::string text = catalog::TrimRight(stored);
  return text.substr(text.find_first_not_of(' '));
}

// Totals keyed by GroupKey, in byte order of the keys.
std::vector<NamedTotal> TotalsBy(const std::vector<ClaimEntry>& entries, std::string ClaimEntry::*field) {
  std::map<std::string, NamedTotal, NameOrder> totals;
  for (const ClaimEntry& e : entries) {
    const std::string key = GroupKey(e.*field);
    auto [it, fresh] = totals.try_emplace(key);
    if (fresh) it->second.name = ShownSpelling(key, e.*field);
    ++it->second.entries;
    it->second.value += e.value;
  }
  std::vector<NamedTotal> list;
  for (auto& [key, total] : totals) list.push_back(total);
  return list;
}

void ListMisreadAmounts(ClaimData& data) {
  data.misread.clear();
  for (std::uint32_t i = 0; i < data.entries.size(); ++i) {
    const ClaimEntry& e = data.entries[i];
    if (!e.value_reads_whole()) data.misread.push_back({i, false, e.value});
    if (data.complete() && !e.cost_reads_whole()) data.misread.push_back({i, true, e.cost()});
  }
}

// A listed entry that is not saved is refused, naming it.
void RefuseUnsavedListed(const ClaimData& data, const ReportPart& part) {
  for (const EntryRange& r : part.entries) {
    if (r.last > data.last_entry) {
      const std::uint32_t n = std::max(r.first, data.last_entry + 1);
      throw ClaimRefused("entries " + part.entries_text + ": entry " + std::to_string(n) +
                        " does not exist (the catalog " + data.catalog_name + " has " +
                        std::to_string(data.last_entry) + (data.last_entry == 1 ? " entry)" : " entries)"));
    }
    // Entries are in number order: the saved ones of the range are one run.
    const auto from = std::lower_bound(data.entries.begin(), data.entries.end(), r.first,
                                       [](const ClaimEntry& e, std::uint32_t n) { return e.number < n; });
    std::uint32_t expected = r.first;
    for (auto it = from; it != data.entries.end() && it->number <= r.last && it->number == expected; ++it) ++expected;
    if (expected <= r.last) {
      throw ClaimRefused("entries " + part.entries_text + ": entry " + std::to_string(expected) +
                        " is not a saved entry (it is deleted or was never saved)");
    }
  }
}

// Keeps the entries of the part; notes how many the household has in all.
void KeepPart(ClaimData& data, const ReportPart& part) {
  data.household_entries = data.entries.size();
  data.part = part;
  if (part.whole()) return;
  RefuseUnsavedListed(data, part);
  std::optional<std::string> location;
  if (part.location) location = GroupKey(console::Utf8ToCp437(*part.location).bytes);
  std::erase_if(data.entries, [&](const ClaimEntry& e) {
    if (!part.entries.empty() && !part.Lists(e.number)) return true;
    return location && (!data.detailed() || GroupKey(e.location) != *location);
  });
}

// Each entry's attachments from the store beside the catalog.
void AddAttachments(console::FileSystem& files, const catalog::CatalogNames& names, ClaimData& data) {
  attachments::PosixStoreDisk disk;
  const attachments::AttachmentStore store(attachments::AttachmentRoot(files.PathOf(names.data_file_name)), disk);
  const auto all = store.ListAll();
  std::vector<std::uint32_t> numbers;
  for (ClaimEntry& e : data.entries) {
    numbers.push_back(e.number);
    if (auto found = all.find(e.number); found != all.end()) {
      e.attachments = attachments::ForReport(store, e.number, found->second);
      e.attached = found->second;
      e.attachment_folder = store.FolderOf(e.number);
    }
  }
  data.without_photo = attachments::EntriesWithoutPhoto(numbers, all);
}

}  // namespace

double ClaimEntry::cost() const { return console::NumericValue(original_cost); }
bool ClaimEntry::value_reads_whole() const { return console::ReadsWhole(value_text); }
bool ClaimEntry::cost_reads_whole() const { return console::ReadsWhole(original_cost); }

std::string GroupKey(std::string_view cp437) {
  std::size_t first = 0;
  while (first < cp437.size() && (cp437[first] == ' ' || cp437[first] == '\0')) ++first;
  std::string key = catalog::TrimRight(cp437.substr(first));
  // Code page 437's small letters that have a capital there too.
  static constexpr std::pair<unsigned char, unsigned char> kCapitals[] = {
      {0x87, 0x80}, {0x81, 0x9A}, {0x82, 0x90}, {0x84, 0x8E}, {0x86, 0x8F}, {0x91, 0x92}, {0x94, 0x99}, {0xA4, 0xA5}};
  for (char& c : key) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 'a' && b <= 'z') c = static_cast<char>(b - 'a' + 'A');
    for (const auto& [small, capital] : kCapitals) {
      if (b == small) c = static_cast<char>(capital);
    }
  }
  return key;
}

void GroupAndTotal(ClaimData& data) {
  ListMisreadAmounts(data);
  data.total = 0;
  for (const ClaimEntry& e : data.entries) data.total += e.value;

  std::map<std::string, ClaimGroup, NameOrder> groups;
  for (std::uint32_t i = 0; i < data.entries.size(); ++i) {
    const std::string key = data.detailed() ? GroupKey(data.entries[i].location) : std::string();
    auto [it, fresh] = groups.try_emplace(key);
    if (fresh) it->second.name = ShownSpelling(key, data.entries[i].location);
    it->second.entries.push_back(i);
  }
  data.groups.clear();
  for (auto& [key, group] : groups) {
    std::stable_sort(group.entries.begin(), group.entries.end(), [&data](std::uint32_t a, std::uint32_t b) {
      return ByteLess(data.entries[a].description, data.entries[b].description);
    });
    for (std::uint32_t i : group.entries) group.subtotal += data.entries[i].value;
    data.groups.push_back(std::move(group));
  }
  data.by_location.clear();
  data.by_owner.clear();
  if (data.detailed()) {
    data.by_location = TotalsBy(data.entries, &ClaimEntry::location);
    data.by_owner = TotalsBy(data.entries, &ClaimEntry::owner);
  }
}

ClaimData ReadClaimData(console::FileSystem& files, const catalog::CatalogNames& names, const ReportPart& part) {
  ClaimData data;
  data.catalog_name = names.short_name;
  const catalog::CatalogFacts facts = catalog::ReadCatalogFacts(files, names);
  data.level = catalog::LevelOfFiles(facts.level);
  if (facts.header_exists) {
    catalog::HeaderFile header(files, names.inv_name);
    data.labels = header.LoadLabels();
  } else {
    for (int k = 1; k <= catalog::kLabelCount; ++k)
      data.labels[k] = catalog::LabelSlotOf(k).default_text;
  }
  if (!facts.main_exists) {
    KeepPart(data, part);
    GroupAndTotal(data);
    return data;
  }
  // A report never creates files: the reader opens only those there.
  catalog::CatalogReader reader(files, names, data.level);
  // Records past the main file's end are never saved entries: a damaged
  // header claiming billions of entries reads no further than the file.
  const std::uint32_t count = std::min(facts.entry_count, reader.MainRecordCount());
  data.last_entry = count;
  catalog::EntryPass pass(reader, 1, count);
  while (pass.Next()) {
    if (console::GetInt16(pass.main(), catalog::main_record::kStatus) != catalog::kStatusSaved) continue;
    data.entries.push_back(EntryFrom(pass.entry(), pass.main(), data.detailed() ? pass.second() : std::string_view(),
                                     data.complete() ? pass.third() : std::string_view()));
  }
  KeepPart(data, part);
  AddAttachments(files, names, data);
  GroupAndTotal(data);
  return data;
}

}  // namespace claim
