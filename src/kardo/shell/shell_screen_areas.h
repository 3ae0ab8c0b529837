// Where the screens of KARDO's shell put their parts: the main menu, the
// level screen, the screen of a catalog in use, the error handler's and
// the index openings' messages. The entry screen's places are in
// kardo/entry/entry_screen_areas.h.
#pragma once

namespace kardo {

// A screen position: row 1..25, column 1..80.
struct ScreenPlace {
  int row;
  int column;
};

// The top left corner: the greeting at the program's start and the
// closing line at its end.
inline constexpr ScreenPlace kTopLeft{1, 1};

// The main menu: its items in one column (item n on row 2n + 2), the
// prompt below them and the place the choice is typed at, as wide as its
// loading notices.
inline constexpr int kMenuItemColumn = 28;
inline constexpr ScreenPlace kMenuPrompt{19, 30};
inline constexpr ScreenPlace kMenuInput{19, 48};
inline constexpr int kMenuInputWidth = 30;
// The light shades at both ends of the title bar that tell single-page mode.
inline constexpr ScreenPlace kSinglePageMarkLeft{1, 2};
inline constexpr ScreenPlace kSinglePageMarkRight{1, 78};

// The level screen: its title, the level stored now (the choices follow
// on every second row below it), and the prompt with its input place.
inline constexpr ScreenPlace kLevelTitle{1, 1};
inline constexpr ScreenPlace kCurrentLevel{5, 1};
inline constexpr ScreenPlace kLevelPrompt{15, 1};
inline constexpr ScreenPlace kLevelInput{15, 13};

// The screen of a catalog another program holds: the notice, the rule, and
// the two ways on.
inline constexpr ScreenPlace kCatalogInUse{5, 1};
inline constexpr ScreenPlace kOneProgramRule{7, 1};
inline constexpr ScreenPlace kAnotherCatalogChoice{10, 1};
inline constexpr ScreenPlace kLockedExitChoice{12, 1};

// The error handler: what failed stands on the row under the code; the
// start over prompt lower down. "Your disk is full" is written over the
// top rows, one column in, the rows cleared as wide as the text goes.
inline constexpr ScreenPlace kErrorMessage{8, 1};
inline constexpr ScreenPlace kStartOverPrompt{16, 1};
inline constexpr int kDiskFullLastRow = 6;
inline constexpr int kDiskFullWidth = 79;
inline constexpr ScreenPlace kDiskFullText{1, 2};

// The index openings' messages: the name with a digit, the notice on the
// legend row that indexing is off, and the lines of indexes that cannot
// be used (from low on the screen, scrolling it up).
inline constexpr ScreenPlace kNameWithDigit{5, 1};
inline constexpr ScreenPlace kIndexOffNotice{25, 1};
inline constexpr ScreenPlace kIndexesUnusable{22, 1};

// A save's index messages: the corner right of the fields where the
// save's messages stand (cleared when a key was not in its index), and
// the row a failed removal of old keys is told on.
inline constexpr int kSaveCornerFirstRow = 19;
inline constexpr int kSaveCornerLastRow = 22;
inline constexpr int kSaveCornerColumn = 47;
inline constexpr int kSaveCornerWidth = 32;
inline constexpr ScreenPlace kKeyRemovalFailure{19, 1};

}  // namespace kardo
