// A PDF drawn with cairo, its text set with pango in DejaVu Sans (found
// through fontconfig): real text a reader can search and copy. Lengths are
// points. A canvas without an output measures text but draws nothing, so
// a report can be laid out once to count its pages before it is drawn.
// The drawing canvas measures each text again, as the first did, rather
// than keeping every height of the first pass: what a report holds in
// memory does not grow with its pages (most texts fit on one line, which
// the sum of their characters' advances tells without setting them).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <cairo.h>

#include "claim/paper.h"
#include "console/clock.h"
#include "console/output_file.h"

namespace claim {

struct PaperSize {
  double width;
  double height;
};
PaperSize SizeOf(Paper paper);

enum class Font { kBody, kBodyBold, kSmall, kHeading, kTitle };
enum class Align { kLeft, kRight };

struct Colour {
  double r, g, b;
};

struct DocumentInfo {
  std::string title;
  std::string subject;
  console::DateTime date;
};

class Canvas {
 public:
  // Draws into `output`; with no output, measures only.
  Canvas(Paper paper, console::OutputFile* output, const DocumentInfo& info);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  bool drawing() const { return output_ != nullptr; }
  PaperSize size() const { return size_; }

  // The height of UTF-8 `text` set in `font`, wrapped at blanks to `width`
  // (a word longer than the whole line broken between characters, see
  // line_breaks.h).
  double TextHeight(std::string_view text, double width, Font font);
  void Text(double x, double y, std::string_view text, double width, Font font, Align align = Align::kLeft,
            Colour colour = {0, 0, 0});
  void FillRect(double x, double y, double w, double h, Colour colour);
  void Line(double x1, double y1, double x2, double y2, double width, Colour colour);
  // Paints a cairo image surface into the square box at (x, y) of `side`.
  void Picture(double x, double y, double side, cairo_surface_t* image);
  // Lets `paint` draw on the page's cairo context (its state saved and
  // restored around it); nothing while measuring.
  void Paint(const std::function<void(cairo_t*)>& paint);
  void NextPage();
  // Ends the document; a failed write throws DeviceError.
  void Finish();

 private:
  struct Impl;
  double Measure(std::string_view text, double width, Font font);
  bool FitsOnOneLine(std::string_view text, double width, Font font);
  double Advance(std::string_view text, Font font);
  std::string Broken(std::string_view text, double width, Font font);
  double SetWidth(std::string_view one_character, Font font);
  double SetHeight(std::string_view text, double width, Font font);

  PaperSize size_;
  console::OutputFile* output_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace claim
