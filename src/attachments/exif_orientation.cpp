/*
 * Finds the orientation number by walking a JPEG's marker segments to its Exif block, then that
 * block's first TIFF directory. ExifOrientation steps from segment to segment by their stated
 * lengths and hands the block to OrientationInTiff, which reads through a Tiff so that a bad
 * offset ends the search. Whatever is missing, malformed or out of range gives 1.
 */
#include "attachments/exif_orientation.h"

#include <cstring>

namespace attachments {
namespace {

constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint16_t kTypeShort = 3;

// A TIFF block in the byte order its header names; every read is bounds-checked.
class Tiff {
 public:
  Tiff(const std::uint8_t* data, std::size_t size, bool big_endian)
      : data_(data), size_(size), big_endian_(big_endian) {}

  bool U16(std::size_t at, std::uint16_t& out) const {
    // Testing at first keeps the subtraction from wrapping, which a sum such as at + 2 could do
    // for a huge offset.
    if (at > size_ || size_ - at < 2) return false;
    out = big_endian_ ? static_cast<std::uint16_t>(data_[at] << 8 | data_[at + 1])
                      : static_cast<std::uint16_t>(data_[at + 1] << 8 | data_[at]);
    return true;
  }
  bool U32(std::size_t at, std::uint32_t& out) const {
    std::uint16_t a = 0;
    std::uint16_t b = 0;
    if (!U16(at, a) || !U16(at + 2, b)) return false;
    out = big_endian_ ? (std::uint32_t{a} << 16 | b) : (std::uint32_t{b} << 16 | a);
    return true;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  bool big_endian_;
};

// The orientation in the TIFF block of an Exif segment, 1 when absent.
int OrientationInTiff(const std::uint8_t* tiff, std::size_t size) {
  if (size < 8) return 1;
  bool big_endian;
  if (tiff[0] == 'M' && tiff[1] == 'M') {
    big_endian = true;
  } else if (tiff[0] == 'I' && tiff[1] == 'I') {
    big_endian = false;
  } else {
    return 1;
  }
  Tiff t(tiff, size, big_endian);
  std::uint16_t magic = 0;
  std::uint32_t ifd = 0;
  std::uint16_t count = 0;
  if (!t.U16(2, magic) || magic != 42 || !t.U32(4, ifd) || !t.U16(ifd, count)) return 1;
  for (std::uint32_t i = 0; i < count; ++i) {
    // The two-byte count precedes entries of 12 bytes: with ifd 8, entry 1 starts at 8 + 2 + 12 =
    // 22.
    std::size_t entry = std::size_t{ifd} + 2 + 12 * std::size_t{i};
    std::uint16_t tag = 0;
    std::uint16_t type = 0;
    std::uint32_t values = 0;
    std::uint16_t value = 0;
    if (!t.U16(entry, tag) || !t.U16(entry + 2, type) || !t.U32(entry + 4, values) || !t.U16(entry + 8, value))
      return 1;
    if (tag != kOrientationTag) continue;
    // With another type or count these two bytes would not be a lone SHORT.
    if (type != kTypeShort || values != 1 || value < 1 || value > 8) return 1;
    return value;
  }
  return 1;
}

}  // namespace

int ExifOrientation(const std::uint8_t* jpeg, std::size_t size) {
  if (size < 4 || jpeg[0] != 0xFF || jpeg[1] != 0xD8) return 1;
  std::size_t at = 2;
  // Walks the marker segments up to the start of the image data.
  while (at + 4 <= size) {
    if (jpeg[at] != 0xFF) return 1;
    std::uint8_t marker = jpeg[at + 1];
    if (marker == 0xFF) {  // fill byte before a marker
      // Advances one byte, since the second 0xFF may itself begin the marker.
      ++at;
      continue;
    }
    if (marker == 0xDA || marker == 0xD9) return 1;  // start of scan, end of image
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // markers without a length
      at += 2;
      continue;
    }
    // The length includes its own two bytes: 00 10 gives 16, so 14 bytes of body, and the next
    // marker lies 18 bytes on.
    std::size_t length = std::size_t{jpeg[at + 2]} << 8 | jpeg[at + 3];
    if (length < 2 || size - (at + 2) < length) return 1;
    const std::uint8_t* body = jpeg + at + 4;
    std::size_t body_size = length - 2;
    // TIFF offsets count from the byte after this six-byte prefix. APP1 segments without it are
    // passed over.
    if (marker == 0xE1 && body_size >= 6 && std::memcmp(body, "Exif\0\0", 6) == 0)
      return OrientationInTiff(body + 6, body_size - 6);
    at += 2 + length;
  }
  return 1;
}

}  // namespace attachments
