// Fuzz target for the JPEG side of the thumbnails: the Exif orientation
// reader and the scaled libjpeg-turbo decoding, turned and shrunk.
//
// The regression test runs every kept input through this same function.
#include <cstdint>

#include "attachments/exif_orientation.h"
#include "thumbnail_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  int orientation = attachments::ExifOrientation(data, size);
  fuzz_checks::Require(orientation >= 1 && orientation <= 8, "jpeg_fuzz", "an orientation out of range");
  fuzz_checks::CheckThumbnail(data, size, 48, "jpeg_fuzz");
  return 0;
}
