// JPEG photos decoded with libjpeg-turbo at a reduced scale, so a thumbnail
// never needs the photo's full-size pixels.
#pragma once

#include <cstddef>
#include <cstdint>

#include "attachments/surface.h"

namespace attachments {

// The stored pixels (not yet turned by the Exif orientation) as an RGB24
// surface whose longer side is the smallest scale of 1/8 .. 8/8 that still
// reaches min_side (the full size when the photo is smaller). Null when the
// data is damaged, cut short, not a JPEG, or beyond the photo limits.
Surface DecodeJpegScaled(const std::uint8_t* data, std::size_t size, int min_side);

}  // namespace attachments
