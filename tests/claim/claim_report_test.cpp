// The claim report as its reader sees it: the PDF read back with pdftotext
// and pdfinfo (every entry and total where it belongs, the pages and their
// footers), the chart through pdftocairo's SVG, no two words drawn over
// each other, the totals equal to the search's TOTAL VALUE, every code page
// 437 character, an empty catalog, and files that cannot be written.
#include "claim/claim_report.h"

#include <gtest/gtest.h>

#include <regex>

#include "console/cp437.h"
#include "support/temp_dir.h"
#include "claim/claim_data.h"
#include "claim/report_parts.h"
#include "claim/report_test_support.h"

namespace {

using namespace report_test;
using claim::ClaimData;

// A fixed date keeps the footer and the report date on the first page the same in every run.
constexpr console::DateTime kDate{2026, 12, 21, 9, 30, 0};
constexpr const char* kFooter = "KARDO - inventory claim report of 12-21-2026";

// This has to be a macro: GTEST_SKIP returns from the function it stands in, so inside a helper
// function it would end only the helper and the test would run on.
#define REQUIRE_POPPLER()                                                        \
  if (!HaveTool("pdftotext") || !HaveTool("pdfinfo") || !HaveTool("pdftocairo")) \
  GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo, pdftocairo) are not installed"

// An item with the fields given, the others empty.
Item With(std::initializer_list<std::pair<std::string Item::*, const char*>> fields,
          std::int16_t status = catalog::kStatusSaved) {
  // Each pair holds a pointer to a member of Item and the text for it, so a caller names only the
  // fields it needs, in whatever order reads best.
  Item item;
  for (const auto& [field, text] : fields) item.*field = text;
  item.status = status;
  return item;
}

std::vector<Item> Household() {
  std::vector<Item> items(6);
  items[0] = With({{&Item::description, "SOFA"},
                   {&Item::model, "CHESTERFIELD 3"},
                   {&Item::id_mark, "TAG UNDER SEAT"},
                   {&Item::serial, "SF-1"},
                   {&Item::value, "1200"},
                   {&Item::owner, "ANN"},
                   {&Item::location, "LIVING ROOM"},
                   {&Item::type, "FURNITURE"},
                   {&Item::purchase_date, "01-02-90"},
                   {&Item::purchased_from, "SEARS"},
                   {&Item::cost, "999.5"}});
  // The VALUE typed "1,500" counts as 1.00, not 1500, in the report and in the search alike. That
  // is why LIVING ROOM comes to 1200 + 1 = 1201.00.
  items[1] = With({{&Item::description, "TELEVISION"},
                   {&Item::model, "RCA 25"},
                   {&Item::serial, "TV-2"},
                   {&Item::value, "1,500"},
                   {&Item::owner, "BOB"},
                   {&Item::location, "LIVING ROOM"},
                   {&Item::type, "TV"}});
  items[2] = With({{&Item::description, "BED FRAME"},
                   {&Item::model, "OAK QUEEN"},
                   {&Item::serial, "BF-3"},
                   {&Item::value, "800.25"},
                   {&Item::owner, "ANN"},
                   {&Item::location, "BEDROOM"}});
  // Its 50 would raise the BEDROOM subtotal from 845.35 to 895.35, so a deleted entry that slipped
  // in would show in the sums as well as in the list.
  items[3] = With({{&Item::description, "OLD CHAIR"}, {&Item::value, "50"}, {&Item::location, "BEDROOM"}},
                  catalog::kStatusDeleted);
  // Long texts (description and model have 40 characters each, the serial number 20) with neither
  // owner nor location: this entry alone makes up the "(none)" lines with 2,500.00, and the
  // wrapping test copies it.
  items[4] = With({{&Item::description, "WALNUT CABINET WITH GLASS DOORS AND KEYS"},
                   {&Item::model, "MODEL NUMBER WRITTEN INSIDE THE LEFT DOO"},
                   {&Item::id_mark, "ENGRAVED INITIALS ON THE BRASS HINGE"},
                   {&Item::serial, "NONE FOUND ON THE BA"},
                   {&Item::value, "2500"}});
  items[5] = With({{&Item::description, "DESK LAMP"},
                   {&Item::model, "ANGLEPOISE 90"},
                   {&Item::id_mark, "SCRATCH ON THE BASE"},
                   {&Item::value, "45.10"},
                   {&Item::owner, "BOB"},
                   {&Item::location, "BEDROOM"},
                   {&Item::purchased_from, "A SHOP WITH A VERY LONG NAME INDEED"},
                   {&Item::cost, "30"}});
  return items;
}

