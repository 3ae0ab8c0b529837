// For the tests of the claim package: a household of twelve belongings at
// COMPLETE (notes, a serial number with hyphens, a VALUE typed "1,500",
// one room in three spellings), photos and PDF receipts made here (a JPEG
// of any size, a header claiming more pixels than any camera makes, a
// receipt of any number of pages with text only it holds), attachments
// laid into the store, and Python's openpyxl, where it is installed, to
// read a workbook back.
#pragma once

#include <cairo-pdf.h>
#include <cairo.h>

#include <filesystem>
#include <string>
#include <vector>

#include "attachments/jpeg_encoder.h"
#include "attachments/surface.h"
#include "claim/report_test_support.h"

namespace claim_test {

using report_test::Item;
using report_test::KardoHarness;

// Twelve entries at COMPLETE, the captions of OWNER(s) and LOCATION "WHO"
// and "ROOM" (report_test::WriteCatalogWithCaptions). Entry 2's VALUE is
// typed "1,500", entry 6's ORIGINAL COST "$99"; entries 1, 5 and 9 stand in
// "Living Room", "  living room " and "LIVING ROOM"; entry 4 is deleted.
inline std::vector<Item> Twelve() {
  std::vector<Item> items(12);
  const char* descriptions[12] = {"SOFA",        "TELEVISION", "BED FRAME",  "OLD CHAIR",   "ARMCHAIR",
                                  "DESK LAMP",   "MICROWAVE",  "TOASTER",    "BOOKCASE",    "RANGE COOKER",
                                  "FRIDGE",      "KETTLE"};
  const char* rooms[12] = {"Living Room", "LIVING ROOM", "BEDROOM", "BEDROOM", "  living room ", "BEDROOM",
                           "KITCHEN",     "Kitchen",     "LIVING ROOM", "KITCHEN", "KITCHEN", ""};
  for (int i = 0; i < 12; ++i) {
    Item& it = items[static_cast<std::size_t>(i)];
    it.description = descriptions[i];
    it.location = rooms[i];
    it.value = std::to_string(100 * (i + 1));
    it.owner = i % 2 ? "ANN" : "ann";
    it.model = "MODEL " + std::to_string(i + 1);
    it.cost = std::to_string(50 * (i + 1));
  }
  items[1].value = "1,500";
  items[1].serial = "SN-4471-AB-992";
  items[1].note = "wall mount";
  items[1].note1 = "receipt in box 1";
  items[1].note2 = "appraised 2019 by Smith & Co.";
  items[1].address = "12 HIGH STREET";
  items[1].city = "SPRINGFIELD, IL";
  items[1].note3rd = "GIFT";
  items[1].other = "SILVER";
  items[1].purchase_date = "03-15-19";
  items[1].purchased_from = "BEST BUY";
  items[3].status = catalog::kStatusDeleted;
  items[5].cost = "$99";
  return items;
}

// A photo-like JPEG of `width` x `height`.
inline std::string Photo(int width, int height) {
  attachments::Surface s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  cairo_t* cr = cairo_create(s.get());
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, width, height);
  cairo_pattern_add_color_stop_rgb(gradient, 0, 0.9, 0.6, 0.2);
  cairo_pattern_add_color_stop_rgb(gradient, 1, 0.1, 0.2, 0.5);
  cairo_set_source(cr, gradient);
  cairo_paint(cr);
  cairo_pattern_destroy(gradient);
  cairo_destroy(cr);
  return attachments::EncodeJpeg(s.get(), 90);
}

// A small JPEG whose frame header claims `width` x `height`: a decoder
// that trusted it would ask for width * height * 4 bytes.
inline std::string JpegClaiming(int width, int height) {
  std::string jpeg = Photo(16, 16);
  const std::size_t sof = jpeg.find("\xFF\xC0", 2);
  jpeg[sof + 5] = static_cast<char>(height >> 8);
  jpeg[sof + 6] = static_cast<char>(height & 0xFF);
  jpeg[sof + 7] = static_cast<char>(width >> 8);
  jpeg[sof + 8] = static_cast<char>(width & 0xFF);
  return jpeg;
}

inline cairo_status_t AppendTo(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// A receipt of `pages` pages (A6), page n saying "<word> PAGE n" in its
// own embedded font, so that the words are found only where its pages are
// drawn.
inline std::string Receipt(const std::string& word, int pages) {
  std::string pdf;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(AppendTo, &pdf, 298, 420);
  cairo_t* cr = cairo_create(surface);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 14);
  for (int n = 1; n <= pages; ++n) {
    cairo_move_to(cr, 30, 60);
    cairo_show_text(cr, (word + " PAGE " + std::to_string(n)).c_str());
    cairo_rectangle(cr, 30, 100, 200, 80);
    cairo_stroke(cr);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  return pdf;
}

// Lays `bytes` into the store as entry `entry`'s attachment `name`.
inline void Attach(KardoHarness& h, int entry, const std::string& name, const std::string& bytes) {
  const std::string folder = "KARDO.ATT/" + std::to_string(entry);
  std::filesystem::create_directories(h.dir / folder);
  h.dir.Write(folder + "/" + name, bytes);
}

// A Python with openpyxl (Debian's python3-openpyxl), or "" when none is
// installed.
inline std::string PythonWithOpenpyxl() {
  for (const char* python : {"/usr/bin/python3", "python3"}) {
    if (std::system((std::string(python) + " -c 'import openpyxl' >/dev/null 2>&1").c_str()) == 0) return python;
  }
  return "";
}

}  // namespace claim_test
