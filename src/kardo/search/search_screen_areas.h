// Where the print/search screen, the searches and the listings put their
// parts beyond the entry screen's own places (kardo/entry/entry_screen_areas.h):
// the rows of the message area each message takes, the lines under the
// fields, the legend row's parts and the screens of their own.
#pragma once

#include "kardo/shell/shell_screen_areas.h"

namespace kardo {

// The print/search screen: its two lines of instruction in the message
// area, the index state under the fields, the F1 key legend (four rows
// from there) and the output mode's name on the legend row.
inline constexpr int kSearchInstructionRow = 14;
inline constexpr int kSearchInstructionSecondRow = 15;
inline constexpr ScreenPlace kIndexState{22, 1};
inline constexpr ScreenPlace kSearchKeysLegend{20, 1};
inline constexpr ScreenPlace kOutputModeName{25, 21};

// The message area's row under the progress line, cleared as a search or
// listing starts and when it ends.
inline constexpr int kProgressSecondRow = 17;

// The sequential scan: its legend (F8 over the first columns of the legend
// row), its pause prompt, and its name right of the fields.
inline constexpr ScreenPlace kPauseKey{25, 1};
inline constexpr int kScanLegendWidth = 67;
inline constexpr ScreenPlace kPausePrompt{25, 25};
inline constexpr int kPausePromptWidth = 16;
inline constexpr ScreenPlace kSequentialSearchName{3, 63};

// The summary at a search's end, in the message area.
inline constexpr int kNoOtherMatchesRow = 18;
inline constexpr int kTotalRow = 19;
inline constexpr int kSummaryPromptRow = 20;

// The lines under the fields (rows 20 to 23, all but the last column),
// cleared before a search and after an index failure.
inline constexpr int kUnderFieldsFirstRow = 20;
inline constexpr int kUnderFieldsLastRow = 23;
inline constexpr int kUnderFieldsWidth = 79;

// The index search: the message of a lookup or walk, the way on it offers,
// and the failures told under the fields.
inline constexpr int kIndexMessageRow = 20;
inline constexpr int kWayOnRow = 21;
inline constexpr int kWayOnSecondRow = 22;
inline constexpr ScreenPlace kIndexLookupFailure{20, 1};
inline constexpr ScreenPlace kIndexLookupFailurePrompt{22, 1};
// After the key the lookup failure's line is cleared from this column on,
// which leaves the start of the line standing.
inline constexpr int kIndexLookupFailureClearedFrom = 20;
inline constexpr int kIndexLookupFailureClearedWidth = 60;
inline constexpr ScreenPlace kIndexWalkFailure{19, 1};
inline constexpr ScreenPlace kIndexWalkFailurePrompt{20, 1};

// The sorted listing: the screen that says it needs the index (its three
// lines on every second row, then the prompt), the choice of order in the
// message area, and where it tells what it sorts by or that there is no
// index file.
inline constexpr ScreenPlace kIndexRequiredNotice{5, 10};
inline constexpr ScreenPlace kIndexRequiredPrompt{12, 10};
inline constexpr int kOrderChoiceFirstRow = 19;
inline constexpr int kOrderChoiceLastRow = 23;
inline constexpr int kOrderChoiceTitleRow = 19;
inline constexpr int kOrderChoiceFirstKeyRow = 21;
inline constexpr int kSortingByRow = 22;
inline constexpr int kNoIndexFileRow = 20;
inline constexpr ScreenPlace kNotFoundInIndex{22, 1};

// The name of a disk report: asked right of the page-1 fields on two
// rows, typed after the second, and accepted two rows further down.
inline constexpr ScreenPlace kReportNamePrompt{10, 50};
inline constexpr int kReportNamePromptWidth = 29;
inline constexpr ScreenPlace kReportNameInput{11, 71};
inline constexpr ScreenPlace kReportNameAccepted{13, 50};

// A single-sheet report's request for a new sheet, under the fields.
inline constexpr ScreenPlace kNewSheetRequest{21, 1};

// The range listing: the two numbers it asks for in the message area,
// and its F10 on the legend row.
inline constexpr int kRangeStartRow = 20;
inline constexpr int kRangeEndRow = 22;
inline constexpr ScreenPlace kRangeListingExitKey{25, 69};

}  // namespace kardo