// Writes the report of the harness's catalog into it as REPORT.PDF.
std::string WriteReport(KardoHarness& h, claim::Paper paper = claim::Paper::kA4, int* pages = nullptr) {
  // Reading and writing are separate steps: ClaimData is filled from the harness's files first,
  // and the report is then made from that data alone, the paper and the date.
  const ClaimData data = claim::ReadClaimData(h.files, catalog::DeriveCatalogNames("KARDO.DAT"));
  console::PosixOutputFiles outputs;
  const std::string path = (h.dir / "REPORT.PDF").string();
  const int n = claim::WriteClaimReport(data, {paper, kDate}, outputs, path);
  // The page count is optional; tests that look only at the PDF's contents leave the pointer null.
  if (pages) *pages = n;
  return path;
}

// The catalog is written at COMPLETE, so the third file's fields, such as PUR. FROM and ORIGINAL
// COST, are there to be printed. The test checks the footers, then the first page, then the
// entries in their order.
TEST(ClaimReport, EveryEntryAndTotalStandsWhereItBelongs) {
  REQUIRE_POPPLER();
  KardoHarness h;
  WriteCatalogWithCaptions(h, catalog::StoredLevel(catalog::Level::kComplete), Household());
  int pages = 0;
  const std::string pdf = WriteReport(h, claim::Paper::kA4, &pages);
  // The count returned by the writer must agree with pdfinfo's. It is asserted, not just expected,
  // because the loops below use it as their limit.
  ASSERT_EQ(PdfPages(pdf), pages);
  ASSERT_GE(pages, 2);
  for (int page = 1; page <= pages; ++page) {
    const std::string text = PdfText(pdf, page);
    EXPECT_NE(text.find("Page " + std::to_string(page) + " of " + std::to_string(pages)), std::string::npos) << page;
    EXPECT_NE(text.find(kFooter), std::string::npos) << page;
  }

  const std::string first = PdfText(pdf, 1);
  // The amounts by room are 800.25 + 45.10 = 845.35 for BEDROOM, 1200 + 1 = 1,201.00 for LIVING
  // ROOM and 2,500.00 without a room. By owner, ANN has 1200 + 800.25 = 2,000.25 and BOB 1 + 45.10
  // = 46.10.
  for (const char* expected : {"Inventory of Belongings", "Catalog", "KARDO", "Report date", "12-21-2026", "COMPLETE",
                               "Total value", "$4,546.35", "Value by ROOM", "Totals by ROOM", "Totals by WHO",
                               "$1,201.00", "$845.35", "$2,500.00", "$2,000.25", "$46.10", "(none)"}) {
    EXPECT_NE(first.find(expected), std::string::npos) << expected;
  }
  EXPECT_EQ(first.find("SOFA"), std::string::npos) << "the entries begin on the second page";

  std::string entries;
  for (int page = 2; page <= pages; ++page) entries += PdfText(pdf, page);
  EXPECT_EQ(entries.find("OLD CHAIR"), std::string::npos) << "a deleted entry is left out";
  // Groups by location, named groups first, and sorted by description inside.
  const std::vector<std::string> in_order = {"ROOM: BEDROOM",
                                             "BED FRAME",
                                             "DESK LAMP",
                                             "Subtotal BEDROOM (2 entries): $845.35",
                                             "ROOM: LIVING ROOM",
                                             "SOFA",
                                             "TELEVISION",
                                             "Subtotal LIVING ROOM (2 entries): $1,201.00",
                                             "ROOM: (none)",
                                             "Subtotal (none) (1 entry): $2,500.00",
                                             "Total value of 5 entries: $4,546.35"};
  // Each search starts where the last text ended, so the texts must appear in this order and not
  // merely somewhere. A miss has to stop the test: npos plus the text's length would wrap round to
  // a small position and make the later messages misleading.
  std::size_t at = 0;
  for (const std::string& text : in_order) {
    const std::size_t found = entries.find(text, at);
    ASSERT_NE(found, std::string::npos) << text << " after position " << at << "\n" << entries;
    at = found + text.size();
  }
  // These may stand anywhere among the entries. "$999.50" comes from a cost typed 999.5, which
  // shows that amounts are padded to two decimals, and "$1.00" is the television's value.
  for (const char* expected :
       {"CHESTERFIELD 3", "TAG UNDER SEAT", "SF-1", "$1,200.00", "FURNITURE", "01-02-90", "SEARS", "$999.50", "$1.00",
        "WHO", "TYPE", "PURCHASE DATE", "PUR. FROM", "ORIGINAL COST"}) {
    EXPECT_NE(entries.find(expected), std::string::npos) << expected;
  }
  // The report and the search add up the same catalog by separate calls, and both must arrive at
  // this text, down to the comma and the cents.
  EXPECT_EQ("$4,546.35", SearchTotal(h));
}

