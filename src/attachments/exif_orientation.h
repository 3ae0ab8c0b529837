// The orientation a camera recorded in a JPEG's Exif block (APP1, IFD0 tag
// 0x0112): how the stored pixels must be turned to stand upright.
#pragma once

#include <cstddef>
#include <cstdint>

namespace attachments {

// 1 upright, 2 mirrored left-right, 3 turned 180 degrees, 4 mirrored top to
// bottom, 5 mirrored along the main diagonal, 6 to be turned 90 degrees
// clockwise, 7 mirrored along the other diagonal, 8 to be turned 90 degrees
// anticlockwise. A JPEG without the tag, or with a damaged or out-of-range
// one, is upright (1).
int ExifOrientation(const std::uint8_t* jpeg, std::size_t size);

// Whether the orientation swaps width and height.
inline bool SwapsSides(int orientation) { return orientation >= 5 && orientation <= 8; }

}  // namespace attachments
