// What the claim report shows, read from a catalog's files: every saved
// entry (deleted ones and never-written records left out), or the part of
// the household asked for, grouped by location and sorted by description,
// with the totals by location and by owner and the total value as the
// search adds it up.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "attachments/report_photos.h"
#include "console/files.h"
#include "catalog/catalog_names.h"
#include "catalog/header_file.h"
#include "catalog/level.h"
#include "claim/report_part.h"

namespace claim {

// One entry, its texts as stored (code page 437) without trailing blanks.
struct ClaimEntry {
  std::uint32_t number = 0;
  std::string description, model, serial, id_mark, value_text;
  std::string note;  // the label-1 field of page 1
  double value = 0;  // the numeric value of the VALUE text
  // DETAIL and COMPLETE.
  std::string owner, location, other, type, purchase_date, updated;
  std::array<std::string, 3> notes;  // the three 60-character notes
  // COMPLETE.
  std::string purchased_from, address, city_state, original_cost, cost_note, label11;
  // The photos shown as thumbnails, the rest counted, the other files named.
  attachments::ReportAttachments attachments;
  // Every attachment of the entry, as the store lists them, for the
  // appendix, the spreadsheet's count of photos and the claim folder.
  std::vector<attachments::Attachment> attached;
  std::string attachment_folder;  // the store's folder of the entry

  double cost() const;  // the numeric value of the ORIGINAL COST text
  // Whether VALUE and ORIGINAL COST read whole as numbers (console::ReadsWhole).
  bool value_reads_whole() const;
  bool cost_reads_whole() const;
};

// The entries of one location, sorted by description (then entry number).
struct ClaimGroup {
  std::string name;                    // the location as met first; empty for entries without one
  std::vector<std::uint32_t> entries;  // indexes into ClaimData::entries
  double subtotal = 0;
};

// A line of the totals by location or by owner.
struct NamedTotal {
  std::string name;  // as met first; empty: entries without a location / an owner
  std::size_t entries = 0;
  double value = 0;
};

// An amount whose text does not read whole: the report prints it as typed,
// with a mark, and its first page lists what it was read as.
struct MisreadAmount {
  std::uint32_t entry_index;  // into ClaimData::entries
  bool original_cost;         // false: VALUE
  double read_as;
};

// The entries reported, in entry-number order. Only their numbers are
// kept: each entry is read again from the catalog's files (kept open) when
// it is asked for, so that a report holds in memory what it draws, not
// the whole catalog.
class ClaimEntries {
 public:
  class Source;  // the catalog's record files and the attachments' store

  ClaimEntries() = default;
  ClaimEntries(std::shared_ptr<Source> source, std::vector<std::uint32_t> numbers)
      : source_(std::move(source)), numbers_(std::move(numbers)) {}

  std::size_t size() const { return numbers_.size(); }
  bool empty() const { return numbers_.empty(); }
  // The entry at `index`, read from the files with its attachments.
  ClaimEntry operator[](std::size_t index) const;

  class Iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = ClaimEntry;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = ClaimEntry;
    Iterator(const ClaimEntries& entries, std::size_t index) : entries_(&entries), index_(index) {}
    ClaimEntry operator*() const { return (*entries_)[index_]; }
    Iterator& operator++() {
      ++index_;
      return *this;
    }
    bool operator==(const Iterator& other) const { return index_ == other.index_; }

   private:
    const ClaimEntries* entries_;
    std::size_t index_;
  };
  Iterator begin() const { return Iterator(*this, 0); }
  Iterator end() const { return Iterator(*this, numbers_.size()); }

 private:
  std::shared_ptr<Source> source_;
  std::vector<std::uint32_t> numbers_;
};

struct ClaimData {
  std::string catalog_name;  // the short name, "KARDO"
  catalog::Level level = catalog::Level::kInsurance;  // as KARDO opens the files (LevelOfFiles)
  catalog::Labels labels;
  ClaimEntries entries;                           // in entry-number order
  std::vector<ClaimGroup> groups;                 // one group at INSURANCE
  std::vector<NamedTotal> by_location, by_owner;  // DETAIL and COMPLETE only
  double total = 0;                               // summed in entry-number order, as the search sums it
  std::size_t without_photo = 0;                  // entries none of whose attachments is a photo
  std::vector<MisreadAmount> misread;             // in entry-number order, VALUE before ORIGINAL COST
  // The part reported, and how many saved entries the household has in all.
  ReportPart part;
  std::size_t household_entries = 0;
  // The last entry number the catalog holds (saved or not).
  std::uint32_t last_entry = 0;

  bool detailed() const { return catalog::HasSecondFile(level); }
  bool complete() const { return catalog::HasThirdFile(level); }
};

// Reads the catalog without creating or changing any of its files, keeping
// the part asked for, grouped, sorted and totalled, with the amounts that
// do not read whole. A missing main file is a catalog without entries.
// Throws ClaimRefused when the part names entries that are not saved. The
// entries are read again from `files`, which must outlive the data.
ClaimData ReadClaimData(console::FileSystem& files, const catalog::CatalogNames& names,
                        const ReportPart& part = ReportPart{});

// The key a location or owner is grouped and matched by: without blanks
// (or zero bytes) at either end, letters in upper case (code page 437's
// accented letters with an upper-case form too).
std::string GroupKey(std::string_view cp437);

}  // namespace claim
