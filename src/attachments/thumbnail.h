// The small upright image of a photo that the claim report draws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "attachments/surface.h"

namespace attachments {

// Longer side of a thumbnail in pixels: at the report's 1.2 inches a side,
// about 160 dots per inch.
inline constexpr int kThumbnailSide = 192;

enum class PhotoOutcome {
  kThumbnail,   // image holds the thumbnail
  kUnreadable,  // a JPEG or PNG by its first bytes, but damaged or too large
  kNotAPhoto,   // neither JPEG nor PNG
};

struct Thumbnail {
  PhotoOutcome outcome = PhotoOutcome::kNotAPhoto;
  Surface image;  // RGB24, longer side at most the side asked for
};

// The thumbnail of a photo held in memory: JPEGs turned upright by their
// Exif orientation, both types shrunk to fit max_side. Never throws for
// what the data holds.
Thumbnail ThumbnailOf(const std::uint8_t* data, std::size_t size, int max_side = kThumbnailSide);

// The same for a stored file; a file that cannot be read is unreadable.
Thumbnail ThumbnailOfFile(const std::string& path, int max_side = kThumbnailSide);

// The thumbnail of the file at `path` as JPEG bytes; empty when there is
// none (see thumbnail_jpeg.h, which the programs call it through).
std::string MadeThumbnailJpeg(const std::string& path, int max_side, int quality);

// Paints the thumbnail centred in the square box at (x, y) with side
// `side` (in the context's units), its shape kept; in a PDF it is
// embedded as JPEG.
void PaintThumbnail(cairo_t* cr, cairo_surface_t* thumbnail, double x, double y, double side);

}  // namespace attachments
