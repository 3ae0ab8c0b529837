/*
 * Makes new cairo image surfaces from existing ones, leaving the source's pixels as they were.
 * Orient copies pixel by pixel, asking StoredPlace where each displayed pixel comes from;
 * FitWithin lets cairo resample onto a white surface. Both return null when the new surface cannot
 * be had.
 */
#include "attachments/image_transform.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace attachments {
namespace {

struct Pixels {
  unsigned char* data;
  int width;
  int height;
  int stride;

  explicit Pixels(cairo_surface_t* s)
      : data(cairo_image_surface_get_data(s)),
        width(cairo_image_surface_get_width(s)),
        height(cairo_image_surface_get_height(s)),
        stride(cairo_image_surface_get_stride(s)) {}
  // Rows are stride bytes apart, which may exceed width * 4. The cast widens the product beyond
  // int, and pixels are taken as 32 bits wide.
  std::uint32_t* Row(int y) const { return reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(stride) * y); }
};

// Where the displayed pixel (x, y) lies in the stored image of w by h.
void StoredPlace(int orientation, int x, int y, int w, int h, int& sx, int& sy) {
  // Orientation 6 with a stored 4 by 3 image: displayed (2, 0), the top right corner, gives sx =
  // 0, sy = 3 - 1 - 2 = 0, the stored top left.
  switch (orientation) {
    case 2: sx = w - 1 - x; sy = y; break;
    case 3: sx = w - 1 - x; sy = h - 1 - y; break;
    case 4: sx = x; sy = h - 1 - y; break;
    case 5: sx = y; sy = x; break;
    case 6: sx = y; sy = h - 1 - x; break;
    case 7: sx = w - 1 - y; sy = h - 1 - x; break;
    case 8: sx = w - 1 - y; sy = x; break;
    default: sx = x; sy = y; break;
  }
}

}  // namespace

Surface Orient(cairo_surface_t* image, int orientation) {
  cairo_surface_flush(image);
  Pixels from(image);
  bool swap = orientation >= 5 && orientation <= 8;
  int width = swap ? from.height : from.width;
  int height = swap ? from.width : from.height;
  Surface out = Adopt(cairo_image_surface_create(cairo_image_surface_get_format(image), width, height));
  if (!out) return nullptr;
  Pixels to(out.get());
  for (int y = 0; y < height; ++y) {
    std::uint32_t* row = to.Row(y);
    for (int x = 0; x < width; ++x) {
      int sx = 0;
      int sy = 0;
      StoredPlace(orientation, x, y, from.width, from.height, sx, sy);
      row[x] = from.Row(sy)[sx];
    }
  }
  // Cairo must be told that the pixels were written behind its back.
  cairo_surface_mark_dirty(out.get());
  return out;
}

Surface FitWithin(cairo_surface_t* image, int max_side) {
  int width = cairo_image_surface_get_width(image);
  int height = cairo_image_surface_get_height(image);
  int longer = width > height ? width : height;
  // 4000 by 3000 with max_side 400 gives 0.1, so 400 by 300.
  double scale = (longer > max_side && longer > 0) ? static_cast<double>(max_side) / longer : 1.0;
  int out_width = static_cast<int>(std::lround(width * scale));
  int out_height = static_cast<int>(std::lround(height * scale));
  // A thin image can round to nothing: 1000 by 1 at 0.1 gives a height of 0.
  if (out_width < 1) out_width = 1;
  if (out_height < 1) out_height = 1;
  Surface out = Adopt(cairo_image_surface_create(CAIRO_FORMAT_RGB24, out_width, out_height));
  if (!out) return nullptr;
  cairo_t* cr = cairo_create(out.get());
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  // Scaling by the rounded sizes makes the image fill the surface to its edges.
  cairo_scale(cr, static_cast<double>(out_width) / width, static_cast<double>(out_height) / height);
  cairo_set_source_surface(cr, image, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  // A cairo context keeps its first error, so one check covers the drawing above; it must come
  // before the destroy.
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  if (status != CAIRO_STATUS_SUCCESS) return nullptr;
  cairo_surface_flush(out.get());
  return out;
}

}  // namespace attachments
