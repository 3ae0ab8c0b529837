// Thumbnails of photos: the Exif orientation in all eight forms, PNGs,
// the bounded size, and damaged or mislabelled files reported unreadable.
#include "attachments/thumbnail.h"

#include <cairo-pdf.h>
#include <gtest/gtest.h>

#include <string>

#include "attachments/exif_orientation.h"
#include "attachments/jpeg_encoder.h"
#include "image_test_support.h"
#include "support/temp_dir.h"

namespace attachments {
namespace {

using namespace testing_images;

// Points into the string itself, so the string must outlive the use and stay unchanged.
const std::uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const std::uint8_t*>(s.data()); }

Thumbnail Of(const std::string& bytes, int side = kThumbnailSide) {
  return ThumbnailOf(Bytes(bytes), bytes.size(), side);
}

// Width and Height need an image. An outcome other than kThumbnail comes with a null one, so the
// tests assert the outcome before they measure.
int Width(const Thumbnail& t) { return cairo_image_surface_get_width(t.image.get()); }
int Height(const Thumbnail& t) { return cairo_image_surface_get_height(t.image.get()); }

// What each orientation puts in the displayed corners, by the Exif
// definition of where the stored 0th row and 0th column belong; the
// stored quarters are red, green (top), blue, white (bottom).
struct Orientation {
  // The number written into the Exif tag, which ExifOrientation must read back unchanged.
  int value;
  const char* meaning;
  // The colours as displayed after turning, not as stored.
  Rgb top_left, top_right, bottom_left, bottom_right;
};
// Worked for 6: the stored top row, red then green, becomes the right side, with its column 0 end
// at the top. Red is then top right and green bottom right, and the stored bottom row, blue then
// white, becomes the left side from top to bottom.
const Orientation kOrientations[] = {
    {1, "row 0 top, column 0 left", kRed, kGreen, kBlue, kWhite},
    {2, "row 0 top, column 0 right", kGreen, kRed, kWhite, kBlue},
    {3, "row 0 bottom, column 0 right", kWhite, kBlue, kGreen, kRed},
    {4, "row 0 bottom, column 0 left", kBlue, kWhite, kRed, kGreen},
    {5, "row 0 left, column 0 top", kRed, kBlue, kGreen, kWhite},
    {6, "row 0 right, column 0 top", kBlue, kRed, kWhite, kGreen},
    {7, "row 0 right, column 0 bottom", kWhite, kGreen, kBlue, kRed},
    {8, "row 0 left, column 0 bottom", kGreen, kWhite, kRed, kBlue},
};

TEST(ThumbnailTest, EveryExifOrientationStandsUpright) {
  // The sides differ, so a turn that forgets to swap width and height shows in the size as well as
  // in the colours.
  Surface stored = Quarters(64, 32);
  for (bool big_endian : {false, true}) {
    for (const auto& o : kOrientations) {
      SCOPED_TRACE(std::to_string(o.value) + " " + o.meaning + (big_endian ? " MM" : " II"));
      std::string jpeg = Jpeg(stored.get(), o.value, big_endian);
      // Checked apart from the thumbnail, so that a wrong reading of the tag can be told from a
      // wrong turn of the pixels.
      EXPECT_EQ(ExifOrientation(Bytes(jpeg), jpeg.size()), o.value);
      Thumbnail t = Of(jpeg);
      ASSERT_EQ(t.outcome, PhotoOutcome::kThumbnail);
      // From 5 on the stored rows become columns, so 64 x 32 turns into 32 x 64.
      bool turned = o.value >= 5;
      EXPECT_EQ(Width(t), turned ? 32 : 64);
      EXPECT_EQ(Height(t), turned ? 64 : 32);
      // Each sample is the middle of a quarter, for 64 x 32 the points (16, 8), (48, 8), (16, 24)
      // and (48, 24). That keeps clear of the borders, where JPEG smears the colours into each
      // other. Near allows for the smaller deviations that remain.
      int w = Width(t), h = Height(t);
      struct {
        int x, y;
        Rgb expected;
        const char* corner;
      } corners[] = {{w / 4, h / 4, o.top_left, "top left"},
                     {3 * w / 4, h / 4, o.top_right, "top right"},
                     {w / 4, 3 * h / 4, o.bottom_left, "bottom left"},
                     {3 * w / 4, 3 * h / 4, o.bottom_right, "bottom right"}};
      for (const auto& c : corners) {
        Rgb got = PixelAt(t.image.get(), c.x, c.y);
        EXPECT_TRUE(Near(got, c.expected)) << c.corner << " is " << Show(got) << ", not " << Show(c.expected);
      }
    }
  }
}

TEST(ThumbnailTest, OrientationTagsThatCannotBeUsedCountAsUpright) {
  Surface stored = Quarters(16, 8);
  std::string plain = Jpeg(stored.get());
  EXPECT_EQ(ExifOrientation(Bytes(plain), plain.size()), 1);
  // 9 is just past the last defined orientation, and 0xFFFF is the largest value the 16-bit tag
  // can hold.
  for (int value : {0, 9, 0xFFFF}) {
    std::string jpeg = Jpeg(stored.get(), value);
    EXPECT_EQ(ExifOrientation(Bytes(jpeg), jpeg.size()), 1) << value;
  }
  // The Exif segment's length pointing past the end of the file.
  std::string cut = Jpeg(stored.get(), 6).substr(0, 30);
  // The segment's length field holds 46 and starts at byte 4, so the segment would end at byte 50,
  // but the file has 30. The cut falls inside the first tag, before the orientation, so the 6 that
  // was written cannot be found and upright is the answer.
  EXPECT_EQ(ExifOrientation(Bytes(cut), cut.size()), 1);
}

TEST(ThumbnailTest, ShrinksToTheBoundKeepingTheShape) {
  // The longer side is brought down to the bound and the other follows in proportion: 1600 x 1200
  // shrinks by 192 / 1600 = 0.12 to 192 x 144. For 4000 x 10 the height would be 0.48, which must
  // become 1 because an image without rows could not be drawn. Nothing is enlarged.
  struct Case {
    int width, height, side, thumb_width, thumb_height;
  } cases[] = {
      {1600, 1200, 192, 192, 144},  // decoded at 1/8, then shrunk
      {1200, 1600, 192, 144, 192},
      {100, 50, 192, 100, 50},      // smaller than the bound: as it is
      {4000, 10, 192, 192, 1},      // a sliver keeps a row
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Surface photo = Quarters(c.width, c.height);
    // Both formats must come out at the same size, although only a JPEG can be reduced while it is
    // decoded.
    for (const std::string& bytes : {Jpeg(photo.get()), Png(photo.get())}) {
      Thumbnail t = Of(bytes, c.side);
      ASSERT_EQ(t.outcome, PhotoOutcome::kThumbnail);
      EXPECT_EQ(Width(t), c.thumb_width);
      EXPECT_EQ(Height(t), c.thumb_height);
      // Also for the PNGs: the thumbnail carries no transparency, whatever it was made from.
      EXPECT_EQ(cairo_image_surface_get_format(t.image.get()), CAIRO_FORMAT_RGB24);
    }
  }
}

TEST(ThumbnailTest, PngKeepsItsColoursAndTransparencyLiesOnWhite) {
  Surface quarters = Quarters(40, 20);
  Thumbnail t = Of(Png(quarters.get()));
  ASSERT_EQ(t.outcome, PhotoOutcome::kThumbnail);
  // The points fit the unshrunk 40 x 20 picture, whose quarters meet at (20, 10). Red and blue are
  // both looked at because swapped colour channels would exchange them.
  EXPECT_TRUE(Near(PixelAt(t.image.get(), 5, 5), kRed));
  EXPECT_TRUE(Near(PixelAt(t.image.get(), 35, 15), kWhite));
  EXPECT_TRUE(Near(PixelAt(t.image.get(), 5, 15), kBlue));
  // A new ARGB32 surface is wholly transparent with its colour bytes at zero. Dropping the alpha
  // would make it black, so white proves that it was laid on a background.
  Surface clear(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 10, 10));
  Thumbnail on_white = Of(Png(clear.get()));
  ASSERT_EQ(on_white.outcome, PhotoOutcome::kThumbnail);
  EXPECT_TRUE(Near(PixelAt(on_white.image.get(), 5, 5), kWhite));
}

