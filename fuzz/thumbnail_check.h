// What the photo fuzz targets require of every thumbnail: whatever the
// bytes, one is made within its bounds, or the photo is unreadable, or the
// bytes are no photo at all; anything else aborts, so that libFuzzer keeps
// the input.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "attachments/content_type.h"
#include "attachments/thumbnail.h"

namespace fuzz_checks {

inline void Require(bool condition, const char* target, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "%s: %s\n", target, what);
  std::abort();
}

inline void CheckThumbnail(const std::uint8_t* data, std::size_t size, int side, const char* target) {
  attachments::Thumbnail thumbnail = attachments::ThumbnailOf(data, size, side);
  // A JPEG target's input may well begin as a PNG, and the other way round.
  bool photo = attachments::IsPhotoType(attachments::TypeOfContent(data, size));
  switch (thumbnail.outcome) {
    case attachments::PhotoOutcome::kThumbnail: {
      Require(photo && thumbnail.image != nullptr, target, "a thumbnail of something that is neither JPEG nor PNG");
      int width = cairo_image_surface_get_width(thumbnail.image.get());
      int height = cairo_image_surface_get_height(thumbnail.image.get());
      Require(width >= 1 && height >= 1 && width <= side && height <= side, target, "a thumbnail out of bounds");
      break;
    }
    case attachments::PhotoOutcome::kUnreadable:
      Require(photo && thumbnail.image == nullptr, target, "an unreadable photo that is neither JPEG nor PNG");
      break;
    case attachments::PhotoOutcome::kNotAPhoto:
      Require(!photo, target, "a photo taken for no photo");
      break;
  }
}

}  // namespace fuzz_checks
