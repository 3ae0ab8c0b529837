// Cairo image surfaces owned by a unique_ptr.
#pragma once

#include <cairo.h>

#include <memory>

namespace attachments {

struct SurfaceRelease {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

// Takes a surface cairo made; an error surface (or none) becomes null.
inline Surface Adopt(cairo_surface_t* surface) {
  if (surface == nullptr) return nullptr;
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  return Surface(surface);
}

}  // namespace attachments
