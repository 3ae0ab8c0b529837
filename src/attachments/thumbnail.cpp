/*
 * Makes small upright pictures from JPEG and PNG bytes and paints them. The content's type picks
 * the decoder, the result is shrunk, and a JPEG is then turned if needed; a null surface at any of
 * these steps becomes the unreadable outcome. Files are probed by their first bytes before being
 * loaded whole and handed to the in-memory path.
 */
#include "attachments/thumbnail.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "attachments/content_type.h"
#include "attachments/exif_orientation.h"
#include "attachments/image_transform.h"
#include "attachments/jpeg_decoder.h"
#include "attachments/jpeg_encoder.h"
#include "attachments/png_decoder.h"
#include "attachments/store_limits.h"

namespace attachments {
namespace {

Thumbnail Unreadable() { return Thumbnail{PhotoOutcome::kUnreadable, nullptr}; }

Thumbnail Made(Surface image) {
  if (!image) return Unreadable();
  return Thumbnail{PhotoOutcome::kThumbnail, std::move(image)};
}

}  // namespace

Thumbnail ThumbnailOf(const std::uint8_t* data, std::size_t size, int max_side) {
  if (max_side < 1) max_side = 1;
  switch (TypeOfContent(data, size)) {
    case ContentType::kJpeg: {
      // A 4000 by 3000 photo with max_side 192 decodes at 1/8 to 500 by 375, since that already
      // reaches 192; FitWithin then does the rest.
      Surface stored = DecodeJpegScaled(data, size, max_side);
      if (!stored) return Unreadable();
      // Shrunk before it is turned: turning then works on few pixels.
      Surface small = FitWithin(stored.get(), max_side);
      if (!small) return Unreadable();
      int orientation = ExifOrientation(data, size);
      if (orientation == 1) return Made(std::move(small));
      return Made(Orient(small.get(), orientation));
    }
    case ContentType::kPng: {
      Surface full = DecodePng(data, size);
      if (!full) return Unreadable();
      return Made(FitWithin(full.get(), max_side));
    }
    case ContentType::kPdf:
    case ContentType::kFile:
      break;
  }
  return Thumbnail{};
}

Thumbnail ThumbnailOfFile(const std::string& path, int max_side) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Unreadable();
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  // Checked before the buffer is allocated; a negative size is how tellg reports failure.
  if (size < 0 || static_cast<std::uint64_t>(size) > kMaxAttachmentBytes) return Unreadable();
  in.seekg(0);
  // A receipt as PDF is never read further than its first bytes.
  std::uint8_t probe[kTypeProbeBytes] = {};
  in.read(reinterpret_cast<char*>(probe), sizeof probe);
  if (!IsPhotoType(TypeOfContent(probe, static_cast<std::size_t>(in.gcount())))) return Thumbnail{};
  // A file shorter than the probe leaves the stream at end of file and failed, and the second read
  // would then fail too.
  in.clear();
  in.seekg(0);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) return Unreadable();
  return ThumbnailOf(bytes.data(), bytes.size(), max_side);
}

std::string MadeThumbnailJpeg(const std::string& path, int max_side, int quality) {
  const Thumbnail thumbnail = ThumbnailOfFile(path, max_side);
  if (thumbnail.outcome != PhotoOutcome::kThumbnail) return {};
  return EncodeJpeg(thumbnail.image.get(), quality);
}

void PaintThumbnail(cairo_t* cr, cairo_surface_t* thumbnail, double x, double y, double side) {
  const double width = cairo_image_surface_get_width(thumbnail);
  const double height = cairo_image_surface_get_height(thumbnail);
  if (width <= 0 || height <= 0) return;
  // The longer side fills the box: 192 by 144 pixels with side 86.4 give scale 0.45 and a height
  // of 64.8, leaving 10.8 above and below.
  const double scale = side / std::max(width, height);
  const unsigned char* jpeg = nullptr;
  unsigned long jpeg_size = 0;
  cairo_surface_get_mime_data(thumbnail, CAIRO_MIME_TYPE_JPEG, &jpeg, &jpeg_size);
  // Attached before painting, so that a PDF surface finds it, and only when none is there yet. If
  // encoding fails, the pixels are painted as they are.
  if (jpeg == nullptr) EmbedAsJpeg(thumbnail);
  cairo_save(cr);
  // Translated before scaling, so the offsets stay in the caller's units.
  cairo_translate(cr, x + (side - width * scale) / 2, y + (side - height * scale) / 2);
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, thumbnail, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace attachments
