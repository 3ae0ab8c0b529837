// A function key without an action in the current mode is typed like any
// character.
#include "kardo/entry/key_actions.h"

namespace kardo {
namespace {

KeyAction NewEntryPageOne(int n) {
  switch (n) {
    case 1: return KeyAction::Jump(Step::kClearSearchScreen);
    case 3: return KeyAction::Jump(Step::kCopyLastEntry);
    case 5: return KeyAction::Jump(Step::kSaveEntry);
    case 6: return KeyAction::Ignore();
    default: return KeyAction::Type();
  }
}

// F3 has no action of its own when an existing entry is shown: it is
// refused with a beep rather than typed.
KeyAction EditPageOne(int n) {
  switch (n) {
    case 1: return KeyAction::Jump(Step::kPreviousEntry);
    case 2: return KeyAction::Jump(Step::kNextEntry);
    case 3: return KeyAction::Refuse();
    case 4: return KeyAction::Jump(Step::kDeleteToggle);
    case 5: return KeyAction::Jump(Step::kSaveEntry);
    case 6: return KeyAction::Ignore();
    case 9: return KeyAction::Jump(Step::kAskEntryToEdit);
    default: return KeyAction::Type();
  }
}

KeyAction SearchScreenSearches(int n) {
  switch (n) {
    case 6: return KeyAction::Jump(Step::kNormalSearch);
    case 7: return KeyAction::Jump(Step::kDeletedSearch);
    case 8: return KeyAction::Jump(Step::kNonIndexedSearch);
    default: return KeyAction::Type();
  }
}

KeyAction SearchScreenPageOne(int n) {
  switch (n) {
    case 1: return KeyAction::Jump(Step::kShowSearchKeys);
    case 2: return KeyAction::Jump(Step::kToggleOutput);
    case 3: return KeyAction::Jump(Step::kAskRange);
    case 4: return KeyAction::Jump(Step::kStartSortedListing);
    case 9: return KeyAction::Jump(Step::kClearSearchScreen);
    default: return SearchScreenSearches(n);
  }
}

KeyAction SearchResultPageOne(ScreenMode mode, int n) {
  switch (n) {
    case 1: return KeyAction::Jump(Step::kNextMatch);
    case 2: return mode == ScreenMode::kSearchResult ? KeyAction::Jump(Step::kPreviousMatch) : KeyAction::Type();
    case 3: return mode == ScreenMode::kSearchResult ? KeyAction::Refuse() : KeyAction::Type();
    case 5: return KeyAction::Jump(Step::kSaveEntry);
    case 6: return KeyAction::Ignore();
    case 9: return KeyAction::Jump(Step::kClearSearchScreen);
    default: return KeyAction::Type();
  }
}

KeyAction PageOne(ScreenMode mode, int n) {
  if (mode == ScreenMode::kNewEntry) return NewEntryPageOne(n);
  if (mode == ScreenMode::kEditEntry) return EditPageOne(n);
  if (mode == ScreenMode::kSearchScreen) return SearchScreenPageOne(n);
  if (ShowsSearchResult(mode)) return SearchResultPageOne(mode, n);
  return KeyAction::Type();
}

// Pages 2 and 3: F5 saves; the search-result view offers the next match
// and the end of the listing; on the edit screen the other function keys
// do nothing.
KeyAction LaterPage(ScreenMode mode, int n) {
  const bool edits_entry = mode == ScreenMode::kNewEntry || mode == ScreenMode::kEditEntry;
  if (mode == ScreenMode::kSearchScreen) return SearchScreenSearches(n);
  if (n == 5 && (edits_entry || ShowsSearchResult(mode))) return KeyAction::Jump(Step::kSaveEntry);
  if (mode == ScreenMode::kEditEntry) return KeyAction::Ignore();
  if (ShowsSearchResult(mode)) {
    if (n == 1) return KeyAction::Jump(Step::kNextMatch);
    if (n == 9) return KeyAction::Jump(Step::kEndOfListing);
  }
  return KeyAction::Type();
}

}  // namespace

KeyAction ActionOfKey(ScreenMode mode, int page, int n) {
  return page == 1 ? PageOne(mode, n) : LaterPage(mode, n);
}

}  // namespace kardo