// Each case starts from a good photo or from plain text and does one kind of damage. What begins
// with a JPEG or PNG signature but cannot be decoded is unreadable. What has no such signature is
// not a photo, whatever it is called.
TEST(ThumbnailTest, DamagedOrMislabelledPhotosAreUnreadableOrNoPhoto) {
  Surface photo = Quarters(64, 48);
  std::string jpeg = Jpeg(photo.get());
  std::string png = Png(photo.get());
  std::string damaged_png = png;
  damaged_png[png.size() / 2] ^= 0x55;  // a chunk's checksum no longer fits
  std::string huge_png = png;
  // Eight bytes of signature, four of length and four of "IHDR" come first, so byte 16 is the
  // highest byte of the width.
  huge_png[16] = 0x7F;  // IHDR width of two thousand million pixels
  std::string huge_jpeg = jpeg;
  // The search starts behind the two bytes of SOI, and its bound keeps the writes up to i + 8
  // inside the string.
  for (std::size_t i = 2; i + 8 < huge_jpeg.size(); ++i) {
    // FF C0 opens the baseline frame header: two bytes of length and one of precision follow, then
    // height at i + 5 and width at i + 7, two bytes each. The casts are needed because a signed
    // char holding FF would compare as -1. If no header were found, the photo would stay good and
    // its case would fail.
    if (static_cast<unsigned char>(huge_jpeg[i]) == 0xFF && static_cast<unsigned char>(huge_jpeg[i + 1]) == 0xC0) {
      huge_jpeg[i + 5] = huge_jpeg[i + 6] = huge_jpeg[i + 7] = huge_jpeg[i + 8] = '\xFF';  // 65535 x 65535
      break;
    }
  }
  std::string overlong_png = png;
  std::size_t idat = png.find("IDAT");
  // A PNG chunk's length stands in the four bytes before its type. The new value has no zero byte,
  // so the literal is taken whole and the file keeps its size.
  overlong_png.replace(idat - 4, 4, "\x7F\xFF\xFF\xF0");  // more bytes than the file has
  struct Case {
    const char* what;
    std::string bytes;
    PhotoOutcome outcome;
  } cases[] = {
      {"a PNG chunk longer than the file", overlong_png, PhotoOutcome::kUnreadable},
      {"a JPEG cut short", jpeg.substr(0, jpeg.size() / 2), PhotoOutcome::kUnreadable},
      {"only the JPEG marker", jpeg.substr(0, 3), PhotoOutcome::kUnreadable},
      {"a JPEG's header and noise", jpeg.substr(0, 20) + std::string(200, '\x42'), PhotoOutcome::kUnreadable},
      {"a JPEG claiming 65535 x 65535", huge_jpeg, PhotoOutcome::kUnreadable},
      {"a PNG cut short", png.substr(0, png.size() - 20), PhotoOutcome::kUnreadable},
      {"a PNG with a damaged chunk", damaged_png, PhotoOutcome::kUnreadable},
      {"a PNG claiming a huge width", huge_png, PhotoOutcome::kUnreadable},
      {"only the PNG signature", png.substr(0, 8), PhotoOutcome::kUnreadable},
      {"a PDF", "%PDF-1.4\n%...", PhotoOutcome::kNotAPhoto},
      {"text named photo.jpg", "just some words", PhotoOutcome::kNotAPhoto},
      {"nothing", "", PhotoOutcome::kNotAPhoto},
  };
  for (const auto& c : cases) {
    Thumbnail t = Of(c.bytes);
    EXPECT_EQ(t.outcome, c.outcome) << c.what;
    // A failed photo must not hand out a half-decoded image.
    EXPECT_EQ(t.image, nullptr) << c.what;
  }
}

