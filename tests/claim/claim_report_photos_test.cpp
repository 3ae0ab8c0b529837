// The compact claim report's photos: thumbnails under their entries (as
// JPEG, a fraction of the photos' size), "+n more", "unreadable photo", the
// other attachments named, and the first page's count of entries without
// photo.
#include <cairo.h>
#include <gtest/gtest.h>

#include "attachments/jpeg_encoder.h"
#include "attachments/surface.h"
#include "support/temp_dir.h"
#include "claim/claim_data.h"
#include "claim/claim_report.h"
#include "claim/report_test_support.h"

namespace {

using namespace report_test;

// A photo-like picture of 1600 x 1200, different for each seed.
std::string Photo(int seed) {
  // All drawing goes through s.get(), and the surface has to outlive both the cairo context and
  // the encoding on the last line.
  attachments::Surface s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1600, 1200));
  cairo_t* cr = cairo_create(s.get());
  // The seed moves the inner circle and changes its blue, so seeds 1 to 4 give start centres at x
  // = 350, 400, 450 and 500 and four different pictures.
  cairo_pattern_t* gradient = cairo_pattern_create_radial(300 + seed * 50, 400, 20, 800, 600, 1000);
  cairo_pattern_add_color_stop_rgb(gradient, 0, 0.9, 0.6, 0.2 + seed * 0.1);
  cairo_pattern_add_color_stop_rgb(gradient, 1, 0.1, 0.2, 0.5);
  cairo_set_source(cr, gradient);
  cairo_paint(cr);
  cairo_pattern_destroy(gradient);
  cairo_destroy(cr);
  return attachments::EncodeJpeg(s.get(), 95);
}

// Entry 1 gets four good photos and a PDF, entry 2 a damaged JPEG and a text file with a photo's
// name, and entry 3 no attachments, so one report shows each case.
TEST(ClaimReportPhotos, ThumbnailsMoreUnreadableOthersAndTheCount) {
  if (!HaveTool("pdftotext") || !HaveTool("pdfimages")) GTEST_SKIP() << "poppler-utils are not installed";
  KardoHarness h;
  std::vector<Item> items(3);
  items[0].description = "SOFA";
  items[1].description = "TELEVISION";
  items[2].description = "VASE";
  for (Item& item : items) item.value = "100";
  search_testing::WriteCatalog(h, catalog::StoredLevel(catalog::Level::kInsurance), items);
  std::uintmax_t photo_bytes = 0;
  // The folder is named by the entry's number counted from 1, so KARDO.ATT/1 belongs to items[0],
  // the sofa.
  std::filesystem::create_directories(h.dir / "KARDO.ATT/1");
  for (int i = 1; i <= 4; ++i) {
    const std::string photo = Photo(i);
    photo_bytes += photo.size();
    h.dir.Write("KARDO.ATT/1/photo-" + std::to_string(i) + ".jpg", photo);
  }
  h.dir.Write("KARDO.ATT/1/receipt.pdf", "%PDF-1.4 a receipt");
  std::filesystem::create_directories(h.dir / "KARDO.ATT/2");
  // The start bytes of a JPEG make this count as a photo although nothing after them decodes. The
  // text is a literal of its own because its first letters, d and a, are hex digits and would be
  // taken into the \xE0 escape.
  h.dir.Write("KARDO.ATT/2/tv.jpg", std::string("\xFF\xD8\xFF\xE0", 4) + "damaged beyond reading");
  h.dir.Write("KARDO.ATT/2/note.jpg", "words, though named as a photo");

  const claim::ClaimData data = claim::ReadClaimData(h.files, catalog::DeriveCatalogNames("KARDO.DAT"));
  EXPECT_EQ(data.without_photo, 1u) << "a damaged photo is still a photo; the vase has none";
  console::PosixOutputFiles outputs;
  const std::string pdf = (h.dir / "REPORT.PDF").string();
  claim::ReportOptions compact{claim::Paper::kA4, {2026, 12, 21, 9, 30, 0}};
  compact.thumbnails_only = true;
  const int pages = claim::WriteClaimReport(data, compact, outputs, pdf);
  EXPECT_NE(PdfText(pdf, 1).find("1 of 3 entries has no photo"), std::string::npos) << PdfText(pdf, 1);
  std::string entries;
  // The first page is left out, so a text found below must stand among the entries.
  for (int page = 2; page <= pages; ++page) entries += PdfText(pdf, page);
  for (const char* shown : {"+1 more", "Also attached: receipt.pdf", "unreadable photo", "Also attached: note.jpg"}) {
    EXPECT_NE(entries.find(shown), std::string::npos) << shown << "\n" << entries;
  }
  // Three thumbnails of the sofa, as JPEG; nothing for the damaged photo.
  const std::string images = Output("pdfimages -list " + Quoted(pdf));
  int jpegs = 0;
  // Stepping on by one after each hit keeps find from returning the same place for ever.
  for (std::size_t at = 0; (at = images.find(" jpeg ", at)) != std::string::npos; ++at) ++jpegs;
  EXPECT_EQ(jpegs, 3) << images;
  EXPECT_LT(std::filesystem::file_size(pdf), photo_bytes / 10) << "thumbnails, not the photos, are embedded";
}

}  // namespace
