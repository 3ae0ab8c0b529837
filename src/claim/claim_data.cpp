#include "claim/claim_data.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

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
bool ByteLess(std::string_view a, std::string_view b) {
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
class TotalsBy {
 public:
  explicit TotalsBy(std::string ClaimEntry::*field) : field_(field) {}
  void Add(const ClaimEntry& e) {
    const std::string key = GroupKey(e.*field_);
    auto [it, fresh] = totals_.try_emplace(key);
    if (fresh) it->second.name = ShownSpelling(key, e.*field_);
    ++it->second.entries;
    it->second.value += e.value;
  }
  std::vector<NamedTotal> List() const {
    std::vector<NamedTotal> list;
    for (const auto& [key, total] : totals_) list.push_back(total);
    return list;
  }

 private:
  std::string ClaimEntry::*field_;
  std::map<std::string, NamedTotal, NameOrder> totals_;
};

// The groups, totals and misread amounts of the entries kept, met one by
// one in entry-number order. Of each entry only its description (to sort
// its group by) and its value (for the group's subtotal) are kept until
// Finish.
class Tally {
 public:
  explicit Tally(ClaimData& data) : data_(data) {}

  void Add(const ClaimEntry& e) {
    const auto index = static_cast<std::uint32_t>(values_.size());
    if (!e.value_reads_whole()) data_.misread.push_back({index, false, e.value});
    if (data_.complete() && !e.cost_reads_whole()) data_.misread.push_back({index, true, e.cost()});
    data_.total += e.value;
    const std::string key = data_.detailed() ? GroupKey(e.location) : std::string();
    auto [it, fresh] = groups_.try_emplace(key);
    if (fresh) it->second.name = ShownSpelling(key, e.location);
    it->second.entries.push_back(index);
    if (data_.detailed()) {
      by_location_.Add(e);
      by_owner_.Add(e);
    }
    descriptions_.append(e.description);
    description_ends_.push_back(descriptions_.size());
    values_.push_back(e.value);
  }

  void Finish() {
    for (auto& [key, group] : groups_) {
      std::stable_sort(group.entries.begin(), group.entries.end(),
                       [this](std::uint32_t a, std::uint32_t b) { return ByteLess(Description(a), Description(b)); });
      for (std::uint32_t i : group.entries) group.subtotal += values_[i];
      data_.groups.push_back(std::move(group));
    }
    if (data_.detailed()) {
      data_.by_location = by_location_.List();
      data_.by_owner = by_owner_.List();
    }
  }

 private:
  std::string_view Description(std::uint32_t i) const {
    const std::size_t from = i == 0 ? 0 : description_ends_[i - 1];
    return std::string_view(descriptions_).substr(from, description_ends_[i] - from);
  }

  ClaimData& data_;
  std::map<std::string, ClaimGroup, NameOrder> groups_;
  TotalsBy by_location_{&ClaimEntry::location};
  TotalsBy by_owner_{&ClaimEntry::owner};
  std::string descriptions_;
  std::vector<std::size_t> description_ends_;
  std::vector<double> values_;
};

// A listed entry that is not saved is refused, naming it; `saved` holds
// the saved entries' numbers in order.
void RefuseUnsavedListed(const ClaimData& data, const std::vector<std::uint32_t>& saved, const ReportPart& part) {
  for (const EntryRange& r : part.entries) {
    if (r.last > data.last_entry) {
      const std::uint32_t n = std::max(r.first, data.last_entry + 1);
      throw ClaimRefused("entries " + part.entries_text + ": entry " + std::to_string(n) +
                        " does not exist (the catalog " + data.catalog_name + " has " +
                        std::to_string(data.last_entry) + (data.last_entry == 1 ? " entry)" : " entries)"));
    }
    // Entries are in number order: the saved ones of the range are one run.
    const auto from = std::lower_bound(saved.begin(), saved.end(), r.first);
    std::uint32_t expected = r.first;
    for (auto it = from; it != saved.end() && *it <= r.last && *it == expected; ++it) ++expected;
    if (expected <= r.last) {
      throw ClaimRefused("entries " + part.entries_text + ": entry " + std::to_string(expected) +
                        " is not a saved entry (it is deleted or was never saved)");
    }
  }
}

// Whether the part asked for holds the entry (`location` is the part's
// GroupKey, if it names one).
bool InPart(const ClaimData& data, const ReportPart& part, const std::optional<std::string>& location,
            const ClaimEntry& e) {
  if (!part.entries.empty() && !part.Lists(e.number)) return false;
  return !location || (data.detailed() && GroupKey(e.location) == *location);
}

}  // namespace

