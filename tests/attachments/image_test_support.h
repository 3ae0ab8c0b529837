// Small generated photos for the thumbnail tests: four coloured quarters,
// encoded as JPEG (with an Exif orientation when asked) or PNG.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

#include "console/concat.h"
#include "attachments/jpeg_encoder.h"
#include "attachments/surface.h"

namespace attachments::testing_images {

struct Rgb {
  int r, g, b;
};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kGreen{0, 255, 0};
inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kWhite{255, 255, 255};

// Top left red, top right green, bottom left blue, bottom right white.
inline Surface Quarters(int width, int height) {
  Surface s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  cairo_t* cr = cairo_create(s.get());
  const Rgb colours[4] = {kRed, kGreen, kBlue, kWhite};
  for (int q = 0; q < 4; ++q) {
    cairo_set_source_rgb(cr, colours[q].r / 255.0, colours[q].g / 255.0, colours[q].b / 255.0);
    cairo_rectangle(cr, (q % 2) * width / 2.0, (q / 2) * height / 2.0, width / 2.0, height / 2.0);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  cairo_surface_flush(s.get());
  return s;
}

// An APP1 Exif segment with IFD0 holding a first tag (ImageDescription)
// and then the orientation, in either byte order.
inline std::string ExifSegment(int orientation, bool big_endian) {
  auto u16 = [&](unsigned v) {
    return big_endian ? std::string{char(v >> 8), char(v & 0xFF)} : std::string{char(v & 0xFF), char(v >> 8)};
  };
  auto u32 = [&](unsigned long v) { return big_endian ? u16(v >> 16) + u16(v & 0xFFFF) : u16(v & 0xFFFF) + u16(v >> 16); };
  std::string tiff = std::string(big_endian ? "MM" : "II") + u16(42) + u32(8) + u16(2);
  tiff += u16(0x010E) + u16(2) + u32(4) + "abc" + std::string(1, '\0');
  tiff += u16(0x0112) + u16(3) + u32(1) + u16(static_cast<unsigned>(orientation)) + u16(0);
  tiff += u32(0);
  std::string body = std::string("Exif\0\0", 6) + tiff;
  std::size_t length = body.size() + 2;
  return std::string("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + body;
}

// The surface as a JPEG; with an orientation, an Exif segment after SOI.
inline std::string Jpeg(cairo_surface_t* image, int orientation = 0, bool big_endian = false) {
  std::string jpeg = EncodeJpeg(image, 95);
  if (orientation == 0) return jpeg;
  return jpeg.substr(0, 2) + ExifSegment(orientation, big_endian) + jpeg.substr(2);
}

inline cairo_status_t AppendTo(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

inline std::string Png(cairo_surface_t* image) {
  std::string png;
  cairo_surface_write_to_png_stream(image, AppendTo, &png);
  return png;
}

// The colour at (x, y) of an RGB24 or ARGB32 surface.
inline Rgb PixelAt(cairo_surface_t* s, int x, int y) {
  cairo_surface_flush(s);
  const unsigned char* row = cairo_image_surface_get_data(s) + cairo_image_surface_get_stride(s) * y;
  std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
  return Rgb{static_cast<int>(p >> 16 & 0xFF), static_cast<int>(p >> 8 & 0xFF), static_cast<int>(p & 0xFF)};
}

inline bool Near(Rgb a, Rgb b) {
  auto close = [](int x, int y) { return x - y < 48 && y - x < 48; };
  return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

inline std::string Show(Rgb c) {
  return console::Concat({"(", std::to_string(c.r), ",", std::to_string(c.g), ",", std::to_string(c.b), ")"});
}

}  // namespace attachments::testing_images
