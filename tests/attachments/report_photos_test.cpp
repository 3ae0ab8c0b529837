// What the claim report takes of the attachments: the photos shown, the
// rest counted, the other files named, the count of entries without photo.
#include "attachments/report_photos.h"
#include "attachments/thumbnail.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "image_test_support.h"

namespace attachments {
namespace {

using testing::ElementsAre;
using namespace testing_images;

// Feeds hand-made attachment lists to the report's selection and wording functions, and paints one
// generated picture to check where a thumbnail lands. The lists need no files on disk: helper A
// gives each attachment a fixed size of 10, and the expected paths are built from the store's
// root, the entry number and the name.
Attachment A(const std::string& name, ContentType type) { return Attachment{name, 10, type}; }

TEST(ReportPhotosTest, TheFirstPhotosAreShownTheRestCountedOthersNamed) {
  PosixStoreDisk disk;
  AttachmentStore store("/data/KARDO.ATT", disk);
  // Five of the seven are photos, JPEG and PNG alike: a, c, d, e and g. Three are shown in list
  // order, which leaves e and g for the count of 2.
  std::vector<Attachment> list = {A("a.jpg", ContentType::kJpeg), A("b.pdf", ContentType::kPdf),
                                  A("c.png", ContentType::kPng),  A("d.jpg", ContentType::kJpeg),
                                  A("e.jpg", ContentType::kJpeg), A("f.txt", ContentType::kFile),
                                  A("g.png", ContentType::kPng)};
  ReportAttachments shown = ForReport(store, 7, list);
  EXPECT_THAT(shown.photo_paths,
              ElementsAre("/data/KARDO.ATT/7/a.jpg", "/data/KARDO.ATT/7/c.png", "/data/KARDO.ATT/7/d.jpg"));
  EXPECT_EQ(shown.more_photos, 2u);
  EXPECT_THAT(shown.other_names, ElementsAre("b.pdf", "f.txt"));
  EXPECT_EQ(MorePhotosText(shown.more_photos), "+2 more");
  EXPECT_EQ(MorePhotosText(0), "");
  ReportAttachments none = ForReport(store, 7, {});
  EXPECT_TRUE(none.photo_paths.empty() && none.other_names.empty() && none.more_photos == 0);
}

TEST(ReportPhotosTest, EntriesWithoutPhotoAreCounted) {
  std::map<std::uint32_t, std::vector<Attachment>> attached = {
      {1, {A("a.jpg", ContentType::kJpeg)}},
      {2, {A("receipt.pdf", ContentType::kPdf)}},  // a receipt is no photo
      {4, {A("x.txt", ContentType::kFile), A("b.png", ContentType::kPng)}},
      {9, {A("c.jpg", ContentType::kJpeg)}},  // not among the report's entries
  };
  // Entries 1 and 4 have a photo, so 2, 3 and 5 are counted. Entry 9 has one too but is not asked
  // about, and entries 3 and 5 are absent from the map altogether.
  std::size_t without = EntriesWithoutPhoto({1, 2, 3, 4, 5}, attached);
  EXPECT_EQ(without, 3u);
  EXPECT_EQ(NoPhotoSummary(without, 5), "3 of 5 entries have no photo");
  EXPECT_EQ(NoPhotoSummary(12, 40), "12 of 40 entries have no photo");
  EXPECT_EQ(NoPhotoSummary(1, 40), "1 of 40 entries has no photo");
  EXPECT_EQ(NoPhotoSummary(0, 40), "0 of 40 entries have no photo");
  EXPECT_EQ(NoPhotoSummary(1234, 1000000), "1,234 of 1,000,000 entries have no photo");
}

TEST(ReportPhotosTest, ThumbnailsAreFittedIntoTheirBoxCentred) {
  Surface page(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 120, 120));
  cairo_t* cr = cairo_create(page.get());
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  Surface wide = Quarters(200, 100);
  // The 200 x 100 picture is halved to fit the 100 box, and the 50 rows left over are split as 25
  // above and 25 below. It covers y 35 to 85, so the probes at y 25 and 95 fall inside the box but
  // outside the picture.
  PaintThumbnail(cr, wide.get(), 10, 10, 100);  // drawn 100 x 50 at (10, 35)
  cairo_destroy(cr);
  EXPECT_TRUE(Near(PixelAt(page.get(), 20, 45), kRed));
  EXPECT_TRUE(Near(PixelAt(page.get(), 100, 75), kWhite));
  EXPECT_TRUE(Near(PixelAt(page.get(), 60, 25), Rgb{0, 0, 0})) << "above the picture the box stays empty";
  EXPECT_TRUE(Near(PixelAt(page.get(), 60, 95), Rgb{0, 0, 0}));
  const unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  // Quarters attaches no JPEG data, so a size above 0 means that painting attached it to the
  // source surface. The bytes belong to the surface and are not freed here.
  cairo_surface_get_mime_data(wide.get(), CAIRO_MIME_TYPE_JPEG, &jpeg, &size);
  EXPECT_GT(size, 0u) << "a PDF would embed it as JPEG";
}

}  // namespace
}  // namespace attachments
