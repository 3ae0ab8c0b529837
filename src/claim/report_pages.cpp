/*
 * Breaks the report into pages as blocks are added, closing each page with its footer.
 */
#include "claim/report_pages.h"

namespace claim {

Pager::Pager(Canvas& canvas, std::string footer_text, int total_pages)
    : canvas_(canvas), footer_text_(std::move(footer_text)), total_pages_(total_pages) {}

bool Pager::Room(double height) {
  // On a page 842 points high bottom() is 778, so at y 700 a block of 78 stays and one of 79 moves
  // on.
  if (y + height <= bottom() || y <= kMargin) return false;
  NewPage();
  return true;
}

void Pager::NewPage() {
  // The footer prints page_, so it must come before the move and the count.
  Footer();
  canvas_.NextPage();
  ++page_;
  y = kMargin;
}

int Pager::End() {
  Footer();
  return page_;
}

void Pager::Footer() {
  const double line_y = canvas_.size().height - kMargin - kFooterHeight + 8;
  canvas_.Line(left(), line_y, left() + width(), line_y, 0.5, {0.4, 0.4, 0.4});
  const std::string of = "Page " + std::to_string(page_) + " of " + std::to_string(total_pages_ ? total_pages_ : page_);
  canvas_.Text(left(), line_y + 4, footer_text_, width() * 0.75, Font::kSmall);
  canvas_.Text(left(), line_y + 4, of, width(), Font::kSmall, Align::kRight);
}

}  // namespace claim