// Orientation 8 turns the 30 x 20 photo on its side, hence the width of 20. A missing file counts
// as unreadable, not as no photo. The receipt shows that the content decides and not the .jpg in
// the name. The cut PNG still has its signature and the 25 bytes of IHDR, 33 together, and breaks
// off in the chunk after them.
TEST(ThumbnailTest, FromAFile) {
  testing_support::TempDir dir;
  Surface photo = Quarters(30, 20);
  dir.Write("photo.jpg", Jpeg(photo.get(), 8));
  Thumbnail t = ThumbnailOfFile((dir / "photo.jpg").string());
  ASSERT_EQ(t.outcome, PhotoOutcome::kThumbnail);
  EXPECT_EQ(Width(t), 20);
  EXPECT_EQ(ThumbnailOfFile((dir / "missing.jpg").string()).outcome, PhotoOutcome::kUnreadable);
  dir.Write("receipt.jpg", "%PDF-1.4 named as a photo");
  EXPECT_EQ(ThumbnailOfFile((dir / "receipt.jpg").string()).outcome, PhotoOutcome::kNotAPhoto);
  dir.Write("cut.png", Png(photo.get()).substr(0, 40));
  EXPECT_EQ(ThumbnailOfFile((dir / "cut.png").string()).outcome, PhotoOutcome::kUnreadable);
}

