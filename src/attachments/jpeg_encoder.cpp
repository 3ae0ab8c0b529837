/*
 * Compresses an RGB24 image surface to JPEG in memory with libjpeg. EncodeJpeg checks the surface
 * and copies CompressInto's buffer into a string; EmbedAsJpeg hangs a further copy on the surface
 * itself. Failure comes back as an empty string or false, not as an exception.
 */
#include "attachments/jpeg_encoder.h"

// clang-format off
#include <cstdio>   // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>
// clang-format on

#include <csetjmp>
#include <cstdlib>
#include <cstring>

namespace attachments {
namespace {

struct ErrorJump {
  // Must stay the first member: libjpeg hands back a pointer to it, which JumpOnError casts to the
  // whole struct.
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

[[noreturn]] void JumpOnError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1);
}

// Compresses into a buffer libjpeg allocates with malloc; holds no C++
// object with a destructor, since errors jump back into it.
bool CompressInto(cairo_surface_t* image, int quality, unsigned char** out, unsigned long* out_size) {
  jpeg_compress_struct info;
  ErrorJump err;
  info.err = jpeg_std_error(&err.base);
  err.base.error_exit = JumpOnError;
  // setjmp returns 0 when first called and 1 after JumpOnError, so this branch is the error path
  // for the libjpeg calls below.
  if (setjmp(err.jump) != 0) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, out, out_size);
  info.image_width = static_cast<JDIMENSION>(cairo_image_surface_get_width(image));
  info.image_height = static_cast<JDIMENSION>(cairo_image_surface_get_height(image));
  info.input_components = 4;
  // RGB24 pixels are native 32-bit words, which on a little-endian machine lie in memory as blue,
  // green, red and an unused byte.
  info.in_color_space = JCS_EXT_BGRX;
  // The defaults depend on in_color_space, so that is set before; they also reset the quality, so
  // that is set after.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  unsigned char* data = cairo_image_surface_get_data(image);
  int stride = cairo_image_surface_get_stride(image);
  // jpeg_write_scanlines advances next_scanline, which ends the loop.
  while (info.next_scanline < info.image_height) {
    JSAMPROW row[1] = {data + static_cast<std::ptrdiff_t>(stride) * info.next_scanline};
    jpeg_write_scanlines(&info, row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

std::string EncodeJpeg(cairo_surface_t* image, int quality) {
  if (cairo_surface_get_type(image) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(image) != CAIRO_FORMAT_RGB24)
    return {};
  cairo_surface_flush(image);
  // Null and 0 make jpeg_mem_dest allocate the buffer itself.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  bool done = CompressInto(image, quality, &buffer, &size);
  std::string bytes;
  if (done && buffer != nullptr) bytes.assign(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  return bytes;
}

bool EmbedAsJpeg(cairo_surface_t* image, int quality) {
  std::string bytes = EncodeJpeg(image, quality);
  if (bytes.empty()) return false;
  // Cairo keeps this pointer and calls free on it when done, so it cannot point into the local
  // string.
  auto* copy = static_cast<unsigned char*>(std::malloc(bytes.size()));
  if (copy == nullptr) return false;
  std::memcpy(copy, bytes.data(), bytes.size());
  cairo_status_t status =
      cairo_surface_set_mime_data(image, CAIRO_MIME_TYPE_JPEG, copy, bytes.size(), std::free, copy);
  if (status != CAIRO_STATUS_SUCCESS) {
    // Cairo did not take the copy over, so it is still ours to free.
    std::free(copy);
    return false;
  }
  return true;
}

}  // namespace attachments
