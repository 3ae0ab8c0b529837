// The parts the claim report is drawn from, each in a file of its own: the
// first page, the bar chart of the value by location, the tables of
// totals, the table of entries, the declaration and the appendix.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "claim/claim_data.h"
#include "claim/claim_details.h"
#include "claim/report_pages.h"

namespace claim {

// A catalog text (code page 437) as UTF-8 for pango.
std::string Shown(const std::string& cp437);
// A caption as the report prints it: the stored label without trailing
// blanks.
std::string Caption(const ClaimData& data, int label);
// The name of a location or owner group; "(none)" for entries without one.
std::string GroupName(const std::string& name);
// A text in typographic quotes: “text”.
std::string Quoted(const std::string& text);
// What an amount that does not read whole was typed and read as: "VALUE
// typed as “1,500”, read as $1.00" (`typed` in code page 437).
std::string MisreadText(const char* field, const std::string& typed);
// The part reported: "every saved entry", "entries 3, 7-12 whose ROOM is
// “Kitchen”".
std::string PartText(const ClaimData& data);

// The mark of an amount whose text does not read whole as a number.
inline constexpr const char* kMisreadMark = "\u2020";

// The title, the claim details that are set, the catalog's facts and
// totals, the part reported, the amounts that do not read whole, the chart
// and the tables of totals by location and by owner; "no entries" for an
// empty catalog or part.
void DrawFirstPage(Pager& pager, const ClaimData& data, const ClaimDetails& details, const std::string& report_date);

// One bar of the chart: a location (or the rest taken together) and its value.
struct Bar {
  std::string label;  // UTF-8
  double value = 0;
};
inline constexpr std::size_t kMostBars = 12;
// The bars, largest value first; beyond kMostBars the smallest locations
// are taken together in a last bar.
std::vector<Bar> ChartBars(const std::vector<NamedTotal>& by_location);
// The colour of the bars: a test finds them by it in the drawn page.
inline constexpr Colour kBarColour{0.18, 0.43, 0.64};
void DrawBarChart(Pager& pager, const std::string& title, const std::vector<Bar>& bars);

// A table of totals: group, entries, value, and a last line with the
// entries counted and `total` (the catalog's total, summed as the search sums).
void DrawTotalsTable(Pager& pager, const std::string& title, const std::string& caption,
                     const std::vector<NamedTotal>& totals, double total);

// The fields of the level the entry table's two rows do not show (LOCATION
// aside, which heads the entry's group) that hold anything, as caption and
// text (UTF-8): the notes and the rest, in the order of the entry screen.
std::vector<std::pair<std::string, std::string>> OtherFields(const ClaimData& data, const ClaimEntry& e);

// Every entry, group by group, with a subtotal per group and the total.
void DrawEntryTable(Pager& pager, const ClaimData& data);

// The policyholder's declaration that the list is true and complete, with
// lines for the signature and the date.
void DrawDeclaration(Pager& pager, const ClaimDetails& details);

}  // namespace claim
