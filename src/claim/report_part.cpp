/*
 * Turns the text of an entry list into inclusive number ranges and back into a normal form. PartOf
 * trims the location, parses the list and stores both the ranges and their text. ParseEntryList
 * cuts the list at commas and has NumberOf check the numbers; whatever does not fit leaves through
 * RefuseList as a ClaimRefused that quotes the whole list.
 */
#include "claim/report_part.h"

#include <algorithm>
#include <charconv>

#include "console/terminal_text.h"

namespace claim {

std::string ClaimRefused::Line() const { return console::TerminalSafe(what()) + "; nothing was written."; }

namespace {

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

[[noreturn]] void RefuseList(const std::string& list, const std::string& why) {
  throw ClaimRefused("entries " + list + ": " + why + " (a list is numbers and ranges such as 3,7-12)");
}

// An entry number of the list: digits only, 1 to the largest entry number.
std::uint32_t NumberOf(const std::string& list, const std::string& text) {
  std::uint32_t n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  // from_chars takes no blanks or sign and stops at the first other character, so "12a" fails on
  // end; a number too large for 32 bits fails on error.
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
    RefuseList(list, "\"" + text + "\" is not an entry number");
  }
  if (n == 0) RefuseList(list, "entries are numbered from 1");
  return n;
}

}  // namespace

bool ReportPart::Lists(std::uint32_t entry) const {
  return std::any_of(entries.begin(), entries.end(),
                     [entry](const EntryRange& r) { return entry >= r.first && entry <= r.last; });
}

std::vector<EntryRange> ParseEntryList(const std::string& text) {
  std::vector<EntryRange> ranges;
  std::size_t at = 0;
  // At equality one more, empty item is read, so "" and "3," are refused instead of passing as a
  // shorter list.
  while (at <= text.size()) {
    const std::size_t comma = std::min(text.find(',', at), text.size());
    const std::string item = Trimmed(text.substr(at, comma - at));
    // The first dash splits, so "3-5-7" leaves "5-7" as the second number, which NumberOf refuses.
    const std::size_t dash = item.find('-');
    EntryRange range;
    if (dash == std::string::npos) {
      range.first = range.last = NumberOf(text, item);
    } else {
      range.first = NumberOf(text, Trimmed(item.substr(0, dash)));
      range.last = NumberOf(text, Trimmed(item.substr(dash + 1)));
      if (range.last < range.first) RefuseList(text, "the range " + item + " runs backwards");
    }
    ranges.push_back(range);
    at = comma + 1;
  }
  return ranges;
}

std::string ListText(const std::vector<EntryRange>& ranges) {
  std::string text;
  for (const EntryRange& r : ranges) {
    if (!text.empty()) text += ", ";
    text += std::to_string(r.first);
    if (r.last != r.first) text.append("-").append(std::to_string(r.last));
  }
  return text;
}

ReportPart PartOf(const std::optional<std::string>& location, const std::optional<std::string>& entries) {
  ReportPart part;
  // Blanks alone give an empty location that is still set, so whole() is false.
  if (location) part.location = Trimmed(*location);  // blanks around it do not count
  if (entries) {
    part.entries = ParseEntryList(*entries);
    part.entries_text = ListText(part.entries);
  }
  return part;
}

}  // namespace claim
