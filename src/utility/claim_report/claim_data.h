// What the claim report shows, read from a catalog's files: every saved
// entry (deleted ones and never-written records left out), grouped by
// location and sorted by description, with the totals by location and by
// owner and the total value as the search adds it up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "attachments/report_photos.h"
#include "console/files.h"
#include "catalog/catalog_names.h"
#include "catalog/header_file.h"

namespace utility::claim {

// One entry, its texts as stored (code page 437) without trailing blanks.
struct ClaimEntry {
  std::uint32_t number = 0;
  std::string description, model, serial, id_mark, value_text;
  double value = 0;  // the numeric value of the VALUE text
  // DETAIL and COMPLETE.
  std::string owner, location, type, purchase_date;
  // COMPLETE.
  std::string purchased_from, original_cost;
  // The photos shown as thumbnails, the rest counted, the other files named.
  attachments::ReportAttachments attachments;
};

// The entries of one location, sorted by description (then entry number).
struct ClaimGroup {
  std::string name;                    // the location as stored; empty for entries without one
  std::vector<std::uint32_t> entries;  // indexes into ClaimData::entries
  double subtotal = 0;
};

// A line of the totals by location or by owner.
struct NamedTotal {
  std::string name;  // empty: entries without a location / an owner
  std::size_t entries = 0;
  double value = 0;
};

struct ClaimData {
  std::string catalog_name;  // the short name, "KARDO"
  int level = 1;             // 1, 3 or 5, as KARDO reads the header's level
  catalog::Labels labels;
  std::vector<ClaimEntry> entries;                // in entry-number order
  std::vector<ClaimGroup> groups;                 // one group at INSURANCE
  std::vector<NamedTotal> by_location, by_owner;  // DETAIL and COMPLETE only
  double total = 0;                               // summed in entry-number order, as the search sums it
  std::size_t without_photo = 0;                  // entries none of whose attachments is a photo

  bool detailed() const { return level > 2; }
  bool complete() const { return level > 4; }
};

// Reads the catalog without creating or changing any of its files. A
// missing main file is a catalog without entries.
ClaimData ReadClaimData(console::FileSystem& files, const catalog::CatalogNames& names);

// Groups, sorts and totals `data.entries` (filled in entry-number order);
// ReadClaimData calls it, tests call it on entries of their own.
void GroupAndTotal(ClaimData& data);

}  // namespace utility::claim