TEST(ClaimReport, TheTotalIsTheSearchsTotalValueOnTheLargeFixture) {
  REQUIRE_POPPLER();
  KardoHarness h;
  h.dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-2000");
  // The copy starts without the three index files, so neither the report nor the search begins
  // from indexes that came with the fixture. The result of remove is ignored; a file that is not
  // there does no harm.
  for (const char* n : {"KARDOX01.NDX", "KARDOX02.NDX", "KARDOX03.NDX"}) std::remove((h.dir / n).c_str());
  int pages = 0;
  const std::string pdf = WriteReport(h, claim::Paper::kA4, &pages);
  const std::string total = SearchTotal(h);
  const std::string text = PdfText(pdf);
  EXPECT_NE(PdfText(pdf, 1).find(total), std::string::npos) << total;
  // This matches the closing line, "Total value of N entries: $...", without knowing N. The
  // subtotals cannot match, since theirs reads "entries): " with a bracket in between.
  EXPECT_NE(text.find("entries: " + total), std::string::npos) << total;
  EXPECT_EQ(PdfPages(pdf), pages);
}

TEST(ClaimReport, LongTextsWrapInsideTheirColumnsWithoutOverlapping) {
  REQUIRE_POPPLER();
  KardoHarness h;
  std::vector<Item> items = Household();
  // All sixty copies go to STUDY and so form one group, too long for a single page, and each has a
  // description with a 34-letter word that does not fit its column. The longest description is 2 +
  // 1 + 34 = 37 characters.
  for (int n = 0; n < 60; ++n) {  // enough for a page break inside a group
    Item i = items[4];
    i.description = std::to_string(n) + " SUPERCALIFRAGILISTICEXPIALIDOCIOUS";  // within the 40 of the field
    i.location = "STUDY";
    items.push_back(i);
  }
  WriteCatalogWithCaptions(h, catalog::StoredLevel(catalog::Level::kComplete), items);
  int pages = 0;
  const std::string pdf = WriteReport(h, claim::Paper::kLetter, &pages);
  // Letter paper is 612 x 792 points; the margin check at the end of this test counts on that
  // width.
  EXPECT_NE(Output("pdfinfo " + Quoted(pdf)).find("612 x 792"), std::string::npos) << "letter paper";
  const std::vector<Box> boxes = WordBoxes(pdf);
  // Without a good number of words the pairwise check below would pass by having nothing to
  // compare.
  ASSERT_GT(boxes.size(), 500u);
  int overlaps = 0;
  for (std::size_t a = 0; a < boxes.size(); ++a) {
    // The inner loop stops at the first word of another page, which relies on the boxes coming
    // page by page. Words on different pages share coordinates and must not be compared.
    for (std::size_t b = a + 1; b < boxes.size() && boxes[b].page == boxes[a].page; ++b) {
      const Box& p = boxes[a];
      const Box& q = boxes[b];
      // The common width is the smaller right edge less the larger left edge, and it is negative
      // when the words stand apart: spans 10 to 50 and 45 to 90 share 50 - 45 = 5 points.
      const double w = std::min(p.x1, q.x1) - std::max(p.x0, q.x0);
      const double hgt = std::min(p.y1, q.y1) - std::max(p.y0, q.y0);
      // Both directions must overlap by more than half a point, so words that merely touch do not
      // count. The increment comes last in the condition: every overlap is counted, but only the
      // first five are printed.
      if (w > 0.5 && hgt > 0.5 && overlaps++ < 5)
        ADD_FAILURE() << p.word << " overlaps " << q.word << " on page " << p.page;
    }
  }
  EXPECT_EQ(overlaps, 0);
  const std::string text = PdfText(pdf);
  EXPECT_NE(text.find("(continued)"), std::string::npos) << "the group goes on over a page break";
  // A long word is broken inside its column, not cut off: its two parts
  // stand one below the other.
  const std::string long_word = "SUPERCALIFRAGILISTICEXPIALIDOCIOUS";
  // Counts the words that were split over two lines, by finding both parts again among the boxes.
  int broken = 0;
  for (const Box& head : boxes) {
    // A head is a true beginning of the long word with at least four letters; the whole word and
    // unrelated words are passed over.
    if (head.word.size() >= long_word.size() || long_word.rfind(head.word, 0) != 0 || head.word.size() < 4) continue;
    for (const Box& tail : boxes) {
      // The tail must stand lower on the same page, start within a point of the same left edge and
      // complete the word exactly, so a part lost at the break would be noticed.
      if (tail.page == head.page && tail.y0 > head.y0 && std::abs(tail.x0 - head.x0) < 1 &&
          head.word + tail.word == long_word) {
        ++broken;
        // One matching tail is enough. Going on would count the same head again with the tails of
        // entries further down the page.
        break;
      }
    }
  }
  // At least one split for each of the sixty added entries.
  EXPECT_GE(broken, 60);
  // The right margin is 40 points, so no word may end beyond 572, with half a point allowed for
  // rounding.
  for (const Box& b : boxes) EXPECT_LE(b.x1, 612 - 40 + 0.5) << b.word << " runs into the margin";
}