// Keeps only the sum of the lengths, for when the PDF's content is not needed. The closure must be
// a std::size_t that starts at 0.
cairo_status_t CountBytes(void* closure, const unsigned char*, unsigned int length) {
  *static_cast<std::size_t*>(closure) += length;
  // Any other status would put the PDF surface into an error state.
  return CAIRO_STATUS_SUCCESS;
}

// Bytes of a PDF page drawing the thumbnail 40 times; whether it holds JPEG.
std::size_t PdfSizeOf(cairo_surface_t* thumbnail, std::string* pdf_text = nullptr) {
  // The stream functions write into size or text until the surface is finished, so both must
  // outlive it.
  std::size_t size = 0;
  std::string text;
  // Asking for the text chooses AppendTo, otherwise the bytes are only counted. The page is A4 in
  // points.
  cairo_surface_t* pdf = pdf_text ? cairo_pdf_surface_create_for_stream(AppendTo, &text, 595, 842)
                                  : cairo_pdf_surface_create_for_stream(CountBytes, &size, 595, 842);
  cairo_t* cr = cairo_create(pdf);
  for (int i = 0; i < 40; ++i) {
    // Without save and restore the shifts and the halving would add up, and the third picture
    // would already be drawn at an eighth.
    cairo_save(cr);
    cairo_translate(cr, (i % 5) * 110, (i / 5) * 100);
    cairo_scale(cr, 0.5, 0.5);
    cairo_set_source_surface(cr, thumbnail, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_show_page(cr);  // a page each, as entries of a report would be
  }
  cairo_destroy(cr);
  // Finishing writes out what the PDF still lacks, so size and text are complete only after this
  // call.
  cairo_surface_finish(pdf);
  cairo_surface_destroy(pdf);
  if (pdf_text) {
    *pdf_text = text;
    // CountBytes did not run in this case and size is still 0, so the length comes from the text.
    return text.size();
  }
  return size;
}

TEST(ThumbnailTest, EmbeddedAsJpegAPdfStaysSmall) {
  // A photo-like picture: smooth colours, where JPEG does well.
  Surface photo(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 480));
  cairo_t* cr = cairo_create(photo.get());
  // The outer circle has radius 400 about the middle (320, 240), which is just the distance to the
  // corners, so the colours change smoothly over the whole picture.
  cairo_pattern_t* gradient = cairo_pattern_create_radial(200, 200, 10, 320, 240, 400);
  cairo_pattern_add_color_stop_rgb(gradient, 0, 0.9, 0.7, 0.3);
  cairo_pattern_add_color_stop_rgb(gradient, 1, 0.1, 0.3, 0.6);
  cairo_set_source(cr, gradient);
  cairo_paint(cr);
  cairo_pattern_destroy(gradient);
  cairo_destroy(cr);
  std::string jpeg = Jpeg(photo.get());
  // Two thumbnails of the same bytes, so their pixels agree and the JPEG data attached to one of
  // them is the only difference between the PDFs.
  Thumbnail raw = Of(jpeg);
  Thumbnail compressed = Of(jpeg);
  ASSERT_TRUE(EmbedAsJpeg(compressed.image.get()));
  std::string text;
  std::size_t with_jpeg = PdfSizeOf(compressed.image.get(), &text);
  // DCTDecode is the PDF filter for JPEG data. Its name in the file shows that the attached JPEG
  // went in, so a smaller size has the reason the test claims.
  EXPECT_NE(text.find("/DCTDecode"), std::string::npos);
  EXPECT_LT(with_jpeg, PdfSizeOf(raw.image.get()));
}

}  // namespace
}  // namespace attachments
