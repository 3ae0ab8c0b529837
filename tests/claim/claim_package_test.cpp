// The claim package's PDF as an adjuster reads it, read back with poppler's
// tools: whose claim it is (the details block) and the declaration, every
// field of an entry with words broken only at blanks, an amount that does
// not read whole printed as typed with its mark and listed on the first
// page, one group for a room spelled three ways, and a part of the
// household instead of all of it.
#include <gtest/gtest.h>

#include "claim_test_support.h"
#include "claim/claim_data.h"
#include "claim/claim_report.h"
#include "claim/report_parts.h"

namespace {

using namespace report_test;
using namespace claim_test;
using claim::ClaimData;
using claim::ClaimDetails;
using claim::DetailField;

constexpr console::DateTime kDate{2026, 12, 21, 9, 30, 0};

// GTEST_SKIP returns from the function it stands in, so this belongs at the top of a test's body,
// before any work is done; in a helper it would end only the helper.
#define REQUIRE_POPPLER()                                                  \
  if (!HaveTool("pdftotext") || !HaveTool("pdfinfo") || !HaveTool("pdfimages")) \
  GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo, pdfimages) are not installed"

// Left out, the part is the whole household. Each call reads the catalog again, so a test that
// writes a changed catalog must call this afterwards to see it.
ClaimData Read(KardoHarness& h, const claim::ReportPart& part = {}) {
  return claim::ReadClaimData(h.files, catalog::DeriveCatalogNames("KARDO.DAT"), part);
}

// Each call writes to the same CLAIM.PDF, so the path returned earlier then leads to the newer
// report. A test comparing two reports has to take the text of the first before it writes the
// second.
std::string Write(KardoHarness& h, const ClaimData& data, const ClaimDetails& details = {}, bool compact = false) {
  claim::ReportOptions options{claim::Paper::kA4, kDate};
  options.details = details;
  options.thumbnails_only = compact;
  console::PosixOutputFiles outputs;
  const std::string path = (h.dir / "CLAIM.PDF").string();
  claim::WriteClaimReport(data, options, outputs, path);
  return path;
}

// Phone and e-mail are left unset on purpose: the first page must then leave out their captions
// too.
ClaimDetails AnnsClaim() {
  ClaimDetails d;
  d[DetailField::kHolder] = "Ann Smith";
  d[DetailField::kAddress] = "12 Elm Street, Springfield";
  d[DetailField::kInsurer] = "Acme Mutual";
  d[DetailField::kPolicy] = "HO-3 998877";
  d[DetailField::kClaim] = "CL-2026-0042";
  d[DetailField::kLossDate] = "2026-11-30";
  d[DetailField::kCause] = "Kitchen fire";
  d[DetailField::kDescription] = "A pan fire spread to the cabinets.";
  return d;
}

// The texts in order in `text`, each after the one before.
void ExpectInOrder(const std::string& text, const std::vector<std::string>& in_order) {
  // The search resumes behind the text just found, so a text listed twice must occur twice. The
  // ASSERT leaves only this helper, at the first text missing; the calling test runs on.
  std::size_t at = 0;
  for (const std::string& part : in_order) {
    const std::size_t found = text.find(part, at);
    ASSERT_NE(found, std::string::npos) << part << " after position " << at << "\n" << text;
    at = found + part.size();
  }
}

TEST(ClaimPackagePdf, TheFirstPageOpensWithTheDetailsSetAndTheListEndsWithTheDeclaration) {
  REQUIRE_POPPLER();
  KardoHarness h;
  WriteCatalogWithCaptions(h, catalog::StoredLevel(catalog::Level::kComplete), Twelve());
  const std::string pdf = Write(h, Read(h), AnnsClaim());
  const std::string first = PdfText(pdf, 1);
  // Each caption is followed by its own value before the next caption, so a value printed under
  // the wrong caption breaks the order.
  ExpectInOrder(first, {"Inventory of Belongings", "Policyholder", "Ann Smith", "Address", "12 Elm Street, Springfield",
                        "Insurer", "Acme Mutual", "Policy number", "HO-3 998877", "Claim number", "CL-2026-0042",
                        "Date of loss", "2026-11-30", "Cause of loss", "Kitchen fire", "Description of the loss",
                        "A pan fire spread to the cabinets.", "Catalog", "KARDO", "Total value"});
  EXPECT_EQ(first.find("Phone"), std::string::npos) << "only the fields that are set";
  EXPECT_EQ(first.find("E-mail"), std::string::npos);
  const std::string all = PdfText(pdf);
  // "true and" and "complete" are looked for separately because the declaration's line may break
  // between them.
  ExpectInOrder(all, {"Total value of 11 entries", "Declaration", "I, Ann Smith, declare that",
                      "true and", "complete", "Signature of Ann Smith", "Date"});

  // Without details the report is as before, the declaration unnamed.
  const std::string plain = Write(h, Read(h));
  EXPECT_EQ(PdfText(plain, 1).find("Policyholder"), std::string::npos);
  ExpectInOrder(PdfText(plain), {"Declaration", "I declare that", "Signature", "Date"});
}

