// Thumbnails compressed as JPEG, so a PDF embeds a few kilobytes per photo
// instead of its raw pixels.
#pragma once

#include <string>

#include "attachments/surface.h"

namespace attachments {

inline constexpr int kThumbnailJpegQuality = 85;

// The RGB24 surface's pixels as a baseline JPEG; empty when the surface
// is not RGB24 or cannot be encoded.
std::string EncodeJpeg(cairo_surface_t* image, int quality);

// Attaches the JPEG form of an RGB24 surface as its mime data, which
// cairo's PDF surface then embeds in place of the pixels. False when it
// could not be encoded (the surface is then embedded as pixels).
bool EmbedAsJpeg(cairo_surface_t* image, int quality = kThumbnailJpegQuality);

}  // namespace attachments
