// Turning decoded pixels upright and shrinking them to thumbnail size.
#pragma once

#include "attachments/surface.h"

namespace attachments {

// A new surface with the pixels turned or mirrored as the Exif orientation
// (1 to 8) asks; any other value copies them unchanged.
Surface Orient(cairo_surface_t* image, int orientation);

// A new opaque RGB24 surface whose longer side is at most max_side
// (smaller images keep their size), transparent parts laid on white.
Surface FitWithin(cairo_surface_t* image, int max_side);

}  // namespace attachments
