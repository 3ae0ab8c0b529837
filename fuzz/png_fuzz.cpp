// Fuzz target for the PNG side of the thumbnails: the header check and
// cairo's PNG reader, shrunk onto white.
//
// The regression test runs every kept input through this same function.
#include <cstdint>

#include "thumbnail_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_checks::CheckThumbnail(data, size, 48, "png_fuzz");
  return 0;
}