TEST(ClaimPackagePdf, EveryFieldIsInItsEntryRowAndWordsBreakOnlyAtBlanks) {
  REQUIRE_POPPLER();
  KardoHarness h;
  std::vector<Item> items = Twelve();
  // Index 6 is entry 7. The long description has to wrap in its column, while the model, with its
  // slash, has to stay on one line.
  items[6].description = "GRANDFATHER CLOCK, WESTMINSTER CHIMES";
  items[6].model = "HM/610-895";
  items[1].updated = "03-09-2024 10:11:12";
  WriteCatalogWithCaptions(h, catalog::StoredLevel(catalog::Level::kComplete), items);
  const std::string pdf = Write(h, Read(h));
  std::string entries;
  // The first page is the summary, so the entries' rows are gathered from page 2 on; a field found
  // here cannot have come from the summary.
  for (int page = 2; page <= PdfPages(pdf); ++page) entries += PdfText(pdf, page);
  // The captions of the notes are "NOTE  -1" ...: the text's blanks run together.
  entries = std::regex_replace(entries, std::regex(" +"), " ");
  for (const char* field : {"NOTE: wall mount", "NOTE -1: receipt in box 1", "NOTE -2: appraised 2019 by Smith & Co.",
                            "ADDRESS: 12 HIGH STREET", "CITY/STATE: SPRINGFIELD, IL", "NOTE: GIFT", "OTHER: SILVER",
                            "03-15-19", "BEST BUY", "UPDATED: 03-09-2024 10:11:12"}) {
    EXPECT_NE(entries.find(field), std::string::npos) << field;
  }
  // A serial number with hyphens and a model with a slash stay whole on
  // one line (they are not longer than their columns); a description
  // wraps between its words only.
  const std::vector<Box> boxes = WordBoxes(pdf);
  // The match is exact: a word broken over two lines gives two boxes, and neither equals the
  // whole.
  auto has_word = [&](const std::string& w) {
    return std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) { return b.word == w; });
  };
  const std::vector<std::string> whole = {"SN-4471-AB-992", "HM/610-895", "GRANDFATHER", "CLOCK,", "WESTMINSTER",
                                          "CHIMES"};
  for (const std::string& w : whole) {
    EXPECT_TRUE(has_word(w)) << w;
    for (const Box& b : boxes) {
      // A piece is a shorter box that begins or ends the word: "SN-4471-" would be one of
      // SN-4471-AB-992. Boxes of one character are passed over, since a lone "2" elsewhere in the
      // report would match that number's end by chance.
      const bool piece = b.word.size() >= 2 && b.word.size() < w.size() &&
                         (w.compare(0, b.word.size(), b.word) == 0 ||
                          w.compare(w.size() - b.word.size(), b.word.size(), b.word) == 0);
      EXPECT_FALSE(piece) << b.word << " is a piece of " << w;
    }
  }
}

TEST(ClaimPackagePdf, AnAmountThatDoesNotReadWholeIsPrintedAsTypedMarkedAndListed) {
  REQUIRE_POPPLER();
  KardoHarness h;
  WriteCatalogWithCaptions(h, catalog::StoredLevel(catalog::Level::kComplete), Twelve());
  const ClaimData data = Read(h);
  // The two are entry 2's VALUE and entry 6's ORIGINAL COST. The reading of "1,500" ends at the
  // comma and gives $1.00; "$99" does not begin with a digit and gives $0.00.
  ASSERT_EQ(data.misread.size(), 2u);
  const std::string pdf = Write(h, data);
  const std::string first = PdfText(pdf, 1);
  EXPECT_NE(first.find("Amounts that do not read whole as numbers"), std::string::npos) << first;
  EXPECT_NE(first.find("Entry 2, TELEVISION: VALUE typed as \u201C1,500\u201D, read as $1.00"), std::string::npos);
  EXPECT_NE(first.find("Entry 6, DESK LAMP: ORIGINAL COST typed as \u201C$99\u201D, read as $0.00"), std::string::npos);
  std::string entries;
  for (int page = 2; page <= PdfPages(pdf); ++page) entries += PdfText(pdf, page);
  // Two separate calls, each searching from the start, because the entries are grouped by room and
  // entry 6 need not come after entry 2.
  ExpectInOrder(entries, {"TELEVISION", "1,500 \u2020", "read as $1.00"});
  ExpectInOrder(entries, {"DESK LAMP", "$99 \u2020", "read as $0.00"});
  // Every total keeps the reading: the search's TOTAL VALUE.
  const std::string total = SearchTotal(h);
  EXPECT_NE(entries.find("Total value of 11 entries: " + total), std::string::npos) << total;
  EXPECT_NE(first.find(total), std::string::npos);

  // A catalog whose amounts all read whole has no such note.
  std::vector<Item> whole = Twelve();
  // The same two amounts, now without the comma and the dollar sign; nothing else in the catalog
  // has to change for the note to go.
  whole[1].value = "1500";
  whole[5].cost = "99";
  WriteCatalogWithCaptions(h, catalog::StoredLevel(catalog::Level::kComplete), whole);
  EXPECT_EQ(PdfText(Write(h, Read(h)), 1).find("do not read whole"), std::string::npos);
}

