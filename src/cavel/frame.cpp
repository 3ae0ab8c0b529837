// The frame around CAVEL's two screens.
#include <string>

#include "cavel/screens.h"

namespace cavel {
namespace {

constexpr int kFrameWidth = 79;
constexpr int kFrameBottomRow = 23;
constexpr int kFrameHighlight = 10;  // on a bright white foreground
constexpr char kHorizontal = static_cast<char>(196);
constexpr char kVertical = static_cast<char>(179);
constexpr char kTopLeft = static_cast<char>(218);
constexpr char kTopRight = static_cast<char>(191);
constexpr char kBottomLeft = static_cast<char>(192);
constexpr char kBottomRight = static_cast<char>(217);

// Top line: the title between "< " and " >", centred in runs of 196 (the
// right-hand run one longer when the two cannot be equal).
std::string TopLine(std::string_view title) {
  const std::string label = "< " + std::string(title) + " >";
  const int runs = kFrameWidth - 2 - static_cast<int>(label.size());
  const int left = runs / 2;
  return std::string(1, kTopLeft) + std::string(static_cast<std::size_t>(left), kHorizontal) + label +
         std::string(static_cast<std::size_t>(runs - left), kHorizontal) + kTopRight;
}

}  // namespace

void DrawFrame(Cavel& cavel, std::string_view title) {
  cavel.NormalColours();
  cavel.con.Clear();
  cavel.HighlightColours(kFrameHighlight);
  cavel.con.At(1, 1, TopLine(title));
  for (int row = 2; row < kFrameBottomRow; ++row) {
    cavel.con.At(row, 1, std::string(1, kVertical));
    cavel.con.At(row, kFrameWidth, std::string(1, kVertical));
  }
  cavel.con.At(kFrameBottomRow, 1,
               std::string(1, kBottomLeft) + std::string(kFrameWidth - 2, kHorizontal) + kBottomRight);
  cavel.NormalColours();
}

}  // namespace cavel
