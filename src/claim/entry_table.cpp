// The table of entries: a group per location, sorted by description, each
// entry on one row (two at DETAIL and COMPLETE, the second with the detail
// fields under the same columns) and below them every other field of the
// level that holds anything, captioned; long texts wrapped at blanks inside
// their column, the column heads repeated on every page, a subtotal per
// group. An amount that does not read whole stands as typed, marked, with
// the amount it was read as below it.
#include <algorithm>
#include <array>

#include "attachments/thumbnail.h"
#include "console/numbers.h"
#include "claim/money.h"
#include "claim/report_parts.h"

namespace claim {
namespace {

constexpr std::size_t kColumns = 6;
// The serial number's column takes a 14-character serial on one line.
constexpr std::array<double, kColumns> kShares = {0.075, 0.205, 0.18, 0.19, 0.18, 0.17};
constexpr std::array<bool, kColumns> kRightAligned = {true, false, false, false, false, true};
constexpr double kPad = 2.5;
constexpr Colour kRule{0.75, 0.75, 0.75};
constexpr Colour kHeadShade{0.88, 0.9, 0.93};
constexpr Colour kDetailColour{0.25, 0.25, 0.25};

// Thumbnails of an entry's photos: 1 inch, in a row under the entry.
constexpr double kPhotoSide = 72;
constexpr double kPhotoGap = 8;
constexpr Colour kUnreadableShade{0.92, 0.92, 0.92};

using Cells = std::array<std::string, kColumns>;

struct Table {
  std::array<double, kColumns> x{}, w{};
  Cells head, detail_head;
  bool detailed = false;
};

Table TableOf(const Pager& pager, const ClaimData& data) {
  Table t;
  double x = pager.left();
  for (std::size_t i = 0; i < kColumns; ++i) {
    t.x[i] = x;
    t.w[i] = pager.width() * kShares[i];
    x += t.w[i];
  }
  t.head = {"ENTRY", "DESCRIPTION", "MODEL#", "SERIAL NUM.", "ID MARK", "VALUE"};
  t.detailed = data.detailed();
  if (t.detailed) {
    t.detail_head = {"", Caption(data, 2), Caption(data, 5), Caption(data, 6), "", ""};
    if (data.complete()) {
      t.detail_head[4] = "PUR. FROM";
      t.detail_head[5] = "ORIGINAL COST";
    }
  }
  return t;
}

double CellsHeight(Canvas& c, const Table& t, const Cells& cells, Font font) {
  double h = 0;
  for (std::size_t i = 0; i < kColumns; ++i) {
    if (!cells[i].empty()) h = std::max(h, c.TextHeight(cells[i], t.w[i] - 2 * kPad, font));
  }
  return h + 2 * kPad;
}

void DrawCells(Canvas& c, const Table& t, const Cells& cells, double y, Font font, Colour colour = {0, 0, 0}) {
  for (std::size_t i = 0; i < kColumns; ++i) {
    c.Text(t.x[i] + kPad, y + kPad, cells[i], t.w[i] - 2 * kPad, font, kRightAligned[i] ? Align::kRight : Align::kLeft,
           colour);
  }
}

void DrawHead(Pager& pager, const Table& t) {
  Canvas& c = pager.canvas();
  double h = CellsHeight(c, t, t.head, Font::kBodyBold);
  if (t.detailed) h += CellsHeight(c, t, t.detail_head, Font::kSmall);
  c.FillRect(pager.left(), pager.y, pager.width(), h, kHeadShade);
  DrawCells(c, t, t.head, pager.y, Font::kBodyBold);
  if (t.detailed) DrawCells(c, t, t.detail_head, pager.y + CellsHeight(c, t, t.head, Font::kBodyBold), Font::kSmall);
  pager.y += h;
}

double HeadHeight(Canvas& c, const Table& t) {
  return CellsHeight(c, t, t.head, Font::kBodyBold) + (t.detailed ? CellsHeight(c, t, t.detail_head, Font::kSmall) : 0);
}

// An amount as the table shows it: as read, or, when its text does not
// read whole, as typed with the mark and what it was read as.
std::string Amount(const std::string& typed, bool reads_whole) {
  if (typed.empty()) return "";
  const double read = console::NumericValue(typed);
  if (reads_whole) return Money(read);
  return Shown(typed) + " " + kMisreadMark + "\nread as " + Money(read);
}

Cells MainCells(const ClaimEntry& e) {
  return {std::to_string(e.number), Shown(e.description), Shown(e.model),
          Shown(e.serial),          Shown(e.id_mark),     e.value_reads_whole() ? Money(e.value)
                                                                                  : Amount(e.value_text, false)};
}

Cells DetailCells(const ClaimEntry& e, bool complete) {
  Cells cells = {"", Shown(e.owner), Shown(e.type), Shown(e.purchase_date), "", ""};
  if (complete) {
    cells[4] = Shown(e.purchased_from);
    cells[5] = Amount(e.original_cost, e.cost_reads_whole());
  }
  return cells;
}

std::string OtherFieldsText(const ClaimData& data, const ClaimEntry& e) {
  std::string text;
  for (const auto& [caption, value] : OtherFields(data, e)) {
    if (!text.empty()) text += "  \u00B7  ";
    text += caption + ": " + value;
  }
  return text;
}

// A new page repeats the group's heading and the column heads.
void Continue(Pager& pager, const Table& t, const std::string& heading) {
  Canvas& c = pager.canvas();
  const std::string text = heading + " (continued)";
  c.Text(pager.left(), pager.y, text, pager.width(), Font::kHeading);
  pager.y += c.TextHeight(text, pager.width(), Font::kHeading) + 4;
  DrawHead(pager, t);
}

// The width the lines under an entry's rows take: its columns but the
// first and the last.
double InnerWidth(const Table& t) { return t.w[1] + t.w[2] + t.w[3] + t.w[4]; }

std::string OthersText(const attachments::ReportAttachments& a) {
  std::string text;
  for (const std::string& name : a.other_names) text += (text.empty() ? "Also attached: " : ", ") + name;
  return text;
}

// The height the entry's attachments take below its rows.
double AttachmentsHeight(Canvas& c, const Table& t, const attachments::ReportAttachments& a) {
  double h = 0;
  if (!a.photo_paths.empty()) h += kPhotoSide + 2 * kPad;
  const std::string others = OthersText(a);
  if (!others.empty()) h += c.TextHeight(others, InnerWidth(t), Font::kSmall) + 2 * kPad;
  return h;
}

// The thumbnails (decoded only when drawing), "+n more", the other files.
void DrawAttachments(Pager& pager, const Table& t, const attachments::ReportAttachments& a) {
  Canvas& c = pager.canvas();
  double x = t.x[1] + kPad;
  double y = pager.y + kPad;
  for (const std::string& path : a.photo_paths) {
    if (c.drawing()) {
      attachments::Thumbnail thumb = attachments::ThumbnailOfFile(path);
      if (thumb.outcome == attachments::PhotoOutcome::kThumbnail) {
        c.Picture(x, y, kPhotoSide, thumb.image.get());
      } else {
        c.FillRect(x, y, kPhotoSide, kPhotoSide, kUnreadableShade);
        c.Text(x + 4, y + kPhotoSide / 2 - 6, attachments::kUnreadablePhotoText, kPhotoSide - 8, Font::kSmall);
      }
    }
    x += kPhotoSide + kPhotoGap;
  }
  if (a.more_photos > 0) {
    c.Text(x, y + kPhotoSide / 2 - 6, attachments::MorePhotosText(a.more_photos), 60, Font::kSmall);
  }
  if (!a.photo_paths.empty()) y += kPhotoSide + 2 * kPad;
  const std::string others = OthersText(a);
  if (!others.empty()) c.Text(t.x[1] + kPad, y, others, InnerWidth(t), Font::kSmall, Align::kLeft, kDetailColour);
}

void DrawEntry(Pager& pager, const Table& t, const ClaimData& data, const ClaimEntry& e, const std::string& heading) {
  Canvas& c = pager.canvas();
  const Cells main = MainCells(e);
  const double main_height = CellsHeight(c, t, main, Font::kBody);
  Cells detail;
  double detail_height = 0;
  if (t.detailed) {
    detail = DetailCells(e, data.complete());
    const bool any = std::any_of(detail.begin(), detail.end(), [](const std::string& s) { return !s.empty(); });
    if (any) detail_height = CellsHeight(c, t, detail, Font::kSmall);
  }
  const std::string others = OtherFieldsText(data, e);
  const double others_height =
      others.empty() ? 0 : c.TextHeight(others, InnerWidth(t) - 2 * kPad, Font::kSmall) + kPad;
  const double attachments_height = AttachmentsHeight(c, t, e.attachments);
  if (pager.Room(main_height + detail_height + others_height + attachments_height)) Continue(pager, t, heading);
  DrawCells(c, t, main, pager.y, Font::kBody);
  if (detail_height > 0) DrawCells(c, t, detail, pager.y + main_height - kPad, Font::kSmall, kDetailColour);
  pager.y += main_height + (detail_height > 0 ? detail_height - kPad : 0);
  if (others_height > 0) {
    c.Text(t.x[1] + kPad, pager.y, others, InnerWidth(t) - 2 * kPad, Font::kSmall, Align::kLeft, kDetailColour);
    pager.y += others_height;
  }
  if (attachments_height > 0) {
    DrawAttachments(pager, t, e.attachments);
    pager.y += attachments_height;
  }
  c.Line(pager.left(), pager.y, pager.left() + pager.width(), pager.y, 0.3, kRule);
}

void SumLine(Pager& pager, const std::string& text, Font font) {
  Canvas& c = pager.canvas();
  const double h = c.TextHeight(text, pager.width(), font) + 2 * kPad;
  pager.Room(h);
  c.Text(pager.left(), pager.y + kPad, text, pager.width() - kPad, font, Align::kRight);
  pager.y += h;
}

std::string Heading(const ClaimData& data, const ClaimGroup& g) {
  if (!data.detailed()) return "All entries";
  return Caption(data, 3) + ": " + GroupName(g.name);
}

}  // namespace

std::vector<std::pair<std::string, std::string>> OtherFields(const ClaimData& data, const ClaimEntry& e) {
  std::vector<std::pair<std::string, std::string>> fields = {{Caption(data, 1), e.note}};
  if (data.detailed()) {
    fields.insert(fields.end(), {{Caption(data, 4), e.other},
                                 {Caption(data, 8), e.notes[0]},
                                 {Caption(data, 9), e.notes[1]},
                                 {Caption(data, 10), e.notes[2]}});
  }
  if (data.complete()) {
    fields.insert(fields.end(), {{"ADDRESS", e.address},
                                 {"CITY/STATE", e.city_state},
                                 {"NOTE", e.cost_note},
                                 {Caption(data, 11), e.label11}});
  }
  if (data.detailed()) fields.push_back({"UPDATED", e.updated});
  std::erase_if(fields, [](const auto& f) { return f.second.find_first_not_of(' ') == std::string::npos; });
  for (auto& f : fields) f.second = Shown(f.second);
  return fields;
}

void DrawEntryTable(Pager& pager, const ClaimData& data) {
  if (data.entries.empty()) return;
  Canvas& c = pager.canvas();
  const Table t = TableOf(pager, data);
  pager.NewPage();
  for (const ClaimGroup& g : data.groups) {
    const std::string heading = Heading(data, g);
    const double heading_height = c.TextHeight(heading, pager.width(), Font::kHeading) + 4;
    // A group's heading stands above at least its column heads and first entry.
    pager.Room(heading_height + HeadHeight(c, t) + 30);
    c.Text(pager.left(), pager.y, heading, pager.width(), Font::kHeading);
    pager.y += heading_height;
    DrawHead(pager, t);
    for (std::uint32_t i : g.entries) DrawEntry(pager, t, data, data.entries[i], heading);
    SumLine(pager,
            "Subtotal " + (data.detailed() ? GroupName(g.name) : std::string("all entries")) + " (" +
                Count(g.entries.size()) + (g.entries.size() == 1 ? " entry" : " entries") + "): " + Money(g.subtotal),
            Font::kBodyBold);
    pager.y += 12;
  }
  SumLine(pager,
          "Total value of " + Count(data.entries.size()) + (data.entries.size() == 1 ? " entry: " : " entries: ") +
              Money(data.total),
          Font::kHeading);
}

}  // namespace claim