TEST(ClaimReport, TheChartHasOneBarPerLocationAsLongAsItsValue) {
  REQUIRE_POPPLER();
  KardoHarness h;
  WriteCatalogWithCaptions(h, catalog::StoredLevel(catalog::Level::kDetail), Household());
  const std::string pdf = WriteReport(h);
  const std::string svg_path = (h.dir / "page1.svg").string();
  // Only page 1 is converted, since the chart stands there; as SVG its bars become paths with
  // readable coordinates.
  ASSERT_EQ(std::system(("pdftocairo -svg -f 1 -l 1 " + Quoted(pdf) + " " + Quoted(svg_path)).c_str()), 0);
  const std::string svg = h.dir.Read("page1.svg");
  const claim::Colour c = claim::kBarColour;
  char colour[96];
  // Only the whole part of the red percentage is matched. Taking off 0.01 before the cut makes a
  // round value agree with cairo's slightly smaller one: a red of 0.18 gives 17.99 and so 17,
  // which fits 17.999268%.
  std::snprintf(colour, sizeof colour, "fill:rgb\\(%d", static_cast<int>(c.r * 100 - 0.01));  // cairo writes 17.999268%
  // Group 1 is the x where the path starts and group 3 the x where its first line ends.
  const std::regex bar(std::string(R"re(<path style="[^"]*)re") + colour +
                       R"re([^"]*" d="M ([0-9.]+) ([0-9.]+) L ([0-9.]+) )re");
  std::vector<double> widths;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), bar); it != std::sregex_iterator(); ++it) {
    // The first line runs along the bar's horizontal edge, so the difference of the two x values
    // is the bar's length.
    widths.push_back(std::stod((*it)[3]) - std::stod((*it)[1]));
  }
  // The widths are used by index below, so a wrong number of bars must end the test here.
  ASSERT_EQ(widths.size(), 3u) << "BEDROOM, LIVING ROOM and the entries without a room";
  // Largest first: (none) 2,500.00, LIVING ROOM 1,201.00, BEDROOM 845.35.
  EXPECT_NEAR(widths[1] / widths[0], 1201.0 / 2500.0, 0.01);
  // Comparing with the longest bar makes the check independent of the chart's scale: 845.35 / 2500
  // is about 0.338, whatever the width in points.
  EXPECT_NEAR(widths[2] / widths[0], 845.35 / 2500.0, 0.01);
}

