/*
 * Builds the shared screen parts from widths and label lengths and writes them through the console
 * in whatever colours are set; only the reverse-colour legend changes colours itself.
 */
#include "console/screen_parts.h"

#include "console/concat.h"
#include "console/keys.h"

namespace console {

void DrawTitleBar(Console& con, std::string_view title, std::uint8_t shade, int width) {
  const int length = static_cast<int>(title.size());
  // Integer division leaves the odd column to the right: width 80 and a title of 11 give 34 before
  // it and 35 after.
  const int left = (width - length) / 2;
  Screen& screen = con.screen();
  screen.Locate(1, 1);
  screen.Fill(shade, left);
  screen.Write(title);
  screen.Fill(shade, width - left - length);
}

std::string FrameTopLine(std::string_view label, int width) {
  // The two corners take 2 columns: width 20 and a label of 5 leave 13, split 6 and 7.
  const int runs = width - 2 - static_cast<int>(label.size());
  const int left = runs / 2;
  return glyph::Text(glyph::kTopLeft) + glyph::Run(glyph::kHorizontal, left) + std::string(label) +
         glyph::Run(glyph::kHorizontal, runs - left) + glyph::Text(glyph::kTopRight);
}

std::string FrameBottomLine(int width) {
  return Concat({glyph::Text(glyph::kBottomLeft), glyph::Run(glyph::kHorizontal, width - 2),
                 glyph::Text(glyph::kBottomRight)});
}

void DrawFrame(Console& con, std::string_view label, int width, int bottom_row) {
  con.At(1, 1, FrameTopLine(label, width));
  for (int row = 2; row < bottom_row; ++row) {
    con.At(row, 1, glyph::Text(glyph::kVertical));
    con.At(row, width, glyph::Text(glyph::kVertical));
  }
  con.At(bottom_row, 1, FrameBottomLine(width));
}

void WriteLegendItems(Console& con, std::initializer_list<LegendItem> items) {
  // Naming the span type picks the other overload, not this one again; the list's array outlives
  // the call.
  WriteLegendItems(con, std::span<const LegendItem>(items.begin(), items.size()));
}

void WriteLegendItems(Console& con, std::span<const LegendItem> items) {
  for (const LegendItem& item : items) con.At(25, item.column, item.text);
}

void DrawLegend(ProgramContext& program, std::initializer_list<LegendItem> items) {
  program.ReverseColours();
  WriteLegendItems(program.con, items);
  program.NormalColours();
}

std::string PushAnyKeyPrompt(std::string_view leads_to) {
  std::string prompt = "Push any key";
  // The joining blank is added only with a text, so an empty one leaves no gap before the dots.
  if (!leads_to.empty()) prompt.append(" ").append(leads_to);
  return prompt + "... ";
}

}  // namespace console
