// The edit workflow: the edit number prompt, moving to the previous or next
// entry, and marking an entry deleted or not deleted.
#include <algorithm>
#include <cmath>

#include "console/keyboard.h"
#include "console/keys.h"
#include "console/numbers.h"
#include "console/screen_parts.h"
#include "console/templates.h"
#include "kardo/entry/entry_screen.h"
#include "kardo/entry/entry_steps.h"

namespace kardo {
namespace {

constexpr int kPromptRow = 6;
constexpr int kNumberColumn = 29;

void StartPrompt(Kardo& k) {
  KardoState& s = k.state;
  k.ShowPage(1);
  k.NormalColours();
  k.con.Clear();
  s.screen.ForgetDrawnPages();
  s.screen.title = " EDIT / CHANGE SCREEN ";
  s.screen.number_prompt.typed_number.clear();
  k.ReverseColours();
  k.con.At(25, 63, " F10 - MAIN MENU ");
  k.NormalColours();
  s.screen.number_prompt.typed_keys = 0;
  s.screen.number_prompt.Keep(0, "");
  ShowValueNotice(k.con, s.screen);
  k.con.At(kPromptRow, 1, "ENTER ENTRY NUMBER TO EDIT: ");
}

// Backspace and Left take back the last key; with nothing typed they are
// refused with a beep.
void TakeBackKey(console::Console& con, EntryScreenState& entry) {
  EditNumberPrompt& p = entry.number_prompt;
  if (p.typed_keys == 0) {
    con.Beep();
    return;
  }
  --p.typed_keys;
  p.typed_number = p.TextAfter(p.typed_keys);
  // Blank as far as the longest typed number reaches, so no echo is left.
  con.Blank(kPromptRow, kNumberColumn, kTypedNumberKeys);
  con.At(kPromptRow, kNumberColumn, p.typed_number);
}

// Any other key is taken into the typed number and echoed as one digit:
// itself for a digit, 0 for anything else. Past the history's length a key
// is refused with a beep.
void TakeKey(console::Console& con, EntryScreenState& entry, char key) {
  EditNumberPrompt& p = entry.number_prompt;
  if (p.typed_keys == kTypedNumberKeys) {
    con.Beep();
    return;
  }
  p.typed_number.push_back(key);
  ++p.typed_keys;
  p.Keep(p.typed_keys, p.typed_number);
  con.Write(console::FormatTemplate("#", console::NumericValue(std::string(1, key))));
}

// The typed number once Enter is pressed: the entry to edit, or the step to
// go to instead.
Step EditTypedNumber(Kardo& k, Catalog& catalog) {
  KardoState& s = k.state;
  const double v = console::NumericValue(s.screen.number_prompt.typed_number);
  k.con.At(kPromptRow, kNumberColumn, console::FormatTemplate("#####", v));
  if (v > s.catalog.entry_count.value()) {
    k.con.At(8, 1, "This number enter is greater than the");
    k.con.At(10, 1, console::FormatTemplate("number of entries so far (#####).", s.catalog.entry_count.value()));
    k.con.At(11, 1, console::PushAnyKeyPrompt("to start over"));
    k.con.WaitForKey();
    return Step::kAskEntryToEdit;
  }
  // No number, a number below 1 and a fraction name no entry.
  if (v < 1 || v != std::floor(v)) return Step::kAskEntryToEdit;
  const auto entry = ToEntryNumber(v);
  s.screen.current_entry = entry;
  s.screen_mode = ScreenMode::kEditEntry;
  k.NormalColours();
  DrawPage(k, 1);
  ShowEntry(k, catalog, entry);
  return Step::kShowPageOneAndType;
}

// Shows `current_entry` afresh; what was typed and not saved is lost.
Step ShowCurrentEntry(Kardo& k, Catalog& catalog) {
  ShowEntry(k, catalog, k.state.screen.current_entry);
  k.con.keys().DiscardOne();
  return Step::kShowPageOneAndType;
}

}  // namespace

Step AskEntryToEdit(Kardo& k, OpenCatalog& open) {
  StartPrompt(k);
  for (;;) {
    k.con.ShowCursor();
    const std::string key = k.con.keys().Read().text;
    if (console::IsExtended(key)) {
      if (console::ExtendedCode(key) == console::scan::kLeft) TakeBackKey(k.con, k.state.screen);
      continue;
    }
    const unsigned char c = static_cast<unsigned char>(key[0]);
    if (c == console::key::kEnter) return EditTypedNumber(k, open.catalog());
    if (c == console::key::kEsc) return Step::kSettingsReload;
    if (c == console::key::kBackspace) {
      TakeBackKey(k.con, k.state.screen);
    } else {
      TakeKey(k.con, k.state.screen, key[0]);
    }
  }
}

Step PreviousEntry(Kardo& k, OpenCatalog& open) {
  KardoState& s = k.state;
  s.screen.ForgetDrawnPages();
  // Entry 1 has no entry before it: it is shown again.
  s.screen.current_entry = s.screen.current_entry > EntryNumber{1} ? s.screen.current_entry.Previous() : EntryNumber{1};
  return ShowCurrentEntry(k, open.catalog());
}

Step NextEntry(Kardo& k, OpenCatalog& open) {
  KardoState& s = k.state;
  s.screen.ForgetDrawnPages();
  // The last entry has none after it; an empty catalog shows entry 1.
  s.screen.current_entry =
      std::max<EntryNumber>(std::min(s.screen.current_entry.Next(), s.catalog.entry_count), EntryNumber{1});
  return ShowCurrentEntry(k, open.catalog());
}

// F4: only the entry status of the main record changes, at once on disk;
// taking the mark off leaves status 0 until the entry is saved again.
Step DeleteToggle(Kardo& k, OpenCatalog& open) {
  EntryScreenState& s = k.state.screen;
  const std::int16_t status = console::GetInt16(s.buffers.main, main_record::kStatus);
  console::PutInt16(s.buffers.main, main_record::kStatus, status != kStatusDeleted ? kStatusDeleted : kStatusNone);
  open.catalog().WriteMain(s.current_entry, s.buffers.main);
  return ShowCurrentEntry(k, open.catalog());
}

}  // namespace kardo