// Fifteen locations worth 1 to 15 are given smallest first, so the bars must be sorted by value.
// Eleven keep a bar of their own and the four smallest share the last one, worth 1 + 2 + 3 + 4 =
// 10. No PDF is made, so this runs without poppler.
TEST(ClaimReport, ChartBarsBeyondTheMostAreTakenTogether) {
  std::vector<claim::NamedTotal> totals;
  for (int n = 1; n <= 15; ++n) totals.push_back({"ROOM " + std::to_string(n), 1, static_cast<double>(n)});
  const auto bars = claim::ChartBars(totals);
  ASSERT_EQ(bars.size(), claim::kMostBars);
  EXPECT_EQ(bars.front().label, "ROOM 15");
  EXPECT_EQ(bars.back().label, "(4 other locations)");
  EXPECT_DOUBLE_EQ(bars.back().value, 1 + 2 + 3 + 4);
}

TEST(ClaimReport, EveryCodePage437CharacterIsDrawnWithItsGlyph) {
  REQUIRE_POPPLER();
  KardoHarness h;
  std::vector<Item> items;
  // Bytes 1 to 255 are spread over nine entries of up to 30 each, starting at 1, 31, 61 and so on
  // to 241. Byte 0 is left out.
  for (int first = 1; first < 256; first += 30) {
    std::string text;
    for (int b = first; b < first + 30 && b < 256; ++b) text.push_back(static_cast<char>(b));
    Item i;
    i.description = text.substr(0, 15);
    // The last entry has only the 15 bytes from 241 to 255; substr at exactly the end of a string
    // is allowed and gives an empty model.
    i.model = text.substr(15);
    i.value = "1";
    items.push_back(i);
  }
  WriteCatalogWithCaptions(h, catalog::StoredLevel(catalog::Level::kInsurance), items);
  const std::string pdf = WriteReport(h);
  const std::string text = PdfText(pdf);
  for (int b = 1; b < 256; ++b) {
    if (b == ' ' || b == 255) continue;  // blanks (255 is the no-break space)
    // The bytes below 32 are checked too: code page 437 has pictures for them, and the report must
    // draw these instead of treating them as control characters.
    const std::string glyph = console::cp437::ToUtf8(std::string(1, static_cast<char>(b)));
    EXPECT_NE(text.find(glyph), std::string::npos) << "byte " << b << " (" << glyph << ")";
  }
  // Every glyph comes from DejaVu Sans itself: a glyph missing there would
  // have brought in a fallback font.
  const std::string fonts = Output("pdffonts " + Quoted(pdf) + " 2>/dev/null");
  std::istringstream lines(fonts);
  std::string line;
  int listed = 0;
  while (std::getline(lines, line)) {
    // Leaves out the heading and the ruler that pdffonts prints above its list.
    if (line.rfind("name", 0) == 0 || line.rfind("---", 0) == 0 || line.empty()) continue;
    ++listed;
    // Searched for inside the line because an embedded subset's font name has a prefix in front.
    EXPECT_NE(line.find("DejaVuSans"), std::string::npos) << line;
  }
  // Without this an empty list would pass, as the loop would have checked no font.
  EXPECT_GT(listed, 0);
}

TEST(ClaimReport, ACatalogWithoutEntriesHasItsFirstPageSayingSo) {
  REQUIRE_POPPLER();
  // A catalog with no records and one whose only record is deleted must give the same single page.
  for (const bool all_deleted : {false, true}) {
    KardoHarness h;
    std::vector<Item> items;
    if (all_deleted) items = {With({{&Item::description, "GONE"}, {&Item::value, "10"}}, catalog::kStatusDeleted)};
    WriteCatalogWithCaptions(h, catalog::StoredLevel(catalog::Level::kDetail), items);
    int pages = 0;
    const std::string pdf = WriteReport(h, claim::Paper::kA4, &pages);
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(PdfPages(pdf), 1);
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("no entries"), std::string::npos) << text;
    EXPECT_NE(text.find("$0.00"), std::string::npos);
    EXPECT_NE(text.find("Page 1 of 1"), std::string::npos);
    EXPECT_EQ(text.find("GONE"), std::string::npos);
  }
}

