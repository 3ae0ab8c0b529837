// A PDF receipt attached to an entry, opened with poppler so that its pages
// can be drawn into the report as vector pages: their text stays text, a
// reader of the report can search and copy it.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>

namespace claim {

// The most pages of one receipt the report draws; the rest are named. A
// receipt is a page or two: a longer PDF (a manual) would otherwise make
// the report as long as itself.
inline constexpr int kMostReceiptPages = 20;

struct PageExtent {
  double width = 0;   // points
  double height = 0;
};

class ReceiptDocument {
 public:
  // The document at `path`; null when it cannot be read as a PDF (damaged,
  // cut short, encrypted with a password, not a PDF at all).
  static std::unique_ptr<ReceiptDocument> Open(const std::string& path);
  ~ReceiptDocument();
  ReceiptDocument(const ReceiptDocument&) = delete;
  ReceiptDocument& operator=(const ReceiptDocument&) = delete;

  int pages() const;
  // Page `index` (0-based): its size, and drawn onto `cr` with its top
  // left corner at the origin of the context's user space, 1 point a unit.
  PageExtent ExtentOf(int index) const;
  void Draw(int index, cairo_t* cr) const;

 private:
  struct Impl;
  explicit ReceiptDocument(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace claim
