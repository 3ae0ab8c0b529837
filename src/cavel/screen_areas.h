// The places on CAVEL's screens that more than one part of it writes.
#pragma once

namespace cavel {

struct ScreenPlace {
  int row;
  int col;
};

// The frame of the two screens and of the help pages: 79 columns wide.
inline constexpr int kFrameWidth = 79;
inline constexpr int kFrameBottomRow = 23;
// Below the frame: a refused value, a device failure, the save notice.
inline constexpr int kMessageRow = 24;
inline constexpr int kLegendRow = 25;
// The worksheet's total, drawn and recalculated in place.
inline constexpr ScreenPlace kTotalNeededArea{9, 59};
// Where a slot's row of the policy grid starts (its first cell).
inline constexpr int kPolicyRowColumn = 5;

}  // namespace cavel
