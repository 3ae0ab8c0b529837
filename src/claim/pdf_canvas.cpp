/*
 * Makes the report's PDF with cairo and sets its texts with Pango. Measuring and drawing break a
 * text in the same way, by the summed advances of its characters, so the height TextHeight gives
 * is the one Text fills. While drawing() is false the drawing methods return at once but measuring
 * still works, which lets the same layout code run without output. Impl holds the library objects
 * and the caches that both paths share. Finish has to come last for a complete file; a canvas
 * destroyed without it discards the bytes still to come.
 */
#include "claim/pdf_canvas.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <unordered_map>

#include "attachments/report_photos.h"
#include "attachments/thumbnail.h"
#include "console/device_error.h"
#include "claim/line_breaks.h"

namespace claim {
namespace {

// Indexed by the value of Font, so the order here has to match that enum.
constexpr std::array<const char*, 5> kFontNames = {"DejaVu Sans 8", "DejaVu Sans Bold 8", "DejaVu Sans 6.5",
                                                   "DejaVu Sans Bold 11", "DejaVu Sans Bold 17"};

// cairo's bytes go to the output file, or nowhere while measuring.
cairo_status_t WriteBytes(void* closure, const unsigned char* data, unsigned int length) {
  // A failed write is only reported to cairo as a status, since an exception must not pass through
  // its C code. The sink keeps the error itself, and Finish throws it again.
  auto* sink = static_cast<console::CallbackWriter*>(closure);
  return sink->Write(std::string_view(reinterpret_cast<const char*>(data), length)) ? CAIRO_STATUS_SUCCESS
                                                                                    : CAIRO_STATUS_WRITE_ERROR;
}

// The form cairo reads for a creation date, without a time zone; the zero padding makes month 3
// "03".
std::string Iso8601(const console::DateTime& t) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return buffer;
}

}  // namespace

// In points, 72 to the inch: Letter is 8.5 x 72 = 612 by 11 x 72 = 792, and A4 is 210 by 297 mm
// converted likewise.
PaperSize SizeOf(Paper paper) { return paper == Paper::kLetter ? PaperSize{612, 792} : PaperSize{595.276, 841.89}; }

// Set texts kept for measuring and drawing again: owners, types, dates and
// amounts recur often in a catalog. A cache is emptied when it reaches its
// size.
constexpr std::size_t kMostCachedLayouts = 8192;

// Owns the cairo and Pango objects as raw pointers, which the canvas's destructor releases. cairo
// keeps the address of sink as its closure, so an Impl must stay where it was made.
struct Canvas::Impl {
  explicit Impl(console::OutputFile* output) : sink(output) {}
  console::CallbackWriter sink;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  PangoContext* context = nullptr;
  std::array<PangoFontDescription*, kFontNames.size()> fonts{};
  PangoLayout* measuring = nullptr;
  // Heights of texts that did not pass the one-line test, under Key.
  std::unordered_map<std::string, double> measured;
  // Per font: the advance of each character met so far and the height of
  // one line, so that most texts are known to fit without being set.
  std::array<std::unordered_map<char32_t, double>, kFontNames.size()> advances;
  std::array<double, kFontNames.size()> line_height{};
  // Holds one reference to each layout, so empty it through ForgetDrawn; a plain clear would leak
  // them.
  std::unordered_map<std::string, PangoLayout*> drawn;

  // The bar ends the digits of the width, so that a text beginning with a digit cannot be taken
  // for part of it. Colour is left out because it is applied at drawing time, and one layout
  // serves several colours.
  static std::string Key(std::string_view text, double width, Font font, Align align) {
    return std::to_string(static_cast<int>(font)) + (align == Align::kRight ? "R" : "L") +
           std::to_string(static_cast<int>(width * PANGO_SCALE)) + "|" + std::string(text);
  }
  PangoLayout* NewLayout(std::string_view text, double width, Font font) {
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, fonts[static_cast<std::size_t>(font)]);
    // Only a fallback for texts from Broken, whose lines are already narrower than the layout.
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    return layout;
  }
  void ForgetDrawn() {
    for (auto& [key, layout] : drawn) g_object_unref(layout);
    drawn.clear();
  }
  bool finished = false;
};

