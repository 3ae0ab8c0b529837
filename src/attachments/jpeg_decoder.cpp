#include "attachments/jpeg_decoder.h"

// clang-format off
#include <cstdio>   // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <csetjmp>

#include "attachments/photo_limits.h"

namespace attachments {
namespace {

// libjpeg reports a fatal error by calling error_exit, which must not
// return: it jumps back to DecodeInto. DecodeInto therefore holds no C++
// object with a destructor.
struct ErrorJump {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  bool cut_short;
};

[[noreturn]] void JumpOnError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1);
}

// Warnings are not printed; data that ends early makes the photo damaged.
void NoteWarning(j_common_ptr info, int level) {
  auto* err = reinterpret_cast<ErrorJump*>(info->err);
  if (level < 0 && err->base.msg_code == JWRN_JPEG_EOF) err->cut_short = true;
}

// Ends the decoding of a progressive JPEG whose scans never stop coming.
void LimitScans(j_common_ptr info) {
  auto* d = reinterpret_cast<j_decompress_ptr>(info);
  if (d->input_scan_number > kMaxJpegScans) JumpOnError(info);
}

// The scale num/8 whose longer side first reaches min_side.
unsigned int ScaleNumerator(unsigned int longer_side, int min_side) {
  for (unsigned int n = 1; n < 8; ++n) {
    if ((longer_side * n + 7) / 8 >= static_cast<unsigned int>(min_side)) return n;
  }
  return 8;
}

bool IsCmyk(J_COLOR_SPACE space) { return space == JCS_CMYK || space == JCS_YCCK; }

// One row of CMYK (Adobe's inverted values when the file says so) as RGB24.
void CmykRowToRgb(const JSAMPLE* cmyk, unsigned char* out, JDIMENSION width, bool inverted) {
  for (JDIMENSION x = 0; x < width; ++x) {
    unsigned int c = cmyk[4 * x], m = cmyk[4 * x + 1], y = cmyk[4 * x + 2], k = cmyk[4 * x + 3];
    if (!inverted) {
      c = 255 - c;
      m = 255 - m;
      y = 255 - y;
      k = 255 - k;
    }
    // Inverted values: 255 means no ink, so red is c * k / 255.
    out[4 * x + 0] = static_cast<unsigned char>(y * k / 255);
    out[4 * x + 1] = static_cast<unsigned char>(m * k / 255);
    out[4 * x + 2] = static_cast<unsigned char>(c * k / 255);
    out[4 * x + 3] = 0xFF;
  }
}

cairo_surface_t* DecodeInto(const std::uint8_t* data, std::size_t size, int min_side) {
  jpeg_decompress_struct info;
  ErrorJump err;
  jpeg_progress_mgr progress;
  cairo_surface_t* volatile surface = nullptr;
  info.err = jpeg_std_error(&err.base);
  err.base.error_exit = JumpOnError;
  err.base.emit_message = NoteWarning;
  err.cut_short = false;
  if (setjmp(err.jump) != 0) {
    jpeg_destroy_decompress(&info);
    if (surface != nullptr) cairo_surface_destroy(surface);
    return nullptr;
  }
  jpeg_create_decompress(&info);
  info.mem->max_memory_to_use = 1L << 30;
  progress.progress_monitor = LimitScans;
  info.progress = &progress;
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  std::uint64_t pixels = std::uint64_t{info.image_width} * info.image_height;
  if (pixels == 0 || pixels > kMaxJpegPixels) JumpOnError(reinterpret_cast<j_common_ptr>(&info));
  bool cmyk = IsCmyk(info.jpeg_color_space);
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
  info.scale_num = ScaleNumerator(info.image_width > info.image_height ? info.image_width : info.image_height,
                                  min_side);
  info.scale_denom = 8;
  info.dct_method = JDCT_ISLOW;
  jpeg_start_decompress(&info);
  surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(info.output_width),
                                       static_cast<int>(info.output_height));
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) JumpOnError(reinterpret_cast<j_common_ptr>(&info));
  unsigned char* pixels_out = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  JSAMPARRAY cmyk_row = cmyk ? (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                         info.output_width * 4, 1)
                             : nullptr;
  while (info.output_scanline < info.output_height) {
    unsigned char* row = pixels_out + static_cast<std::ptrdiff_t>(stride) * info.output_scanline;
    if (cmyk) {
      jpeg_read_scanlines(&info, cmyk_row, 1);
      CmykRowToRgb(cmyk_row[0], row, info.output_width, info.saw_Adobe_marker);
    } else {
      JSAMPROW rows[1] = {row};
      jpeg_read_scanlines(&info, rows, 1);
    }
    if (err.cut_short) JumpOnError(reinterpret_cast<j_common_ptr>(&info));
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  if (err.cut_short) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  cairo_surface_mark_dirty(surface);
  return surface;
}

}  // namespace

Surface DecodeJpegScaled(const std::uint8_t* data, std::size_t size, int min_side) {
  if (size == 0) return nullptr;
  return Adopt(DecodeInto(data, size, min_side < 1 ? 1 : min_side));
}

}  // namespace attachments