// The catalog's record files, read through one reader (which creates
// none), and each entry's attachments as the store lists them.
class ClaimEntries::Source {
 public:
  Source(console::FileSystem& files, const catalog::CatalogNames& names, catalog::Level level)
      : level_(level),
        reader_(files, names, level),
        store_(attachments::AttachmentRoot(files.PathOf(names.data_file_name)), disk_),
        attached_(store_.ListAll()) {}

  std::uint32_t RecordCount() const { return reader_.MainRecordCount(); }
  bool Saved(std::uint32_t n) const {
    reader_.ReadMain(catalog::EntryNumber{n}, main_);
    return console::GetInt16(main_, catalog::main_record::kStatus) == catalog::kStatusSaved;
  }

  // The entry's texts alone.
  ClaimEntry Texts(std::uint32_t n) const {
    reader_.ReadMain(catalog::EntryNumber{n}, main_);
    second_.clear();
    third_.clear();
    if (catalog::HasSecondFile(level_)) reader_.ReadSecond(catalog::EntryNumber{n}, second_);
    if (catalog::HasThirdFile(level_)) reader_.ReadThird(catalog::EntryNumber{n}, third_);
    return EntryFrom(n, main_, second_, third_);
  }

  ClaimEntry Read(std::uint32_t n) const {
    ClaimEntry e = Texts(n);
    if (auto found = attached_.find(n); found != attached_.end()) {
      e.attachments = attachments::ForReport(store_, n, found->second);
      e.attached = found->second;
      e.attachment_folder = store_.FolderOf(n);
    }
    return e;
  }

  std::size_t WithoutPhoto(const std::vector<std::uint32_t>& numbers) const {
    return attachments::EntriesWithoutPhoto(numbers, attached_);
  }

 private:
  catalog::Level level_;
  // Reading moves the reader's blocks along, not what the source stands for.
  mutable catalog::CatalogReader reader_;
  mutable std::string main_, second_, third_;
  attachments::PosixStoreDisk disk_;
  attachments::AttachmentStore store_;
  std::map<std::uint32_t, std::vector<attachments::Attachment>> attached_;
};

ClaimEntry ClaimEntries::operator[](std::size_t index) const { return source_->Read(numbers_[index]); }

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
  data.part = part;
  auto source = std::make_shared<ClaimEntries::Source>(files, names, data.level);
  // Records past the main file's end are never saved entries: a damaged
  // header claiming billions of entries reads no further than the file.
  const std::uint32_t count = std::min(facts.entry_count.value(), source->RecordCount());
  data.last_entry = facts.main_exists ? count : 0;
  std::optional<std::string> location;
  if (part.location) location = GroupKey(console::Utf8ToCp437(*part.location).bytes);
  std::vector<std::uint32_t> saved;  // only where a list of entries is to be checked
  std::vector<std::uint32_t> kept;
  Tally tally(data);
  for (std::uint32_t n = 1; n <= data.last_entry; ++n) {
    if (!source->Saved(n)) continue;
    ++data.household_entries;
    if (!part.entries.empty()) saved.push_back(n);
    const ClaimEntry e = source->Texts(n);
    if (!InPart(data, part, location, e)) continue;
    kept.push_back(n);
    tally.Add(e);
  }
  RefuseUnsavedListed(data, saved, part);
  tally.Finish();
  data.without_photo = source->WithoutPhoto(kept);
  data.entries = ClaimEntries(std::move(source), std::move(kept));
  return data;
}

}  // namespace claim