Canvas::Canvas(Paper paper, console::OutputFile* output, const DocumentInfo& info)
    : size_(SizeOf(paper)), output_(output), impl_(std::make_unique<Impl>(output)) {
  impl_->surface = cairo_pdf_surface_create_for_stream(WriteBytes, &impl_->sink, size_.width, size_.height);
  cairo_pdf_surface_set_metadata(impl_->surface, CAIRO_PDF_METADATA_TITLE, info.title.c_str());
  cairo_pdf_surface_set_metadata(impl_->surface, CAIRO_PDF_METADATA_SUBJECT, info.subject.c_str());
  cairo_pdf_surface_set_metadata(impl_->surface, CAIRO_PDF_METADATA_CREATOR, "BelongingsBook UTILITY");
  cairo_pdf_surface_set_metadata(impl_->surface, CAIRO_PDF_METADATA_CREATE_DATE, Iso8601(info.date).c_str());
  impl_->cr = cairo_create(impl_->surface);
  impl_->context = pango_cairo_create_context(impl_->cr);
  pango_cairo_context_set_resolution(impl_->context, 72);  // font sizes in points, as the page
  for (std::size_t i = 0; i < kFontNames.size(); ++i) {
    impl_->fonts[i] = pango_font_description_from_string(kFontNames[i]);
  }
  // Needs the context and the fonts made above, and SetHeight below needs this layout, so the
  // order of these steps matters.
  impl_->measuring = impl_->NewLayout("", 100, Font::kBody);
  // The sample is far narrower than 1000 points, so it stays on one line and gives the height of a
  // single line in each font.
  for (std::size_t f = 0; f < kFontNames.size(); ++f)
    impl_->line_height[f] = SetHeight("Ag", 1000, static_cast<Font>(f));
}

Canvas::~Canvas() {
  // The layouts go before the fonts and the context they were made with.
  impl_->ForgetDrawn();
  g_object_unref(impl_->measuring);
  for (PangoFontDescription* font : impl_->fonts) pango_font_description_free(font);
  g_object_unref(impl_->context);
  cairo_destroy(impl_->cr);
  if (!impl_->finished) {
    // Assigned in place: cairo still holds the address of sink and writes through it when the
    // surface is finished.
    impl_->sink = console::CallbackWriter(nullptr);  // the file will not be kept: the rest goes nowhere
    cairo_surface_finish(impl_->surface);
  }
  cairo_surface_destroy(impl_->surface);
}

namespace {

// The code points of valid UTF-8 (the texts come from code page 437).
template <typename Each>
void ForEachCodePoint(std::string_view text, Each each) {
  // The lead byte gives the length, and each following byte adds six bits: C3 A9 starts as 3, then
  // (3 << 6) | 0x29 = 0xE9. At a sequence cut short by the end of the text, the bounds test and
  // substr keep to the bytes there are.
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    const int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k <= extra && i + static_cast<std::size_t>(k) < text.size(); ++k) {
      c = (c << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
    }
    each(c, text.substr(i, static_cast<std::size_t>(extra) + 1));
    i += static_cast<std::size_t>(extra) + 1;
  }
}

// Kerning can make a set text a little wider than the sum of its advances;
// a text this much narrower than its line certainly fits on it.
constexpr double kFitMargin = 3;

}  // namespace

double Canvas::SetWidth(std::string_view one_character, Font font) {
  PangoLayout* layout = impl_->measuring;
  pango_layout_set_font_description(layout, impl_->fonts[static_cast<std::size_t>(font)]);
  // A width of -1 turns wrapping off. The layout is shared with SetHeight, so each of the two sets
  // font, width and text anew.
  pango_layout_set_width(layout, -1);
  pango_layout_set_text(layout, one_character.data(), static_cast<int>(one_character.size()));
  int w = 0, h = 0;
  pango_layout_get_size(layout, &w, &h);
  return static_cast<double>(w) / PANGO_SCALE;
}

// Sets each character once per font and afterwards adds up remembered widths, so kerning is not
// counted; kFitMargin allows for that.
double Canvas::Advance(std::string_view text, Font font) {
  const auto f = static_cast<std::size_t>(font);
  double sum = 0;
  ForEachCodePoint(text, [&](char32_t c, std::string_view bytes) {
    auto [it, fresh] = impl_->advances[f].try_emplace(c, 0.0);
    if (fresh) it->second = SetWidth(bytes, font);
    sum += it->second;
  });
  return sum;
}

bool Canvas::FitsOnOneLine(std::string_view text, double width, Font font) {
  return text.find('\n') == std::string_view::npos && Advance(text, font) <= width - kFitMargin;
}

