// What a one-character key does on a page of the entry screen in each
// screen mode: a jump to a workflow's step, typing, or nothing.
#pragma once

#include "console/screen_parts.h"
#include "kardo/shell/kardo_state.h"
#include "kardo/shell/step.h"

namespace kardo {

struct KeyAction {
  enum class Kind { kType, kIgnore, kRefuse, kJump };
  Kind kind = Kind::kType;
  Step step = Step::kFinished;  // for kJump

  static KeyAction Type() { return {Kind::kType, Step::kFinished}; }
  static KeyAction Ignore() { return {Kind::kIgnore, Step::kFinished}; }
  static KeyAction Refuse() { return {Kind::kRefuse, Step::kFinished}; }
  static KeyAction Jump(Step step) { return {Kind::kJump, step}; }
};

// The action of function key `n` (1..9, as `FunctionKeyNumber` tells it;
// 0 for a function key delivering another character) on page `page` in
// `mode`. ESC, Enter, Backspace and Tab are the loops' own; a character
// typed as text is always typed.
KeyAction ActionOfKey(ScreenMode mode, int page, int n);

// The legends of page 1 (row 25) that tell those keys, one per screen mode.
inline constexpr console::LegendItem kNewEntryLegend[] = {
    {1, " F3 - COPY LAST ENTRY "}, {41, " F5 - SAVE "}, {67, " F10 - MENU "}};
inline constexpr console::LegendItem kEditLegend[] = {
    {1, " F1/2 - BWD/FWD "}, {18, " F4 - DELETE "}, {32, " F5 - SAVE "}, {58, " F9 - NEW "}, {69, " F10 - MENU "}};
inline constexpr console::LegendItem kSearchScreenLegend[] = {
    {1, " F1 - HELP "}, {15, " F2 - MONITOR    "}, {35, " F3/4 ALL "}, {48, " F6/7/8 - START "}, {68, " F10 - EXIT "}};
// The search-result view as its page 1 is drawn.
inline constexpr console::LegendItem kSearchResultLegend[] = {
    {1, " F1 - SEARCH AGAIN "}, {27, " F5 - SAVE CHANGES "}, {49, " F9 - END SEARCH "}, {69, " F10 - EXIT "}};
// A found entry shown on a page 1 already drawn: the F10 item stays as the
// page has it.
inline constexpr console::LegendItem kFoundEntryLegend[] = {
    {1, " F1 - SEARCH AGAIN "}, {49, " F9 - END SEARCH "}, {27, " F5 - SAVE CHANGES "}};
// An entry of the deleted-entries search shown again after its save: F10
// goes to the menu from there.
inline constexpr console::LegendItem kSavedDeletedMatchLegend[] = {
    {1, " F1 - SEARCH AGAIN "}, {27, " F5 - SAVE CHANGES "}, {67, " F10 - MENU "}};

}  // namespace kardo
