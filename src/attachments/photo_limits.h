// Bounds on the photos the thumbnails are drawn from: above them a photo
// counts as unreadable, so that a crafted header cannot make the program
// claim gigabytes of memory.
#pragma once

#include <cstdint>

namespace attachments {

// Pixels of the stored image, before any scaling (a 108-megapixel phone
// camera stays below).
inline constexpr std::uint64_t kMaxJpegPixels = 150'000'000;
// PNGs are decoded at full size, four bytes a pixel.
inline constexpr std::uint64_t kMaxPngPixels = 50'000'000;
// Progressive JPEGs with more scans than this are damaged or hostile.
inline constexpr int kMaxJpegScans = 500;

}  // namespace attachments
