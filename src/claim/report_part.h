// The part of the household a claim is for: one location (the kitchen
// fire) or a list of entries (the burglary), instead of every saved entry.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/user_error.h"

namespace claim {

// A claim package that cannot be made as asked: a list of entries that is
// not one, entries that are not saved, a claim folder that is not empty.
// Told in one line; nothing has been written when it is thrown.
struct ClaimRefused : console::UserError {
  using console::UserError::UserError;
  // The entries' texts and folder names in it are typed or stored, so it
  // is shown escaped.
  std::string Line() const override;
};

struct EntryRange {
  std::uint32_t first = 0;
  std::uint32_t last = 0;
  bool operator==(const EntryRange&) const = default;
};

struct ReportPart {
  std::optional<std::string> location;  // UTF-8, as typed but for the blanks around it
  std::vector<EntryRange> entries;      // empty: no list
  std::string entries_text;             // the list as it was typed, normalised ("3, 7-12")

  bool whole() const { return !location && entries.empty(); }
  bool Lists(std::uint32_t entry) const;
};

// "3,7-12": numbers and ranges separated by commas, blanks allowed around
// them. Throws ClaimRefused for anything else (an empty list, a range that
// runs backwards, a number of no entry such as 0).
std::vector<EntryRange> ParseEntryList(const std::string& text);

// The part of --location TEXT and --entries LIST (either may be absent).
ReportPart PartOf(const std::optional<std::string>& location, const std::optional<std::string>& entries);

// The list in its normal form: "3, 7-12".
std::string ListText(const std::vector<EntryRange>& ranges);

}  // namespace claim