TEST(ClaimPackagePdf, ARoomOrOwnerSpelledInOtherCaseOrWithBlanksIsOneGroup) {
  REQUIRE_POPPLER();
  KardoHarness h;
  WriteCatalogWithCaptions(h, catalog::StoredLevel(catalog::Level::kComplete), Twelve());
  const ClaimData data = Read(h);
  std::vector<std::string> groups;
  // Name and size are joined by a blank, so the group without a room reads " 1". The sizes 2, 4, 4
  // and 1 add up to the 11 saved entries: none is lost or counted twice.
  for (const auto& g : data.groups) groups.push_back(g.name + " " + std::to_string(g.entries.size()));
  EXPECT_EQ(groups, (std::vector<std::string>{"BEDROOM 2", "KITCHEN 4", "Living Room 4", " 1"}))
      << "named in the spelling met first, the unnamed group last";
  ASSERT_EQ(data.by_owner.size(), 1u) << "ann and ANN";
  EXPECT_EQ(data.by_owner[0].name, "ann");
  EXPECT_EQ(data.by_owner[0].entries, 11u);
  const std::string text = PdfText(Write(h, data));
  auto count = [&](const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  // One heading and one subtotal show that the spellings were merged; the other two spellings must
  // not head a group of their own.
  EXPECT_EQ(count("ROOM: Living Room"), 1);
  EXPECT_EQ(count("ROOM: LIVING ROOM"), 0);
  EXPECT_EQ(count("ROOM: living room"), 0);
  EXPECT_EQ(count("Subtotal Living Room (4 entries)"), 1);
}

TEST(ClaimPackagePdf, APartOfTheHouseholdIsReportedAndTheFirstPageSaysWhich) {
  REQUIRE_POPPLER();
  KardoHarness h;
  WriteCatalogWithCaptions(h, catalog::StoredLevel(catalog::Level::kComplete), Twelve());
  struct Case {
    std::optional<std::string> location, entries;
    std::vector<std::uint32_t> kept;
    const char* said;
  };
  // Blanks around a room and its case do not matter, and the page repeats the room as typed,
  // without the outer blanks. Ranges include both ends. Room and list together keep what satisfies
  // both: of entries 5-8 only 7 and 8 are in the kitchen. A room that matches nothing still gives
  // a report, which says so.
  const Case cases[] = {
      {" living ROOM  ", std::nullopt, {1, 2, 5, 9}, "the entries whose ROOM is \u201Cliving ROOM\u201D (4 of 11 entries)"},
      {std::nullopt, "3, 7-9,12", {3, 7, 8, 9, 12}, "entries 3, 7-9, 12 (5 of 11 entries)"},
      {"kitchen", "5-8", {7, 8}, "entries 5-8 whose ROOM is \u201Ckitchen\u201D (2 of 11 entries)"},
      {"GARAGE", std::nullopt, {}, "No saved entry is among the entries whose ROOM is \u201CGARAGE\u201D"},
  };
  for (const Case& c : cases) {
    const ClaimData data = Read(h, claim::PartOf(c.location, c.entries));
    std::vector<std::uint32_t> kept;
    for (const auto& e : data.entries) kept.push_back(e.number);
    EXPECT_EQ(kept, c.kept) << c.said;
    const std::string first = PdfText(Write(h, data), 1);
    EXPECT_NE(first.find(c.said), std::string::npos) << first;
  }
}

TEST(ClaimPackagePdf, AListOfEntriesThatAreNotAllSavedIsRefusedNamingTheEntry) {
  KardoHarness h;
  WriteCatalogWithCaptions(h, catalog::StoredLevel(catalog::Level::kComplete), Twelve());
  // Entry 40 lies beyond the catalog's 12, while entry 4 lies within it but is not saved, so the
  // messages differ. 4294967295 is the largest 32-bit number, after which a 32-bit counter wraps
  // to 0; the refusal must name the range's first number. 99999999999 does not fit in 32 bits and
  // is refused as no number at all.
  const std::pair<const char*, const char*> cases[] = {
      {"3,40", "entry 40 does not exist (the catalog KARDO has 12 entries)"},
      {"2-5", "entry 4 is not a saved entry"},
      {"4000000000-4294967295", "entry 4000000000 does not exist"},
      {"3,,5", "\"\" is not an entry number"},
      {"9-7", "the range 9-7 runs backwards"},
      {"0", "entries are numbered from 1"},
      {"x", "\"x\" is not an entry number"},
      {"99999999999", "\"99999999999\" is not an entry number"},
  };
  for (const auto& [list, told] : cases) {
    try {
      // The refusal comes while the catalog is read, before a report is begun, so this test needs
      // none of poppler's tools.
      Read(h, claim::PartOf(std::nullopt, std::string(list)));
      ADD_FAILURE() << list << " was taken";
    } catch (const claim::ClaimRefused& refused) {
      EXPECT_NE(std::string(refused.what()).find(told), std::string::npos) << list << ": " << refused.what();
    }
  }
}

}  // namespace
