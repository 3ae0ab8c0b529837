// A table of totals on the first page: by location or by owner.
#include "claim/money.h"
#include "claim/report_parts.h"

namespace claim {
namespace {

constexpr double kPad = 3;
constexpr Colour kRule{0.55, 0.55, 0.55};

struct Columns {
  double name_x, name_w, count_x, count_w, value_x, value_w;
};

// The three widths add up to the whole page width, each column starting where the one before ends:
// at a width of 500 the name gets 300, the count 75 and the value 125.
Columns ColumnsOf(const Pager& pager) {
  const double w = pager.width();
  return {pager.left(), w * 0.6, pager.left() + w * 0.6, w * 0.15, pager.left() + w * 0.75, w * 0.25};
}

void Row(Pager& pager, const Columns& col, const std::string& name, const std::string& count, const std::string& value,
         Font font, const std::string& title) {
  Canvas& c = pager.canvas();
  // The name alone sets the row height, so it is measured with the same width and font it is drawn
  // with below.
  const double h = c.TextHeight(name, col.name_w - 2 * kPad, font) + 2 * kPad;
  // Room is asked before any cell is drawn, as the cells are placed from pager.y; when it returns
  // true, the title is repeated first and the row goes beneath it.
  if (pager.Room(h)) {
    c.Text(pager.left(), pager.y, title + " (continued)", pager.width(), Font::kBodyBold);
    pager.y += c.TextHeight(title, pager.width(), Font::kBodyBold) + 4;
  }
  c.Text(col.name_x + kPad, pager.y + kPad, name, col.name_w - 2 * kPad, font);
  c.Text(col.count_x + kPad, pager.y + kPad, count, col.count_w - 2 * kPad, font, Align::kRight);
  c.Text(col.value_x + kPad, pager.y + kPad, value, col.value_w - 2 * kPad, font, Align::kRight);
  pager.y += h;
  c.Line(pager.left(), pager.y, pager.left() + pager.width(), pager.y, 0.3, kRule);
}

}  // namespace

void DrawTotalsTable(Pager& pager, const std::string& title, const std::string& caption,
                     const std::vector<NamedTotal>& totals, double total) {
  Canvas& c = pager.canvas();
  const double title_height = c.TextHeight(title, pager.width(), Font::kHeading) + 6;
  // Heading and 48 units more are asked for together, to keep the heading with the first rows.
  pager.Room(title_height + 3 * 16);
  c.Text(pager.left(), pager.y, title, pager.width(), Font::kHeading);
  pager.y += title_height;
  const Columns col = ColumnsOf(pager);
  Row(pager, col, caption, "Entries", "Value", Font::kBodyBold, title);
  // Entries are summed here, but the amount is the caller's `total`, which must agree with the
  // values in `totals`.
  std::size_t entries = 0;
  for (const NamedTotal& t : totals) {
    Row(pager, col, GroupName(t.name), Count(t.entries), Money(t.value), Font::kBody, title);
    entries += t.entries;
  }
  Row(pager, col, "All", Count(entries), Money(total), Font::kBodyBold, title);
  pager.y += 14;
}

}  // namespace claim
