// PNG photos decoded through cairo's PNG reader.
#pragma once

#include <cstddef>
#include <cstdint>

#include "attachments/surface.h"

namespace attachments {

// The image as a cairo surface (ARGB32 or RGB24); null when the data is
// damaged, cut short, not a PNG, or larger than the photo limits allow.
Surface DecodePng(const std::uint8_t* data, std::size_t size);

}  // namespace attachments
