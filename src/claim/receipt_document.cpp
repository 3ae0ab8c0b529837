/*
 * Opens a PDF with poppler and answers for its page count, page sizes and drawing. Open yields an
 * object just for a document that loaded and has a page, so the other methods use the document
 * pointer unchecked. ExtentOf and Draw fetch their page by index and release it before they
 * return.
 */
#include "claim/receipt_document.h"

#include <glib.h>
#include <poppler.h>

namespace claim {

struct ReceiptDocument::Impl {
  PopplerDocument* document = nullptr;
  ~Impl() {
    if (document != nullptr) g_object_unref(document);
  }
};

namespace {

struct PageRelease {
  void operator()(PopplerPage* page) const { g_object_unref(page); }
};
using Page = std::unique_ptr<PopplerPage, PageRelease>;

}  // namespace

ReceiptDocument::ReceiptDocument(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ReceiptDocument::~ReceiptDocument() = default;

std::unique_ptr<ReceiptDocument> ReceiptDocument::Open(const std::string& path) {
  GError* error = nullptr;
  // Poppler wants a URI, and a relative path has none, so such a path ends in null here.
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, &error);
  if (uri == nullptr) {
    g_clear_error(&error);
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->document = poppler_document_new_from_file(uri, nullptr, &error);
  g_free(uri);
  g_clear_error(&error);
  if (impl->document == nullptr || poppler_document_get_n_pages(impl->document) < 1) return nullptr;
  return std::unique_ptr<ReceiptDocument>(new ReceiptDocument(std::move(impl)));
}

int ReceiptDocument::pages() const { return poppler_document_get_n_pages(impl_->document); }

PageExtent ReceiptDocument::ExtentOf(int index) const {
  const Page page(poppler_document_get_page(impl_->document, index));
  PageExtent extent;
  // An index poppler has no page for leaves the extent at 0 by 0.
  if (page) poppler_page_get_size(page.get(), &extent.width, &extent.height);
  return extent;
}

void ReceiptDocument::Draw(int index, cairo_t* cr) const {
  const Page page(poppler_document_get_page(impl_->document, index));
  if (page) poppler_page_render_for_printing(page.get(), cr);
}

}  // namespace claim
