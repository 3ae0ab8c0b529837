// Function 4: the captions of the nameable fields, labels 1 to 11, each in
// a field as wide as KARDO shows it, with its current value or default.
// Up and Down choose a caption; typing replaces it (Backspace edits the
// shown text); Enter stores it and goes on to the next; an emptied caption
// goes back to its default. Control characters and characters beyond the
// width are refused with a beep.
#include <memory>

#include "console/concat.h"
#include "console/keyboard.h"
#include "console/keys.h"
#include "catalog/header_file.h"
#include "catalog/record_fields.h"
#include "catalog/maintenance/captions.h"
#include "utility/screen_parts.h"
#include "utility/screens.h"

namespace utility {
namespace {

constexpr int kFirstRow = 6;  // label k on row kFirstRow + k - 1
constexpr int kFieldColumn = 8;
constexpr int kWidthColumn = 26;
constexpr int kDefaultColumn = 34;
constexpr int kLevelsColumn = 50;
constexpr int kNoticeRow = 22;
// The medium shade marks the empty places of a field.
constexpr std::uint8_t kEmptyCell = console::glyph::kMediumShade;

int RowOf(int label) { return kFirstRow + label - 1; }

const char* UsedFrom(int label) {
  if (label == 1) return "all levels";
  if (label == 11) return "COMPLETE";
  return "DETAIL and COMPLETE";
}

// The caption being edited on the screen.
struct CaptionEdit {
  int label = 1;
  std::string text;
  bool fresh = true;  // nothing typed yet: the first character replaces the text
};

void DrawField(Utility& u, int label, const std::string& text, bool current) {
  const int row = RowOf(label);
  const std::size_t width = catalog::LabelSlotOf(label).width;
  u.ArrowColours();
  u.con.At(row, kFieldColumn, console::glyph::Text(console::glyph::kLeftArrowMark));
  if (current) {
    u.ReverseColours();
  } else {
    u.NormalColours();
  }
  u.con.Write(text);
  u.con.screen().Fill(kEmptyCell, static_cast<int>(width - text.size()));
  u.ArrowColours();
  u.con.Write(console::glyph::Text(console::glyph::kRightArrowMark));
  u.NormalColours();
}

void DrawRow(Utility& u, int label, const std::string& text) {
  const int row = RowOf(label);
  const catalog::LabelSlot& slot = catalog::LabelSlotOf(label);
  u.NormalColours();
  u.con.At(row, 3, console::Concat({label < 10 ? " " : "", std::to_string(label)}));
  DrawField(u, label, text, false);
  u.con.At(row, kWidthColumn, console::Concat({slot.width < 10 ? " " : "", std::to_string(slot.width)}));
  u.con.At(row, kDefaultColumn, slot.default_text);
  u.con.At(row, kLevelsColumn, UsedFrom(label));
}

void Notice(Utility& u, const std::string& text) {
  u.NormalColours();
  u.con.Blank(kNoticeRow, 1, 79);
  u.con.At(kNoticeRow, 1, text);
}

void PlaceCursor(Utility& u, const CaptionEdit& edit) {
  u.con.Locate(RowOf(edit.label), kFieldColumn + 1 + static_cast<int>(edit.text.size()));
  u.con.ShowCursor();
}

void Choose(Utility& u, const catalog::Labels& labels, CaptionEdit& edit, int label) {
  DrawField(u, edit.label, catalog::TrimRight(labels[edit.label]), false);
  edit.label = label;
  edit.text = catalog::TrimRight(labels[label]);
  edit.fresh = true;
  DrawField(u, edit.label, edit.text, true);
}

// Takes a typed character into the caption, or refuses it with a beep.
void Type(Utility& u, CaptionEdit& edit, unsigned char c) {
  if (c == 8) {
    if (!edit.text.empty()) edit.text.pop_back();
    edit.fresh = false;
    return;
  }
  std::string candidate = edit.fresh ? std::string() : edit.text;
  candidate.push_back(static_cast<char>(c));
  if (catalog::CaptionProblem(edit.label, candidate)) {
    u.con.Beep();
    return;
  }
  edit.text = std::move(candidate);
  edit.fresh = false;
}

void Store(Utility& u, catalog::Labels& labels, const CaptionEdit& edit) {
  catalog::HeaderFile header(u.files, u.state.names.inv_name);
  catalog::StoreCaption(header, edit.label, edit.text);
  labels = header.LoadLabels();
  const std::string shown = catalog::TrimRight(labels[edit.label]);
  Notice(u, "Caption " + std::to_string(edit.label) + " is now \"" + shown + "\".");
  DrawRow(u, edit.label, shown);
}

}  // namespace

Step CaptionsScreen(Utility& u) {
  DrawScreen(u, " FIELD CAPTIONS ");
  catalog::Labels labels = catalog::ReadCaptions(u.files, u.state.names.inv_name);
  u.con.At(4, 2, "No.  Caption");
  u.con.At(4, kWidthColumn - 3, "Width");
  u.con.At(4, kDefaultColumn, "Default");
  u.con.At(4, kLevelsColumn, "Shown at the levels");
  for (int label = 1; label <= catalog::kLabelCount; ++label) {
    DrawRow(u, label, catalog::TrimRight(labels[label]));
  }
  u.con.At(18, 1, "Up and Down choose a caption. Type the new caption and push Enter to store it;");
  u.con.At(19, 1, "Backspace edits the caption shown. An emptied caption goes back to its default.");
  DrawLegend(u, {{1, " ENTER - STORE "}, {60, " ESC/F10 - MENU "}});

  CaptionEdit edit;
  Choose(u, labels, edit, 1);
  for (;;) {
    PlaceCursor(u, edit);
    const std::string key = u.con.keys().Read().text;
    if (IsLeaveKey(key)) return Step::kMenu;
    if (console::IsExtended(key)) {
      const int code = console::ExtendedCode(key);
      if (code == console::scan::kDown) Choose(u, labels, edit, edit.label % catalog::kLabelCount + 1);
      if (code == console::scan::kUp) Choose(u, labels, edit, (edit.label + catalog::kLabelCount - 2) % catalog::kLabelCount + 1);
      continue;
    }
    const unsigned char c = static_cast<unsigned char>(key[0]);
    if (c == 13) {
      if (!edit.fresh) Store(u, labels, edit);
      Choose(u, labels, edit, edit.label % catalog::kLabelCount + 1);
      continue;
    }
    Type(u, edit, c);
    DrawField(u, edit.label, edit.text, true);
  }
}

}  // namespace utility
