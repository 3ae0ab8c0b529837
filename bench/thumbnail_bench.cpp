// Times the thumbnails of a folder of photos (JPEG or PNG): each decoded
// at a reduced scale, shrunk and painted into a PDF of A4 pages, nine a
// page at 1.2 inches, embedded as JPEG; prints the count, the times and
// the PDF's size beside the photos' own.
// Usage: thumbnail_bench DIR [OUT.pdf]   (make photos with ImageMagick:
//   for i in $(seq 1000); do convert -size 640x480 -seed $i plasma:fractal p$i.jpg; done)
#include <cairo-pdf.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "attachments/report_photos.h"
#include "attachments/thumbnail.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: thumbnail_bench DIR [OUT.pdf]\n");
    return 2;
  }
  std::vector<std::filesystem::path> photos;
  std::uintmax_t photo_bytes = 0;
  for (const auto& item : std::filesystem::directory_iterator(argv[1])) {
    if (!item.is_regular_file()) continue;
    photos.push_back(item.path());
    photo_bytes += item.file_size();
  }
  std::sort(photos.begin(), photos.end());
  const std::string out = argc > 2 ? argv[2] : "/tmp/thumbnail_bench.pdf";
  const double point = 72.0;
  const auto start = std::chrono::steady_clock::now();
  cairo_surface_t* pdf = cairo_pdf_surface_create(out.c_str(), 595, 842);
  cairo_t* cr = cairo_create(pdf);
  double decoding = 0;
  std::size_t unreadable = 0;
  for (std::size_t i = 0; i < photos.size(); ++i) {
    const auto decode_start = std::chrono::steady_clock::now();
    attachments::Thumbnail t = attachments::ThumbnailOfFile(photos[i].string());
    decoding += Seconds(decode_start);
    if (t.outcome != attachments::PhotoOutcome::kThumbnail) {
      ++unreadable;
      continue;
    }
    const int slot = static_cast<int>(i % 9);
    attachments::PaintThumbnail(cr, t.image.get(), 60 + (slot % 3) * 1.6 * point, 60 + (slot / 3) * 1.6 * point,
                                1.2 * point);
    if (slot == 8) cairo_show_page(cr);
  }
  cairo_destroy(cr);
  cairo_surface_finish(pdf);
  cairo_surface_destroy(pdf);
  const double total = Seconds(start);
  std::printf("%zu photos (%.1f MB), %zu unreadable: %.2f s in all, %.2f s decoding and shrinking; PDF %.1f MB (%s)\n",
              photos.size(), photo_bytes / 1e6, unreadable, total, decoding,
              std::filesystem::file_size(out) / 1e6, out.c_str());
  return 0;
}
