#include "attachments/png_decoder.h"

#include <cstring>

#include "attachments/photo_limits.h"

namespace attachments {
namespace {

struct MemoryReader {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at;
};

cairo_status_t ReadFromMemory(void* closure, unsigned char* out, unsigned int length) {
  auto* reader = static_cast<MemoryReader*>(closure);
  if (reader->size - reader->at < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(out, reader->data + reader->at, length);
  reader->at += length;
  return CAIRO_STATUS_SUCCESS;
}

std::uint32_t BigEndian32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// Checked before cairo sees the file: cairo would claim the memory for
// whatever size the header states.
bool HeaderWithinLimits(const std::uint8_t* data, std::size_t size) {
  if (size < 24 || std::memcmp(data, "\x89PNG\r\n\x1A\n", 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0)
    return false;
  std::uint64_t width = BigEndian32(data + 16);
  std::uint64_t height = BigEndian32(data + 20);
  return width > 0 && height > 0 && width * height <= kMaxPngPixels;
}

// Every chunk's stated length within the bytes that follow it, up to the
// end chunk: libpng would claim memory for whatever length a chunk states
// before finding the data missing.
bool ChunksFitTheFile(const std::uint8_t* data, std::size_t size) {
  std::size_t at = 8;
  while (size - at >= 12) {
    std::uint64_t length = BigEndian32(data + at);
    if (length > size - at - 12) return false;
    if (std::memcmp(data + at + 4, "IEND", 4) == 0) return true;
    at += 12 + static_cast<std::size_t>(length);
  }
  return false;
}

}  // namespace

Surface DecodePng(const std::uint8_t* data, std::size_t size) {
  if (!HeaderWithinLimits(data, size) || !ChunksFitTheFile(data, size)) return nullptr;
  MemoryReader reader{data, size, 0};
  return Adopt(cairo_image_surface_create_from_png_stream(ReadFromMemory, &reader));
}

}  // namespace attachments
