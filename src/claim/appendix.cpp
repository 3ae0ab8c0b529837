/*
 * Plans and draws the appendix in two steps. The plan walks the entries in table order, splits
 * their attachments into those drawn on pages and those merely named, and counts the pages of the
 * PDFs. Drawing then walks the plan, with the helpers handing the position on through the pager's
 * y. It also works on a canvas that does not draw: photos and receipts are then left unopened, yet
 * y must end up in the same place, or the page breaks of the two runs would differ.
 */
#include "claim/appendix.h"

#include <algorithm>

#include "attachments/jpeg_encoder.h"
#include "attachments/thumbnail.h"
#include "claim/receipt_document.h"
#include "claim/report_parts.h"

namespace claim {
namespace {

constexpr Colour kUnreadableShade{0.88, 0.88, 0.88};
constexpr Colour kFrame{0.6, 0.6, 0.6};
constexpr Colour kNoteColour{0.25, 0.25, 0.25};
constexpr double kCaptionGap = 6;

std::string Dot() { return " \u00B7 "; }

std::string EntryCaption(const ClaimData& data, const AppendixItem& item) {
  // Indexing reads the entry afresh from the catalog's files and returns it by value; binding it
  // to a const reference keeps that copy alive to the end of the function.
  const ClaimEntry& e = data.entries[item.entry_index];
  std::string caption = "Entry " + std::to_string(e.number);
  if (!e.description.empty()) caption += Dot() + Shown(e.description);
  return caption + Dot() + item.name;
}

// The entries in the order the table lists them.
std::vector<std::uint32_t> TableOrder(const ClaimData& data) {
  std::vector<std::uint32_t> order;
  for (const ClaimGroup& g : data.groups) order.insert(order.end(), g.entries.begin(), g.entries.end());
  return order;
}

// The caption above a picture; the height it took.
double DrawCaption(Pager& pager, const std::string& caption, Font font = Font::kBodyBold,
                   Colour colour = {0, 0, 0}) {
  Canvas& c = pager.canvas();
  const double h = c.TextHeight(caption, pager.width(), font);
  c.Text(pager.left(), pager.y, caption, pager.width(), font, Align::kLeft, colour);
  pager.y += h;
  return h;
}

// A grey box saying why the picture is missing, in the width of the page.
void DrawUnreadable(Pager& pager, const char* text) {
  Canvas& c = pager.canvas();
  // Four tenths of the page width high, but no higher than what is left of the page: at a width of
  // 500 the box is 200 high, or 150 where just 150 remain.
  const double h = std::min(pager.room_left(), pager.width() * 0.4);
  c.FillRect(pager.left(), pager.y, pager.width(), h, kUnreadableShade);
  c.Text(pager.left(), pager.y + h / 2 - 6, text, pager.width(), Font::kBody, Align::kLeft);
  pager.y += h;
}

// Fits a w x h picture into the box below `y`, centred across the page; the
// scale and where its top left corner goes.
struct Fit {
  double x, y, scale;
};
Fit FitInto(const Pager& pager, double w, double h) {
  // The smaller ratio fits both sides and keeps the proportions; it may exceed 1, so a small
  // picture is enlarged. A 1200 x 1600 picture in a box of 500 x 600 gets min(0.417, 0.375) =
  // 0.375, becomes 450 x 600 and starts 25 from the left. Neither `w` nor `h` may be zero.
  const double scale = std::min(pager.width() / w, pager.room_left() / h);
  return {pager.left() + (pager.width() - w * scale) / 2, pager.y, scale};
}

// Decoded only when drawing: the photo takes the rest of its page whatever
// its size.
void DrawPhoto(Pager& pager, const AppendixItem& item) {
  Canvas& c = pager.canvas();
  if (!c.drawing()) return;
  const attachments::Thumbnail photo = attachments::ThumbnailOfFile(item.path, kAppendixPhotoSide);
  if (photo.outcome != attachments::PhotoOutcome::kThumbnail) {
    DrawUnreadable(pager, attachments::kUnreadablePhotoText);
    return;
  }
  // Borrowed from `photo`, which has to stay in scope until the painting is done.
  cairo_surface_t* image = photo.image.get();
  const double w = cairo_image_surface_get_width(image);
  const double h = cairo_image_surface_get_height(image);
  attachments::EmbedAsJpeg(image, kAppendixJpegQuality);
  const Fit fit = FitInto(pager, w, h);
  c.Paint([&](cairo_t* cr) {
    // Moving comes before scaling, as the offset is in page units and would otherwise be scaled
    // too. The source is set after both, because cairo fixes its placement by the transformation
    // in force at that moment.
    cairo_translate(cr, fit.x, fit.y);
    cairo_scale(cr, fit.scale, fit.scale);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
  });
}

void DrawReceiptPage(Pager& pager, const ReceiptDocument& document, int index) {
  Canvas& c = pager.canvas();
  const PageExtent extent = document.ExtentOf(index);
  // Checked before FitInto, which divides by both sides.
  if (extent.width <= 0 || extent.height <= 0) {
    DrawUnreadable(pager, kUnreadableDocumentText);
    return;
  }
  const Fit fit = FitInto(pager, extent.width, extent.height);
  c.Paint([&](cairo_t* cr) {
    cairo_rectangle(cr, fit.x, fit.y, extent.width * fit.scale, extent.height * fit.scale);
    cairo_set_source_rgb(cr, kFrame.r, kFrame.g, kFrame.b);
    cairo_set_line_width(cr, 0.5);
    // Keeps the rectangle as the path, so that the clip can use it again to hold the document's
    // drawing inside the frame. The frame is stroked before the scaling, so its line stays 0.5
    // wide at whatever scale the page gets.
    cairo_stroke_preserve(cr);
    cairo_clip(cr);
    cairo_translate(cr, fit.x, fit.y);
    cairo_scale(cr, fit.scale, fit.scale);
    document.Draw(index, cr);
  });
}

// "page 3 of 500; pages 21 to 500 are not drawn here"
std::string PageCaption(const AppendixItem& item, int index) {
  std::string caption = ", page " + std::to_string(index + 1) + " of " + std::to_string(item.pages);
  const int drawn = std::min(item.pages, kMostReceiptPages);
  // The note goes on the last page drawn: with a limit of 20, a receipt of 500 pages gets it at
  // index 19, naming pages 21 to 500.
  if (index + 1 == drawn && item.pages > drawn) {
    caption += "; pages " + std::to_string(drawn + 1) + " to " + std::to_string(item.pages) +
               " are not drawn here, the file itself is kept with the entry";
  }
  return caption;
}

// The first item stays on the page of the appendix heading. The flag is shared by photos and
// receipts, so whichever comes first clears it for the rest.
void BeginItemPage(Pager& pager, bool& first) {
  if (!first) pager.NewPage();
  first = false;
}

void DrawReceipt(Pager& pager, const ClaimData& data, const AppendixItem& item, bool& first) {
  // Only a drawing canvas opens the file again: the plan counted its pages.
  std::unique_ptr<ReceiptDocument> document;
  if (pager.canvas().drawing() && item.pages > 0) document = ReceiptDocument::Open(item.path);
  // An unreadable PDF still takes a page, drawn alike on both kinds of canvas. Here y stops below
  // the box, so the list of other files can follow on the same page.
  if (item.pages == 0) {
    BeginItemPage(pager, first);
    DrawCaption(pager, EntryCaption(data, item));
    pager.y += kCaptionGap;
    DrawUnreadable(pager, kUnreadableDocumentText);
    return;
  }
  for (int index = 0; index < std::min(item.pages, kMostReceiptPages); ++index) {
    BeginItemPage(pager, first);
    DrawCaption(pager, EntryCaption(data, item) + PageCaption(item, index));
    pager.y += kCaptionGap;
    if (pager.canvas().drawing()) {
      if (document) {
        DrawReceiptPage(pager, *document, index);
      } else {
        DrawUnreadable(pager, kUnreadableDocumentText);  // gone or changed since it was counted
      }
    }
    // Reaches the foot of the page whether a page, a grey box or nothing was drawn above, which
    // keeps both runs in step.
    pager.y += pager.room_left();  // the page is the receipt's
  }
}

void DrawOthers(Pager& pager, const ClaimData& data, const AppendixPlan& plan) {
  if (plan.others.empty()) return;
  Canvas& c = pager.canvas();
  const std::string heading = "Other attached files";
  const double h = c.TextHeight(heading, pager.width(), Font::kHeading) + 4;
  pager.Room(h + 40);
  // Asked after Room, which may have changed the position; the gap is wanted only below something
  // else.
  if (!pager.at_top()) pager.y += 16;
  c.Text(pager.left(), pager.y, heading, pager.width(), Font::kHeading);
  pager.y += h;
  for (const AppendixItem& item : plan.others) {
    const std::string line = EntryCaption(data, item);
    // Measured with the same width and font DrawCaption uses, plus the 3 added below, so the room
    // asked for is the room taken.
    pager.Room(c.TextHeight(line, pager.width(), Font::kBody) + 3);
    DrawCaption(pager, line, Font::kBody);
    pager.y += 3;
  }
}

}  // namespace

AppendixPlan PlanAppendix(const ClaimData& data) {
  AppendixPlan plan;
  for (std::uint32_t i : TableOrder(data)) {
    const ClaimEntry& e = data.entries[i];
    for (const attachments::Attachment& a : e.attached) {
      AppendixItem item{i, a.name, e.attachment_folder + "/" + a.name, a.type, 0};
      if (a.type == attachments::ContentType::kPdf) {
        // A PDF that does not open keeps 0 pages and is still planned, so the appendix shows it as
        // unreadable rather than dropping it.
        if (const auto document = ReceiptDocument::Open(item.path)) item.pages = document->pages();
        plan.pages.push_back(item);
      } else if (attachments::IsPhotoType(a.type)) {
        plan.pages.push_back(item);
      } else {
        plan.others.push_back(item);
      }
    }
  }
  return plan;
}

void DrawAppendix(Pager& pager, const ClaimData& data, const AppendixPlan& plan) {
  if (plan.empty()) return;
  Canvas& c = pager.canvas();
  pager.NewPage();
  const std::string heading = "Photos and receipts";
  c.Text(pager.left(), pager.y, heading, pager.width(), Font::kTitle);
  pager.y += c.TextHeight(heading, pager.width(), Font::kTitle) + 4;
  DrawCaption(pager,
              "Each photo of the entries reported, and each page of their PDF receipts, on a page of its own; "
              "the entry number, its description and the file name above it.",
              Font::kBody, kNoteColour);
  pager.y += 10;
  bool first = true;
  for (const AppendixItem& item : plan.pages) {
    if (item.type == attachments::ContentType::kPdf) {
      DrawReceipt(pager, data, item, first);
      continue;
    }
    BeginItemPage(pager, first);
    DrawCaption(pager, EntryCaption(data, item));
    pager.y += kCaptionGap;
    DrawPhoto(pager, item);
    pager.y += pager.room_left();  // the page is the photo's
  }
  DrawOthers(pager, data, plan);
}

}  // namespace claim