// Both failures are caught by hand rather than with EXPECT_THROW, because the message of the first
// and the code of the second are checked as well. ADD_FAILURE after the call reports the case
// where no error is thrown.
TEST(ClaimReport, AFileThatCannotBeWrittenLeavesNothingBehind) {
  KardoHarness h;
  WriteCatalogWithCaptions(h, catalog::StoredLevel(catalog::Level::kComplete), Household());
  const ClaimData data = claim::ReadClaimData(h.files, catalog::DeriveCatalogNames("KARDO.DAT"));
  console::PosixOutputFiles outputs;
  const std::string missing_folder = (h.dir / "NO-SUCH-FOLDER" / "R.PDF").string();
  try {
    claim::WriteClaimReport(data, {claim::Paper::kA4, kDate}, outputs, missing_folder);
    ADD_FAILURE() << "a report into a missing folder was made";
  } catch (const console::DeviceError& error) {
    EXPECT_NE(std::string(error.what()).find(missing_folder), std::string::npos) << error.what();
  }

  // The disk fills half-way: the earlier report of that name stays as it was.
  h.dir.Write("R.PDF", "the report of last year");
  // Taken after the old R.PDF is written and before the failing attempt, so the comparison at the
  // end finds a leftover file as well as a lost one.
  const std::vector<std::string> before = FilesIn(h.dir.path());
  FullDiskOutputs full(1500);
  try {
    claim::WriteClaimReport(data, {claim::Paper::kA4, kDate}, full, (h.dir / "R.PDF").string());
    ADD_FAILURE() << "the report was made on a full disk";
  } catch (const console::DeviceError& error) {
    EXPECT_EQ(error.code(), console::error_code::kDiskFull);
  }
  // The old contents survive only if the new report does not touch the file of that name until it
  // has been written in full.
  EXPECT_EQ(h.dir.Read("R.PDF"), "the report of last year");
  EXPECT_EQ(FilesIn(h.dir.path()), before) << "no temporary file is left";
}

TEST(ClaimData, GroupsAndTotalsFollowTheLocationAndOwnerFields) {
  KardoHarness h;
  WriteCatalogWithCaptions(h, catalog::StoredLevel(catalog::Level::kDetail), Household());
  const ClaimData data = claim::ReadClaimData(h.files, catalog::DeriveCatalogNames("KARDO.DAT"));
  ASSERT_EQ(data.entries.size(), 5u);
  // EXPECT_DOUBLE_EQ allows for the last few bits, so the order in which the values are added does
  // not matter.
  EXPECT_DOUBLE_EQ(data.total, 1200 + 1 + 800.25 + 2500 + 45.10);
  ASSERT_EQ(data.groups.size(), 3u);
  EXPECT_EQ(data.groups[0].name, "BEDROOM");
  // The data keeps the empty name; "(none)" is only how the report prints it.
  EXPECT_EQ(data.groups[2].name, "") << "entries without a location come last";
  std::vector<std::string> bedroom;
  // A group holds indexes into data.entries, not copies, and their order is the order in which the
  // report lists the entries.
  for (auto i : data.groups[0].entries) bedroom.push_back(data.entries[i].description);
  EXPECT_EQ(bedroom, (std::vector<std::string>{"BED FRAME", "DESK LAMP"}));
  ASSERT_EQ(data.by_owner.size(), 3u);
  EXPECT_EQ(data.by_owner[0].name, "ANN");
  EXPECT_EQ(data.by_owner[0].entries, 2u);
  EXPECT_DOUBLE_EQ(data.by_owner[0].value, 2000.25);
  EXPECT_TRUE(data.entries[0].purchased_from.empty()) << "DETAIL has no third file";
}

TEST(ClaimData, AHeaderClaimingFarMoreEntriesThanTheFileHoldsReadsOnlyTheFile) {
  KardoHarness h;
  WriteCatalogWithCaptions(h, catalog::StoredLevel(catalog::Level::kDetail), Household());
  std::string header = h.dir.Read("KARDO.INV");
  // 6e29 is far beyond the largest 64-bit integer (about 1.8e19), so the count can neither be
  // converted as it stands nor used to reserve memory. The reader has to be limited by the records
  // really present, and the same five entries and total must come out.
  console::PutDouble(header, 2, 6e29);  // the count of record 1, damaged
  h.dir.Write("KARDO.INV", header);
  const ClaimData data = claim::ReadClaimData(h.files, catalog::DeriveCatalogNames("KARDO.DAT"));
  EXPECT_EQ(data.entries.size(), 5u);
  EXPECT_DOUBLE_EQ(data.total, 1200 + 1 + 800.25 + 2500 + 45.10);
}

}  // namespace
