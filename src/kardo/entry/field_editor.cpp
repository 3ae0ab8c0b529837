// The key loops of the entry screen's three pages. Every typed character
// goes straight into its cell and onto the screen; the function keys are
// handed to the workflows by the screen mode.
#include <optional>

#include "console/keyboard.h"
#include "console/keys.h"
#include "kardo/entry/entry_screen.h"
#include "kardo/entry/entry_steps.h"
#include "kardo/entry/field_editing.h"
#include "kardo/entry/insert_delete.h"
#include "kardo/entry/key_actions.h"
#include "kardo/shell/function_keys.h"

namespace kardo {
namespace {

namespace scan = console::scan;

// A one-character key on `page`: the loops' own keys, then the action of
// the mode for a function key; a character typed as text goes into the
// field whatever its code. Returns the step to jump to, or nothing to stay
// in the loop.
std::optional<Step> CharacterKey(Kardo& k, int page, const console::Key& key) {
  const unsigned char c = key.code();
  if (c == console::key::kTab) {
    MoveTab(k.con, k.state.screen);
    return std::nullopt;
  }
  if (c == console::key::kEsc) return Step::kLeaveEntryScreen;
  if (c == console::key::kEnter) {
    NextField(k.state.screen);
    return std::nullopt;
  }
  if (c == console::key::kBackspace) {
    MoveLeft(k.con, k.state.screen);
    return std::nullopt;
  }
  const KeyAction action =
      key.function ? ActionOfKey(k.state.screen_mode, page, FunctionKeyNumber(key)) : KeyAction::Type();
  switch (action.kind) {
    case KeyAction::Kind::kJump: return action.step;
    case KeyAction::Kind::kType: TypeCharacter(k, k.state.screen, c); break;
    case KeyAction::Kind::kRefuse: k.con.Beep(); break;
    case KeyAction::Kind::kIgnore: break;
  }
  return std::nullopt;
}

// The cursor keys every page shares; false for a key that is not one.
bool CursorKey(console::Console& con, EntryScreenState& entry, int code) {
  switch (code) {
    case scan::kDown: NextField(entry); return true;
    case scan::kUp: PreviousField(entry); return true;
    case scan::kLeft: MoveLeft(con, entry); return true;
    case scan::kRight: MoveRight(con, entry); return true;
    default: return false;
  }
}

// The loop of page 2 or 3: the cursor is placed without changing its shape
// or the colours.
Step LaterPageLoop(Kardo& k, int page) {
  for (;;) {
    PlaceCursor(k.con, k.state.screen);
    const console::Key key = k.con.keys().Read();
    if (console::IsExtended(key)) {
      const int code = console::ExtendedCode(key);
      if (CursorKey(k.con, k.state.screen, code)) continue;
      if (code == scan::kPgUp) {
        if (page == 2) {
          PageTwoToOne(k);
          return Step::kPageOneKeys;
        }
        PageThreeToTwo(k);
        return Step::kPageTwoKeys;
      }
      if (code == scan::kPgDn && page == 2 && HasPageThree(k.state.catalog)) {
        PageTwoToThree(k);
        return Step::kPageThreeKeys;
      }
      // On the later pages the key that ended insert mode is not acted on.
      if (code == scan::kIns || code == scan::kDel) InsertDelete(k, k.state.screen, code);
      continue;
    }
    if (auto step = CharacterKey(k, page, key)) return *step;
  }
}

}  // namespace

Step ShowPageOneAndType(Kardo& k) {
  k.ShowPage(1);
  k.state.screen.current_page = 1;
  k.NormalColours();
  PrintEntryNumber(k.con, k.state.screen);
  ShowValueNotice(k.con, k.state.screen);
  return Step::kPageOneKeys;
}

Step NumberPageOneAndType(console::ProgramContext& program, EntryScreenState& entry) {
  entry.current_page = 1;
  program.NormalColours();
  PrintEntryNumber(program.con, entry);
  return Step::kPageOneKeys;
}

Step PageOneKeys(Kardo& k) {
  for (;;) {
    k.NormalColours();
    PlaceCursor(k.con, k.state.screen);
    k.con.ShowCursor();
    console::Key key = k.con.keys().Read();
    if (console::IsExtended(key)) {
      const int code = console::ExtendedCode(key);
      if (CursorKey(k.con, k.state.screen, code)) continue;
      if (code == scan::kPgDn && HasPageTwo(k.state.catalog)) {
        PageOneToTwo(k);
        return Step::kPageTwoKeys;
      }
      if (code != scan::kIns && code != scan::kDel) continue;
      // The key that ended insert mode is acted on like a key of its own.
      key = InsertDelete(k, k.state.screen, code);
      if (key.empty()) continue;
    }
    if (auto step = CharacterKey(k, 1, key)) return *step;
  }
}

Step PageTwoKeys(Kardo& k) { return LaterPageLoop(k, 2); }
Step PageThreeKeys(Kardo& k) { return LaterPageLoop(k, 3); }

Step LeaveEntryScreen(Kardo& k) {
  ClearCellsOfLevel(k.state.screen.cells, k.state.catalog);
  k.con.keys().DiscardOne();
  return k.state.screen_mode == ScreenMode::kNewEntry ? Step::kStoreEntryCount : Step::kSettingsReload;
}

}  // namespace kardo
