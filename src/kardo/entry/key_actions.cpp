// The function keys F1 to F9 arrive as the characters 169 to 177; a key
// without an action in the current mode is typed like any character.
#include "kardo/entry/key_actions.h"

namespace kardo {
namespace {

constexpr unsigned char kF1 = 169, kF2 = 170, kF3 = 171, kF4 = 172, kF5 = 173, kF6 = 174, kF7 = 175,
                        kF8 = 176, kF9 = 177;

KeyAction NewEntryPageOne(unsigned char c) {
  switch (c) {
    case kF1: return KeyAction::Jump(Step::kClearSearchScreen);
    case kF3: return KeyAction::Jump(Step::kCopyLastEntry);
    case kF5: return KeyAction::Jump(Step::kSaveEntry);
    case kF6: return KeyAction::Ignore();
    default: return KeyAction::Type();
  }
}

// F3 has no action of its own when an existing entry is shown: it is
// refused with a beep rather than typed.
KeyAction EditPageOne(unsigned char c) {
  switch (c) {
    case kF1: return KeyAction::Jump(Step::kPreviousEntry);
    case kF2: return KeyAction::Jump(Step::kNextEntry);
    case kF3: return KeyAction::Refuse();
    case kF4: return KeyAction::Jump(Step::kDeleteToggle);
    case kF5: return KeyAction::Jump(Step::kSaveEntry);
    case kF6: return KeyAction::Ignore();
    case kF9: return KeyAction::Jump(Step::kAskEntryToEdit);
    default: return KeyAction::Type();
  }
}

KeyAction SearchScreenSearches(unsigned char c) {
  switch (c) {
    case kF6: return KeyAction::Jump(Step::kNormalSearch);
    case kF7: return KeyAction::Jump(Step::kDeletedSearch);
    case kF8: return KeyAction::Jump(Step::kNonIndexedSearch);
    default: return KeyAction::Type();
  }
}

KeyAction SearchScreenPageOne(unsigned char c) {
  switch (c) {
    case kF1: return KeyAction::Jump(Step::kShowSearchKeys);
    case kF2: return KeyAction::Jump(Step::kToggleOutput);
    case kF3: return KeyAction::Jump(Step::kAskRange);
    case kF4: return KeyAction::Jump(Step::kStartSortedListing);
    case kF9: return KeyAction::Jump(Step::kClearSearchScreen);
    default: return SearchScreenSearches(c);
  }
}

KeyAction SearchResultPageOne(ScreenMode mode, unsigned char c) {
  switch (c) {
    case kF1: return KeyAction::Jump(Step::kNextMatch);
    case kF2: return mode == ScreenMode::kSearchResult ? KeyAction::Jump(Step::kPreviousMatch) : KeyAction::Type();
    case kF3: return mode == ScreenMode::kSearchResult ? KeyAction::Refuse() : KeyAction::Type();
    case kF5: return KeyAction::Jump(Step::kSaveEntry);
    case kF6: return KeyAction::Ignore();
    case kF9: return KeyAction::Jump(Step::kClearSearchScreen);
    default: return KeyAction::Type();
  }
}

KeyAction PageOne(ScreenMode mode, unsigned char c) {
  if (mode == ScreenMode::kNewEntry) return NewEntryPageOne(c);
  if (mode == ScreenMode::kEditEntry) return EditPageOne(c);
  if (mode == ScreenMode::kSearchScreen) return SearchScreenPageOne(c);
  if (ShowsSearchResult(mode)) return SearchResultPageOne(mode, c);
  return KeyAction::Type();
}

// Pages 2 and 3: F5 saves; the search-result view offers the next match
// and the end of the listing; on the edit screen the other function keys
// do nothing.
KeyAction LaterPage(ScreenMode mode, unsigned char c) {
  const bool edits_entry = mode == ScreenMode::kNewEntry || mode == ScreenMode::kEditEntry;
  if (mode == ScreenMode::kSearchScreen) return SearchScreenSearches(c);
  if (c == kF5 && (edits_entry || ShowsSearchResult(mode))) return KeyAction::Jump(Step::kSaveEntry);
  if (mode == ScreenMode::kEditEntry) return KeyAction::Ignore();
  if (ShowsSearchResult(mode)) {
    if (c == kF1) return KeyAction::Jump(Step::kNextMatch);
    if (c == kF9) return KeyAction::Jump(Step::kEndOfListing);
  }
  return KeyAction::Type();
}

}  // namespace

KeyAction ActionOfKey(ScreenMode mode, int page, unsigned char c) {
  return page == 1 ? PageOne(mode, c) : LaterPage(mode, c);
}

}  // namespace kardo