// Breaks to the same reduced width as FitsOnOneLine. Were the full width used, kerning could make
// Pango wrap a line again and add to the height.
std::string Canvas::Broken(std::string_view text, double width, Font font) {
  return BreakAtBlanks(text, width - kFitMargin, [this, font](std::string_view part) { return Advance(part, font); });
}

double Canvas::SetHeight(std::string_view text, double width, Font font) {
  PangoLayout* layout = impl_->measuring;
  pango_layout_set_font_description(layout, impl_->fonts[static_cast<std::size_t>(font)]);
  pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
  pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
  int w = 0, h = 0;
  pango_layout_get_size(layout, &w, &h);
  return static_cast<double>(h) / PANGO_SCALE;
}

// Tries the cheapest way first: the known line height, then the cache, then setting the text. The
// key uses left alignment throughout because alignment does not change the height.
double Canvas::Measure(std::string_view text, double width, Font font) {
  if (!text.empty() && FitsOnOneLine(text, width, font)) return impl_->line_height[static_cast<std::size_t>(font)];
  const std::string key = Impl::Key(text, width, font, Align::kLeft);
  if (const auto found = impl_->measured.find(key); found != impl_->measured.end()) return found->second;
  // These are plain numbers, so four times as many are kept as layouts: 8192 x 4 = 32,768.
  if (impl_->measured.size() >= kMostCachedLayouts * 4) impl_->measured.clear();
  return impl_->measured[key] = SetHeight(Broken(text, width, font), width, font);
}

double Canvas::TextHeight(std::string_view text, double width, Font font) { return Measure(text, width, font); }

void Canvas::Text(double x, double y, std::string_view text, double width, Font font, Align align, Colour colour) {
  if (!drawing() || text.empty()) return;
  const std::string key = Impl::Key(text, width, font, align);
  auto found = impl_->drawn.find(key);
  if (found == impl_->drawn.end()) {
    // Has to come before the new layout is stored, or that one would be released with the rest. It
    // also invalidates found, which is assigned again below.
    if (impl_->drawn.size() >= kMostCachedLayouts) impl_->ForgetDrawn();
    PangoLayout* layout = impl_->NewLayout(Broken(text, width, font), width, font);
    pango_layout_set_alignment(layout, align == Align::kRight ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT);
    found = impl_->drawn.emplace(key, layout).first;
  }
  cairo_set_source_rgb(impl_->cr, colour.r, colour.g, colour.b);
  cairo_move_to(impl_->cr, x, y);
  pango_cairo_show_layout(impl_->cr, found->second);
}

void Canvas::FillRect(double x, double y, double w, double h, Colour colour) {
  if (!drawing()) return;
  cairo_set_source_rgb(impl_->cr, colour.r, colour.g, colour.b);
  cairo_rectangle(impl_->cr, x, y, w, h);
  cairo_fill(impl_->cr);
}

void Canvas::Picture(double x, double y, double side, cairo_surface_t* image) {
  if (!drawing()) return;
  attachments::PaintThumbnail(impl_->cr, image, x, y, side);
}

// The saved state keeps the painter's colours, clips and transformations from reaching what is
// drawn afterwards.
void Canvas::Paint(const std::function<void(cairo_t*)>& paint) {
  if (!drawing()) return;
  cairo_save(impl_->cr);
  paint(impl_->cr);
  cairo_restore(impl_->cr);
}

void Canvas::Line(double x1, double y1, double x2, double y2, double width, Colour colour) {
  if (!drawing()) return;
  cairo_set_source_rgb(impl_->cr, colour.r, colour.g, colour.b);
  cairo_set_line_width(impl_->cr, width);
  cairo_move_to(impl_->cr, x1, y1);
  cairo_line_to(impl_->cr, x2, y2);
  cairo_stroke(impl_->cr);
}

void Canvas::NextPage() {
  if (drawing()) cairo_show_page(impl_->cr);
}

// Emits the last page itself, so NextPage belongs between pages and not after the last. Nothing
// can be drawn once the surface is finished.
void Canvas::Finish() {
  cairo_show_page(impl_->cr);
  cairo_surface_finish(impl_->surface);
  impl_->finished = true;
  // Checked before cairo's status, which would say only that a write failed, while the sink has
  // the original error.
  if (impl_->sink.failed()) impl_->sink.Rethrow();
  if (cairo_surface_status(impl_->surface) != CAIRO_STATUS_SUCCESS) {
    throw console::DeviceError(
        console::error_code::kDeviceIoError,
        std::string("cannot make the PDF: ") + cairo_status_to_string(cairo_surface_status(impl_->surface)));
  }
}

}  // namespace claim
