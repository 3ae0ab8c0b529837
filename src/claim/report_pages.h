// The pages of the claim report: margins, the move to a new page when the
// next block does not fit, and the footer of every page (the catalog, the
// report date and "Page i of n").
#pragma once

#include <string>

#include "claim/pdf_canvas.h"

namespace claim {

class Pager {
 public:
  // `total_pages` is 0 while the report is only measured.
  Pager(Canvas& canvas, std::string footer_text, int total_pages);

  Canvas& canvas() { return canvas_; }
  double left() const { return kMargin; }
  double width() const { return canvas_.size().width - 2 * kMargin; }
  double y = kMargin;

  // Makes sure `height` points fit below `y`, beginning a new page when
  // they do not (a page that is still empty takes them anyway, so an
  // oversized block cannot loop). True when a new page was begun.
  bool Room(double height);
  void NewPage();
  // Draws the footer of the last page; the number of pages.
  int End();
  int page() const { return page_; }
  // The height left on the page below `y`.
  double room_left() const { return bottom() - y; }
  // Whether nothing has been put on the page yet.
  bool at_top() const { return y <= kMargin; }

 private:
  static constexpr double kMargin = 40;
  static constexpr double kFooterHeight = 24;
  double bottom() const { return canvas_.size().height - kMargin - kFooterHeight; }
  void Footer();

  Canvas& canvas_;
  std::string footer_text_;
  int total_pages_;
  int page_ = 1;
};

}  // namespace claim
