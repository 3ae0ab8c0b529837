// The appendix "Photos and receipts": each photo at the pixels its
// original has (up to 1600 on its long side), a PDF receipt's pages drawn
// as vector pages whose text the report's reader finds, damaged files as
// grey boxes, other files named; and the bounds that keep a 500-page
// receipt or a photo claiming 30,000 x 30,000 pixels from taking the
// machine.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <regex>

#include "claim_test_support.h"
#include "claim/appendix.h"
#include "claim/claim_data.h"
#include "claim/claim_report.h"
#include "claim/receipt_document.h"

namespace {

using namespace report_test;
using namespace claim_test;

#define REQUIRE_POPPLER()                                                  \
  if (!HaveTool("pdftotext") || !HaveTool("pdfinfo") || !HaveTool("pdfimages")) \
  GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo, pdfimages) are not installed"

std::string WriteReport(KardoHarness& h, bool compact = false, int* pages = nullptr) {
  const auto data = claim::ReadClaimData(h.files, catalog::DeriveCatalogNames("KARDO.DAT"));
  claim::ReportOptions options{claim::Paper::kA4, {2026, 12, 21, 9, 30, 0}};
  options.thumbnails_only = compact;
  console::PosixOutputFiles outputs;
  const std::string path = (h.dir / "CLAIM.PDF").string();
  const int n = claim::WriteClaimReport(data, options, outputs, path);
  if (pages) *pages = n;
  return path;
}

// The pixel sizes of the images of `pdf` ("1600x1200"), as pdfimages lists
// them, in page order.
std::vector<std::string> ImageSizes(const std::string& pdf) {
  std::vector<std::string> sizes;
  std::istringstream lines(Output("pdfimages -list " + Quoted(pdf)));
  const std::regex row(R"(^\s*\d+\s+\d+\s+image\s+(\d+)\s+(\d+)\s)");
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_search(line, m, row)) sizes.push_back(m[1].str() + "x" + m[2].str());
  }
  return sizes;
}

void ThreeEntries(KardoHarness& h) {
  std::vector<Item> items(3);
  items[0].description = "TELEVISION";
  items[1].description = "CAMERA";
  items[2].description = "RADIO";
  for (Item& i : items) i.value = "100";
  search_testing::WriteCatalog(h, catalog::StoredLevel(catalog::Level::kInsurance), items);
}

