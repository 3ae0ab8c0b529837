// The parts of a screen the three programs share: the title bar on row 1,
// frames, the key legend on row 25, and the "Push any key" prompts.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "console/program_context.h"
#include "console/screen.h"

namespace console {

// Row 1: `title` centred between runs of `shade` over `width` columns from
// column 1 (the right-hand run one longer when the two cannot be equal),
// in the current colours.
void DrawTitleBar(Console& con, std::string_view title, std::uint8_t shade, int width = kColumns);

// The top line of a frame `width` columns wide: `label` centred in runs of
// the horizontal line between the corners (the right-hand run one longer
// when the two cannot be equal).
std::string FrameTopLine(std::string_view label, int width);
std::string FrameBottomLine(int width);
// A frame `width` columns wide from row 1 to `bottom_row` in the current
// colours; what is inside stays as it is.
void DrawFrame(Console& con, std::string_view label, int width, int bottom_row);

// One text of the key legend and the column it starts at.
struct LegendItem {
  int column;
  std::string_view text;
};

// The legend texts on row 25 in the current colours, which stay set (a
// screen that goes on in reverse colours after its legend).
void WriteLegendItems(Console& con, std::initializer_list<LegendItem> items);
void WriteLegendItems(Console& con, std::span<const LegendItem> items);
// The legend texts on row 25 in reverse colours; normal colours afterwards.
void DrawLegend(ProgramContext& program, std::initializer_list<LegendItem> items);

// "Push any key...", the prompt that ends a message.
inline constexpr std::string_view kPushAnyKey = "Push any key...";
// The prompt that says what the key leads to, followed by a blank:
// "Push any key... ", "Push any key to continue... ", "Push any key for
// menu... ".
std::string PushAnyKeyPrompt(std::string_view leads_to = {});

}  // namespace console
