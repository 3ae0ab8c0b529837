// The bar chart of the value by location, drawn as vector rectangles.
#include <algorithm>
#include <cstdio>

#include "console/concat.h"
#include "claim/money.h"
#include "claim/report_parts.h"

namespace claim {
namespace {

constexpr double kBarHeight = 12;
constexpr double kBarGap = 5;
constexpr double kLabelWidth = 140;
constexpr double kValueWidth = 90;
constexpr Colour kAxisColour{0.3, 0.3, 0.3};

}  // namespace

std::vector<Bar> ChartBars(const std::vector<NamedTotal>& by_location) {
  std::vector<NamedTotal> sorted = by_location;
  // Stable, so locations of equal value keep the order they came in.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const NamedTotal& a, const NamedTotal& b) { return a.value > b.value; });
  std::vector<Bar> bars;
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    // The last bar allowed gathers the rest. With a limit of 10, 14 locations give 9 bars and
    // then, at i = 9, "(5 other locations)". At least two are gathered, so the plural holds.
    if (sorted.size() > kMostBars && i + 1 >= kMostBars) {
      Bar rest{console::Concat({"(", std::to_string(sorted.size() - i), " other locations)"}), 0};
      for (; i < sorted.size(); ++i) rest.value += sorted[i].value;
      bars.push_back(rest);
      break;
    }
    bars.push_back({GroupName(sorted[i].name), sorted[i].value});
  }
  return bars;
}

void DrawBarChart(Pager& pager, const std::string& title, const std::vector<Bar>& bars) {
  Canvas& c = pager.canvas();
  const double title_height = c.TextHeight(title, pager.width(), Font::kHeading) + 6;
  const double chart_height = static_cast<double>(bars.size()) * (kBarHeight + kBarGap);
  // Asked for in one piece, since the axis line runs from `top` to the last bar on one page.
  pager.Room(title_height + chart_height + 12);
  c.Text(pager.left(), pager.y, title, pager.width(), Font::kHeading);
  pager.y += title_height;

  double largest = 0;
  // The first bar need not be the longest: the gathered one stands last but may have the largest
  // sum.
  for (const Bar& bar : bars) largest = std::max(largest, bar.value);
  const double bar_left = pager.left() + kLabelWidth + 6;
  // At a width of 500 this leaves 258 for the longest bar; its amount then ends at 146 + 258 + 4 +
  // 90 = 498.
  const double room = pager.width() - kLabelWidth - kValueWidth - 12;
  const double top = pager.y;
  for (const Bar& bar : bars) {
    c.Text(pager.left(), pager.y, bar.label, kLabelWidth, Font::kSmall, Align::kRight);
    // Zero and negative values get no bar, just their amount, and the test of `largest` avoids
    // dividing by zero.
    const double length = largest > 0 && bar.value > 0 ? room * bar.value / largest : 0;
    if (length > 0) c.FillRect(bar_left, pager.y, length, kBarHeight, kBarColour);
    c.Text(bar_left + length + 4, pager.y + 1, Money(bar.value), kValueWidth, Font::kSmall);
    pager.y += kBarHeight + kBarGap;
  }
  c.Line(bar_left, top - 2, bar_left, pager.y - kBarGap + 2, 0.75, kAxisColour);
  pager.y += 12;
}

}  // namespace claim
