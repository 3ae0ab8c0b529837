// UTILITY's look, in the parts it shares with the other two programs: the
// title bar, a screen title between arrow marks, the key legend on row 25
// in reverse colours, messages that wait for a key, and yes/no questions.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen_parts.h"
#include "utility/utility.h"

namespace utility {

inline constexpr int kMessageRow = 20;

using console::DrawLegend;
using console::LegendItem;

// Clears the screen in normal colours and draws the title bar on row 1; a
// non-empty `title` is written on row 3, centred between the arrow marks.
void DrawScreen(Utility& u, std::string_view title);

// Blanks rows `first` to `last` across the screen in normal colours.
void ClearRows(Utility& u, int first, int last);
// Writes `lines` from (row, 1) down, one per row, after blanking those rows.
void ShowLines(Utility& u, int row, std::initializer_list<std::string_view> lines);
// Writes `text` from (row, 1), broken at blanks into rows of at most 79
// characters, the rows after the first indented by `indent`; returns the
// next row.
int ShowWrapped(Utility& u, int row, const std::string& text, int indent);
// "Push any key..." at (row, 1), then a wait for one key.
void PushAnyKey(Utility& u, int row);
// Writes `lines` from (row, 1) down and "Push any key..." one row below
// them, then waits for one key: a refusal that ends the screen.
void ShowLinesAndWait(Utility& u, int row, const std::vector<std::string>& lines);
// Writes `question` at (row, 1) and waits for Y or N (either case): true
// for Y; N, ESC and F10 give false; any other key is refused with a beep.
bool AskYesNo(Utility& u, int row, std::string_view question);

// Shows a failure of the disk in words (catalog/maintenance/device_failure.h)
// and its code from row 20, "Push any key...", and waits for one key; the
// program goes back to its menu.
void ShowDeviceFailure(Utility& u, int code);

// ESC, or F10 (delivered as its extended key: UTILITY assigns no function
// keys, so F10 sends no second keystroke).
bool IsLeaveKey(const std::string& key);

}  // namespace utility