TEST(ClaimAppendix, PhotosAtTheirOwnPixelsReceiptsAsSearchableVectorPagesOthersNamed) {
  REQUIRE_POPPLER();
  KardoHarness h;
  ThreeEntries(h);
  Attach(h, 1, "front.jpg", Photo(4000, 3000));
  Attach(h, 1, "receipt.pdf", Receipt("QUOKKA-7731", 2));
  Attach(h, 2, "small.jpg", Photo(800, 600));
  Attach(h, 2, "torn.jpg", std::string("\xFF\xD8\xFF\xE0", 4) + "damaged beyond reading");
  Attach(h, 2, "torn.pdf", "%PDF-1.4 cut short");
  Attach(h, 3, "manual.txt", "the words of a manual");
  int pages = 0;
  const std::string pdf = WriteReport(h, false, &pages);
  EXPECT_EQ(PdfPages(pdf), pages);

  // The thumbnails under the entries, then the appendix's photos at their
  // own pixels: 4000 x 3000 embedded at 1600 x 1200, 800 x 600 as it is.
  const std::vector<std::string> sizes = ImageSizes(pdf);
  EXPECT_NE(std::find(sizes.begin(), sizes.end(), "1600x1200"), sizes.end()) << Output("pdfimages -list " + pdf);
  EXPECT_NE(std::find(sizes.begin(), sizes.end(), "800x600"), sizes.end());
  EXPECT_EQ(std::count(sizes.begin(), sizes.end(), "192x144"), 2) << "the two readable thumbnails";

  const std::string text = PdfText(pdf);
  const std::size_t appendix = text.find("Photos and receipts");
  ASSERT_NE(appendix, std::string::npos);
  const std::string after = text.substr(appendix);
  for (const char* caption : {"Entry 1 \u00B7 TELEVISION \u00B7 front.jpg",
                              "Entry 1 \u00B7 TELEVISION \u00B7 receipt.pdf, page 1 of 2",
                              "Entry 1 \u00B7 TELEVISION \u00B7 receipt.pdf, page 2 of 2", "QUOKKA-7731 PAGE 1",
                              "QUOKKA-7731 PAGE 2", "Entry 2 \u00B7 CAMERA \u00B7 small.jpg", "unreadable photo",
                              "unreadable document", "Other attached files", "Entry 3 \u00B7 RADIO \u00B7 manual.txt"}) {
    EXPECT_NE(after.find(caption), std::string::npos) << caption << "\n" << after;
  }
  EXPECT_EQ(text.find("QUOKKA-7731"), text.find("QUOKKA-7731", appendix)) << "the receipt's text only in the appendix";

  // Each photo and receipt page on a page of its own.
  for (const char* alone : {"front.jpg", "receipt.pdf, page 1", "receipt.pdf, page 2", "small.jpg"}) {
    int on = 0;
    for (int page = 1; page <= pages; ++page) {
      const std::string t = PdfText(pdf, page);
      if (t.find(alone) != std::string::npos && t.find("Entry 1 \u00B7 TELEVISION \u00B7 front.jpg") != std::string::npos &&
          std::string(alone) != "front.jpg") {
        ADD_FAILURE() << alone << " shares page " << page << " with front.jpg";
      }
      on += t.find(std::string("\u00B7 ") + alone) != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(on, 1) << alone;
  }

  // The compact report has the thumbnails and no appendix.
  const std::string compact = WriteReport(h, true);
  EXPECT_EQ(PdfText(compact).find("Photos and receipts"), std::string::npos);
  EXPECT_EQ(ImageSizes(compact), (std::vector<std::string>{"192x144", "192x144"}));
}

TEST(ClaimAppendix, AFiveHundredPageReceiptIsDrawnAsFarAsTheLimitAndTheRestNamed) {
  REQUIRE_POPPLER();
  KardoHarness h;
  ThreeEntries(h);
  Attach(h, 2, "manual.pdf", Receipt("MANUAL", 500));
  int compact_pages = 0, pages = 0;
  WriteReport(h, true, &compact_pages);
  const std::string pdf = WriteReport(h, false, &pages);
  EXPECT_EQ(pages, compact_pages + claim::kMostReceiptPages) << "one report page per receipt page drawn";
  const std::string text = PdfText(pdf);
  EXPECT_NE(text.find("MANUAL PAGE 20"), std::string::npos);
  EXPECT_EQ(text.find("MANUAL PAGE 21"), std::string::npos);
  EXPECT_NE(text.find("page 20 of 500; pages 21 to 500 are not drawn here"), std::string::npos);
}

// The built utility's report of the harness's catalog, run held to
// `kib` KiB of address space; its exit status.
int ReportWithin(const KardoHarness& h, int kib) {
  const std::string command = "cd " + Quoted(h.dir.str()) + " && (ulimit -v " + std::to_string(kib) +
                              " && BELONGINGSBOOK_DATA=. " + Quoted(std::string(BB_BIN_DIR) + "/utility") +
                              " report pdf HELD.PDF >/dev/null 2>&1)";
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string PngClaiming(std::uint32_t width, std::uint32_t height) {
  std::string png("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16);
  for (std::uint32_t v : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<char>((v >> shift) & 0xFF));
  }
  png += std::string("\x08\x02\0\0\0", 5) + std::string(4, '\0');  // 8-bit RGB, a CRC nobody reads first
  png += std::string("\0\0\0\0IEND\xAE\x42\x60\x82", 12);
  return png;
}

TEST(ClaimAppendix, APhotoClaimingThirtyThousandPixelsSquareIsAnUnreadableBoxInBoundedMemory) {
  REQUIRE_POPPLER();
  KardoHarness h;
  ThreeEntries(h);
  Attach(h, 1, "huge.jpg", JpegClaiming(30000, 30000));
  Attach(h, 2, "huge.png", PngClaiming(30000, 30000));
  Attach(h, 3, "fine.jpg", Photo(1200, 900));
  const std::string text = PdfText(WriteReport(h));
  const std::size_t appendix = text.find("Photos and receipts");
  ASSERT_NE(appendix, std::string::npos);
  int unreadable = 0;
  for (std::size_t at = text.find("unreadable photo", appendix); at != std::string::npos;
       at = text.find("unreadable photo", at + 1)) {
    ++unreadable;
  }
  EXPECT_EQ(unreadable, 2) << text.substr(appendix);
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "RLIMIT_AS cannot hold a sanitized build (it reserves terabytes of address space)";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "RLIMIT_AS cannot hold a sanitized build (it reserves terabytes of address space)";
#endif
#endif
  // 900 million pixels would take 3.6 GB decoded; the whole report takes
  // far less than 1 GiB of address space.
  EXPECT_EQ(ReportWithin(h, 1 << 20), 0);
  EXPECT_TRUE(h.dir.Exists("HELD.PDF"));
}

TEST(ClaimAppendix, AReceiptIsCountedOnceWhenTheAppendixIsPlanned) {
  KardoHarness h;
  ThreeEntries(h);
  Attach(h, 1, "a.pdf", Receipt("A", 3));
  Attach(h, 1, "b.jpg", Photo(100, 80));
  Attach(h, 1, "c.pdf", "%PDF-1.7 nothing more");
  Attach(h, 2, "d.doc", "words");
  const auto data = claim::ReadClaimData(h.files, catalog::DeriveCatalogNames("KARDO.DAT"));
  const claim::AppendixPlan plan = claim::PlanAppendix(data);
  std::vector<std::string> planned;
  for (const auto& item : plan.pages) planned.push_back(item.name + ":" + std::to_string(item.pages));
  EXPECT_EQ(planned, (std::vector<std::string>{"a.pdf:3", "b.jpg:0", "c.pdf:0"}));
  ASSERT_EQ(plan.others.size(), 1u);
  EXPECT_EQ(plan.others[0].name, "d.doc");
  EXPECT_EQ(claim::ReceiptDocument::Open((h.dir / "KARDO.ATT/1/c.pdf").string()), nullptr);
}

}  // namespace
