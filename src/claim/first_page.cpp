// The first page of the claim report.
#include "console/cp437.h"
#include "console/numbers.h"
#include "catalog/catalog.h"
#include "catalog/record_fields.h"
#include "claim/money.h"
#include "claim/report_parts.h"

namespace claim {
namespace {

// The labels' column, in points; values take the rest of the pager's width.
constexpr double kFactLabelWidth = 125;

// The row's height comes from the value alone, so a label has to fit on one line of its column:
// one that wrapped beside a one-line value would run into the next row. Room comes before the
// drawing because it can move pager.y to a new page.
void Fact(Pager& pager, const std::string& label, const std::string& value) {
  Canvas& c = pager.canvas();
  const double h = c.TextHeight(value, pager.width() - kFactLabelWidth, Font::kBody) + 3;
  pager.Room(h);
  c.Text(pager.left(), pager.y, label, kFactLabelWidth, Font::kBodyBold);
  c.Text(pager.left() + kFactLabelWidth, pager.y, value, pager.width() - kFactLabelWidth, Font::kBody);
  pager.y += h;
}

// Room is asked for the whole height at once, so the text is not split between two pages. A long
// list is therefore better passed as several paragraphs.
void Paragraph(Pager& pager, const std::string& text, Font font) {
  Canvas& c = pager.canvas();
  const double h = c.TextHeight(text, pager.width(), font) + 4;
  pager.Room(h);
  c.Text(pager.left(), pager.y, text, pager.width(), font);
  pager.y += h;
}

// Only the fields that are set; a report without any goes without.
void DrawDetailsBlock(Pager& pager, const ClaimDetails& details) {
  // Returning here also leaves out the gap below the block.
  if (details.empty()) return;
  for (const DetailFieldName& f : DetailFields()) {
    if (!details[f.field].empty()) Fact(pager, f.caption, details[f.field]);
  }
  pager.y += 10;
}

std::string EntriesText(std::size_t n) { return Count(n) + (n == 1 ? " entry" : " entries"); }

// What a misread amount was typed as and read as, for the first page's note.
std::string MisreadLine(const ClaimData& data, const MisreadAmount& m) {
  // entry_index is a position in data.entries, not the entry's number, so the entries must keep
  // their order once the misread amounts are gathered.
  const ClaimEntry& e = data.entries[m.entry_index];
  return "Entry " + std::to_string(e.number) + ", " + Shown(e.description) + ": " +
         MisreadText(m.original_cost ? "ORIGINAL COST" : "VALUE", m.original_cost ? e.original_cost : e.value_text);
}

// Draws nothing when every amount read whole. Each amount is a paragraph of its own, so a long
// list can run on over several pages.
void DrawMisreadNote(Pager& pager, const ClaimData& data) {
  if (data.misread.empty()) return;
  Paragraph(pager, std::string(kMisreadMark) + " Amounts that do not read whole as numbers", Font::kHeading);
  Paragraph(pager,
            "These amounts were typed in a form that is read only as far as the number they begin with "
            "(a comma, a currency sign or a word ends the reading). Each counts in every total of this "
            "report as the amount it was read as, and is printed as typed with the mark " +
                std::string(kMisreadMark) + ":",
            Font::kBody);
  for (const MisreadAmount& m : data.misread) Paragraph(pager, MisreadLine(data, m), Font::kBody);
  pager.y += 10;
}

}  // namespace

// The catalog's texts are in code page 437 and the canvas takes UTF-8. Convert a text once only: a
// second pass would take the bytes of a UTF-8 sequence for separate characters.
std::string Shown(const std::string& cp437) { return console::cp437::ToUtf8(cp437); }

// The label is an index into data.labels; on this page 3 captions the locations and 2 the owners.
// The blanks at its end go before the conversion.
std::string Caption(const ClaimData& data, int label) {
  return Shown(catalog::TrimRight(data.labels[label]));
}

std::string GroupName(const std::string& name) { return name.empty() ? "(none)" : Shown(name); }

std::string Quoted(const std::string& text) { return "\u201C" + text + "\u201D"; }

// Takes the text as typed, in code page 437, and converts it itself. A VALUE typed as 1,250.00 is
// read up to the comma, so it gives 1 and the line ends in "read as $1.00".
std::string MisreadText(const char* field, const std::string& typed) {
  return std::string(field) + " typed as " + Quoted(Shown(typed)) + ", read as " + Money(console::NumericValue(typed));
}

// Builds a phrase that fits inside a sentence. Entries 5 at the location Attic, under the caption
// LOCATION, give: entries 5 whose LOCATION is “Attic”. With no entries chosen it starts "the
// entries whose".
std::string PartText(const ClaimData& data) {
  if (data.part.whole()) return "every saved entry";
  const ReportPart& part = data.part;
  std::string text = part.entries.empty() ? "the entries" : "entries " + part.entries_text;
  if (part.location) text += " whose " + Caption(data, 3) + " is " + Quoted(*part.location);
  return text;
}

void DrawFirstPage(Pager& pager, const ClaimData& data, const ClaimDetails& details, const std::string& report_date) {
  Paragraph(pager, "Inventory of Belongings for an Insurance Claim", Font::kTitle);
  pager.y += 6;
  DrawDetailsBlock(pager, details);
  Fact(pager, "Catalog", Shown(data.catalog_name));
  Fact(pager, "Detail level", catalog::LevelName(data.level));
  Fact(pager, "Report date", report_date);
  if (!data.part.whole()) {
    // The second count is of the whole household: 12 entries picked from 340 end the line with
    // "(12 of 340 entries)".
    Fact(pager, "Part reported",
         PartText(data) + " (" + Count(data.entries.size()) + " of " + EntriesText(data.household_entries) + ")");
  }
  Fact(pager, "Entries", Count(data.entries.size()));
  Fact(pager, "Total value", Money(data.total));
  // What is missing before a claim: the entries without a photo.
  if (!data.entries.empty()) Fact(pager, "Photos", attachments::NoPhotoSummary(data.without_photo, data.entries.size()));
  pager.y += 10;
  if (data.entries.empty()) {
    Paragraph(pager,
              data.part.whole() ? "There are no entries in this catalog: no entries to list."
                                : "No saved entry is among " + PartText(data) + ": no entries to list.",
              Font::kHeading);
    // With no entries there is nothing to chart or total, so the page ends at this message.
    return;
  }
  // Comes before the test of the level, so that misread amounts are noted at the INSURANCE level
  // too.
  DrawMisreadNote(pager, data);
  if (!data.detailed()) {
    Paragraph(pager,
              "This catalog is kept at the INSURANCE level, which has no location or owner fields; "
              "its entries follow as one group.",
              Font::kBody);
    // The chart and both tables group by location or owner, fields that this level lacks.
    return;
  }
  const std::string location = Caption(data, 3);
  DrawBarChart(pager, "Value by " + location, ChartBars(data.by_location));
  DrawTotalsTable(pager, "Totals by " + location, location, data.by_location, data.total);
  DrawTotalsTable(pager, "Totals by " + Caption(data, 2), Caption(data, 2), data.by_owner, data.total);
}

}  // namespace claim
