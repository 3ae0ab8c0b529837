// The first page of the claim report.
#include "console/cp437.h"
#include "catalog/catalog.h"
#include "catalog/record_fields.h"
#include "utility/claim_report/money.h"
#include "utility/claim_report/report_parts.h"

namespace utility::claim {
namespace {

constexpr double kFactLabelWidth = 110;

// The height comes from the value alone, so the label has to fit on one line of its 110 points.
// Room runs before either text is placed because it may move y to a new page. On A4 the value
// wraps at 595.276 - 80 - 110 = 405.276 points.
void Fact(Pager& pager, const std::string& label, const std::string& value) {
  Canvas& c = pager.canvas();
  const double h = c.TextHeight(value, pager.width() - kFactLabelWidth, Font::kBody) + 3;
  pager.Room(h);
  c.Text(pager.left(), pager.y, label, kFactLabelWidth, Font::kBodyBold);
  c.Text(pager.left() + kFactLabelWidth, pager.y, value, pager.width() - kFactLabelWidth, Font::kBody);
  pager.y += h;
}

// The 4 points added to the height are the gap below the paragraph, and they count towards whether
// it still fits on the page.
void Paragraph(Pager& pager, const std::string& text, Font font) {
  Canvas& c = pager.canvas();
  const double h = c.TextHeight(text, pager.width(), font) + 4;
  pager.Room(h);
  c.Text(pager.left(), pager.y, text, pager.width(), font);
  pager.y += h;
}

}  // namespace

std::string Shown(const std::string& cp437) { return console::cp437::ToUtf8(cp437); }

// Blanks are trimmed while the label is still in code page 437. The index is not checked, so label
// must be a valid position in data.labels.
std::string Caption(const ClaimData& data, int label) {
  return Shown(catalog::TrimRight(data.labels[label]));
}

std::string GroupName(const std::string& name) { return name.empty() ? "(none)" : Shown(name); }

// Runs once to measure and once to draw. Both runs must ask for the same heights in the same
// order, so what is drawn here may depend on the data but not on canvas.drawing().
void DrawFirstPage(Pager& pager, const ClaimData& data, const std::string& report_date) {
  Paragraph(pager, "Inventory of Belongings for an Insurance Claim", Font::kTitle);
  pager.y += 6;
  Fact(pager, "Catalog", Shown(data.catalog_name));
  Fact(pager, "Detail level", catalog::LevelName(data.level));
  Fact(pager, "Report date", report_date);
  Fact(pager, "Entries", Count(data.entries.size()));
  Fact(pager, "Total value", Money(data.total));
  // What is missing before a claim: the entries without a photo.
  if (!data.entries.empty()) Fact(pager, "Photos", attachments::NoPhotoSummary(data.without_photo, data.entries.size()));
  pager.y += 10;
  if (data.entries.empty()) {
    Paragraph(pager, "There are no entries in this catalog: no entries to list.", Font::kHeading);
    return;
  }
  // Without location and owner fields there is nothing to group by, so the chart and both tables
  // are left out.
  if (!data.detailed()) {
    Paragraph(pager,
              "This catalog is kept at the INSURANCE level, which has no location or owner fields; "
              "its entries follow as one group.",
              Font::kBody);
    return;
  }
  const std::string location = Caption(data, 3);
  DrawBarChart(pager, "Value by " + location, ChartBars(data.by_location));
  DrawTotalsTable(pager, "Totals by " + location, location, data.by_location, data.total);
  DrawTotalsTable(pager, "Totals by " + Caption(data, 2), Caption(data, 2), data.by_owner, data.total);
}

}  // namespace utility::claim
