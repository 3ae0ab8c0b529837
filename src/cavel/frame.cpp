// The frame around CAVEL's two screens.
#include <string>

#include "cavel/screen_areas.h"
#include "cavel/screens.h"
#include "console/screen_parts.h"

namespace cavel {
namespace {

constexpr int kFrameHighlight = 10;  // on a bright white foreground

}  // namespace

void DrawFrame(Cavel& cavel, std::string_view title) {
  cavel.NormalColours();
  cavel.con.Clear();
  cavel.HighlightColours(kFrameHighlight);
  console::DrawFrame(cavel.con, "< " + std::string(title) + " >", kFrameWidth, kFrameBottomRow);
  cavel.NormalColours();
}

}  // namespace cavel
