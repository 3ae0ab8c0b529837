// The parts the claim report is drawn from, each in a file of its own: the
// first page, the bar chart of the value by location, the tables of
// totals, and the table of entries.
#pragma once

#include <string>
#include <vector>

#include "utility/claim_report/claim_data.h"
#include "utility/claim_report/report_pages.h"

namespace utility::claim {

// A catalog text (code page 437) as UTF-8 for pango.
std::string Shown(const std::string& cp437);
// A caption as the report prints it: the stored label without trailing
// blanks.
std::string Caption(const ClaimData& data, int label);
// The name of a location or owner group; "(none)" for entries without one.
std::string GroupName(const std::string& name);

// The title, the catalog's facts and totals, the chart and the tables of
// totals by location and by owner; "no entries" for an empty catalog.
void DrawFirstPage(Pager& pager, const ClaimData& data, const std::string& report_date);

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

// Every entry, group by group, with a subtotal per group and the total.
void DrawEntryTable(Pager& pager, const ClaimData& data);

}  // namespace utility::claim
