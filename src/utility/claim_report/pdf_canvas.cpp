/*
 * Draws text, rectangles and lines onto PDF pages with cairo and pango, and measures wrapped text
 * with the same layouts. Cairo hands the PDF's bytes to WriteBytes, which passes them to the
 * output file or drops them when there is none. A write error cannot leave cairo as an exception,
 * so it waits in the sink until Finish throws it. A canvas destroyed without Finish lets no
 * further bytes through.
 */
#include "utility/claim_report/pdf_canvas.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cerrno>
#include <cstdio>

#include "console/device_error.h"

namespace utility::claim {
namespace {

// Indexed by the value of Font in Layout, so the order here must follow that enum. The numbers are
// sizes in points.
constexpr std::array<const char*, 5> kFontNames = {"DejaVu Sans 8", "DejaVu Sans Bold 8", "DejaVu Sans 6.5",
                                                   "DejaVu Sans Bold 11", "DejaVu Sans Bold 17"};

// Where cairo's bytes go: the output file, or nowhere while measuring. A
// failure is kept to be thrown once cairo has given up.
struct Sink {
  OutputFile* output = nullptr;
  bool failed = false;
  int code = 0;
  std::string message;
};

cairo_status_t WriteBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* sink = static_cast<Sink*>(closure);
  // The first failure stands: later calls cannot overwrite its code and message.
  if (sink->failed) return CAIRO_STATUS_WRITE_ERROR;
  if (sink->output == nullptr) return CAIRO_STATUS_SUCCESS;
  try {
    sink->output->Write(std::string_view(reinterpret_cast<const char*>(data), length));
  } catch (const console::DeviceError& error) {
    sink->failed = true;
    sink->code = error.code();
    sink->message = error.what();
    return CAIRO_STATUS_WRITE_ERROR;
  }
  return CAIRO_STATUS_SUCCESS;
}

std::string Iso8601(const console::DateTime& t) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return buffer;
}

}  // namespace

// In points, 72 to the inch: Letter is 8.5 by 11 inches, 8.5 * 72 = 612 and 11 * 72 = 792; A4 is
// 210 by 297 mm, 210 / 25.4 * 72 = 595.276.
PaperSize SizeOf(Paper paper) {
  return paper == Paper::kLetter ? PaperSize{612, 792} : PaperSize{595.276, 841.89};
}

struct Canvas::Impl {
  Sink sink;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  std::array<PangoLayout*, kFontNames.size()> layouts{};
  bool finished = false;
};

Canvas::Canvas(Paper paper, OutputFile* output, const DocumentInfo& info)
    : size_(SizeOf(paper)), output_(output), impl_(std::make_unique<Impl>()) {
  impl_->sink.output = output;
  // Cairo keeps the address of the sink, which stays put because Impl lives on the heap.
  impl_->surface = cairo_pdf_surface_create_for_stream(WriteBytes, &impl_->sink, size_.width, size_.height);
  cairo_pdf_surface_set_metadata(impl_->surface, CAIRO_PDF_METADATA_TITLE, info.title.c_str());
  cairo_pdf_surface_set_metadata(impl_->surface, CAIRO_PDF_METADATA_SUBJECT, info.subject.c_str());
  cairo_pdf_surface_set_metadata(impl_->surface, CAIRO_PDF_METADATA_CREATOR, "BelongingsBook UTILITY");
  cairo_pdf_surface_set_metadata(impl_->surface, CAIRO_PDF_METADATA_CREATE_DATE, Iso8601(info.date).c_str());
  impl_->cr = cairo_create(impl_->surface);
  PangoContext* context = pango_cairo_create_context(impl_->cr);
  pango_cairo_context_set_resolution(context, 72);  // font sizes in points, as the page
  for (std::size_t i = 0; i < kFontNames.size(); ++i) {
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* font = pango_font_description_from_string(kFontNames[i]);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    impl_->layouts[i] = layout;
  }
  // Each layout holds its own reference to the context, so this gives up only the constructor's.
  g_object_unref(context);
}

Canvas::~Canvas() {
  for (PangoLayout* layout : impl_->layouts) g_object_unref(layout);
  cairo_destroy(impl_->cr);
  if (!impl_->finished) {
    impl_->sink.failed = true;  // nothing more reaches a file that will not be kept
    cairo_surface_finish(impl_->surface);
  }
  cairo_surface_destroy(impl_->surface);
}

// The layout is shared by all calls with the same font and keeps the text until the next one, so
// use it before calling again. Pango counts in 1/1024 point: a width of 100 becomes 102400.
void* Canvas::Layout(std::string_view text, double width, Font font) {
  PangoLayout* layout = impl_->layouts[static_cast<std::size_t>(font)];
  pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
  pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
  return layout;
}

double Canvas::TextHeight(std::string_view text, double width, Font font) {
  auto* layout = static_cast<PangoLayout*>(Layout(text, width, font));
  int w = 0, h = 0;
  pango_layout_get_size(layout, &w, &h);
  return static_cast<double>(h) / PANGO_SCALE;
}

void Canvas::Text(double x, double y, std::string_view text, double width, Font font, Align align, Colour colour) {
  if (!drawing() || text.empty()) return;
  auto* layout = static_cast<PangoLayout*>(Layout(text, width, font));
  pango_layout_set_alignment(layout, align == Align::kRight ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT);
  cairo_set_source_rgb(impl_->cr, colour.r, colour.g, colour.b);
  cairo_move_to(impl_->cr, x, y);
  pango_cairo_show_layout(impl_->cr, layout);
  pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
}

void Canvas::FillRect(double x, double y, double w, double h, Colour colour) {
  if (!drawing()) return;
  cairo_set_source_rgb(impl_->cr, colour.r, colour.g, colour.b);
  cairo_rectangle(impl_->cr, x, y, w, h);
  cairo_fill(impl_->cr);
}

// The stroke is centred on the line: at y 100 a horizontal one of width 1 covers 99.5 to 100.5.
void Canvas::Line(double x1, double y1, double x2, double y2, double width, Colour colour) {
  if (!drawing()) return;
  cairo_set_source_rgb(impl_->cr, colour.r, colour.g, colour.b);
  cairo_set_line_width(impl_->cr, width);
  cairo_move_to(impl_->cr, x1, y1);
  cairo_line_to(impl_->cr, x2, y2);
  cairo_stroke(impl_->cr);
}

// Called between pages, not after the last, which Finish emits: three pages take two calls.
void Canvas::NextPage() {
  if (drawing()) cairo_show_page(impl_->cr);
}

void Canvas::Finish() {
  cairo_show_page(impl_->cr);
  // Writes the rest of the PDF, so a failed write can only be ruled out after this.
  cairo_surface_finish(impl_->surface);
  impl_->finished = true;
  // Looked at before cairo's status, which would tell of a write error without the device's code
  // and message.
  if (impl_->sink.failed) throw console::DeviceError(impl_->sink.code, impl_->sink.message);
  if (cairo_surface_status(impl_->surface) != CAIRO_STATUS_SUCCESS) {
    throw console::DeviceError(console::error_code::kDeviceIoError,
                               std::string("cannot make the PDF: ") +
                                   cairo_status_to_string(cairo_surface_status(impl_->surface)));
  }
}

}  // namespace utility::claim
