/*
 * Shows the user what went wrong with the indexes and, except for the short notice that the index
 * is off, holds the program until a key is pressed. OpenIndexes and RemoveOldKeys pick the message
 * from the outcome of their operation; a failed add is returned to the code that saved the entry.
 * Nothing here changes an index or the program state, so switching indexing off or choosing the
 * next step stays with the callers.
 */
#include "kardo/shell/index_messages.h"

#include "console/screen_parts.h"
#include "kardo/catalog_vocabulary.h"
#include "kardo/shell/shell_screen_areas.h"

namespace kardo {
namespace {

// The lines under an index message: the kit's code, then the prompt, and
// the wait for a key.
void ShowCodeAndWait(Kardo& k, ndx::Result code, const std::string& prompt) {
  // Writes from the current cursor position, so the caller must have placed its message and moved
  // below it first.
  k.con.Write("INDEXING ERROR CODE ");
  k.con.screen().WriteNumber(ndx::ResultNumber(code));
  k.con.NewLine();
  k.con.NewLine();
  k.con.Write(prompt);
  k.con.WaitForKey();
}

}  // namespace

void ShowNameHasDigit(Kardo& k) {
  k.con.Clear();
  k.con.At(kNameWithDigit.row, kNameWithDigit.column, "You are using filename: ");
  k.con.Write(k.state.catalog.names.data_file_name);
  k.con.NewLine();
  k.con.NewLine();
  k.con.Write("Numbers may not be used in a filename.");
  k.con.NewLine();
  k.con.NewLine();
  k.con.Write(console::PushAnyKeyPrompt("for menu"));
  k.con.WaitForKey();
}

// Neither clears the screen nor waits: the notice is laid over what is shown and the program runs
// on.
void ShowIndexIsOff(Kardo& k) {
  k.con.At(kIndexOffNotice.row, kIndexOffNotice.column, " THE INDEX IS OFF... ");
}

void ShowCannotUseIndexes(Kardo& k) {
  auto& con = k.con;
  k.NormalColours();
  con.Clear();
  con.Locate(kIndexesUnusable.row, kIndexesUnusable.column);
  for (const char* line : {"CAN'T USE and/or FIND THE INDEXES", "", "GO TO THE UTILITIES AND EITHER TURN ON", "",
                           "THE INDEX FEATURE OR REBUILD YOUR INDEXES.", "", ""}) {
    con.Write(line);
    con.NewLine();
  }
  con.Write(console::PushAnyKeyPrompt("to continue"));
  con.WaitForKey();
}

// A key that was not in its index (its field was blank when the entry was
// indexed) clears the corner where the save's messages stand.
void ShowKeyRemoval(Kardo& k, const KeyRemoval& removal) {
  // Looks at each key tried, not just at the overall result: with three tried and the second not
  // found, the corner is cleared for the second alone. With none tried, nothing is cleared.
  for (int i = 1; i <= removal.tried; ++i) {
    if (removal.result_of(i) != ndx::kKeyNotFound) continue;
    for (int row = kSaveCornerFirstRow; row <= kSaveCornerLastRow; ++row)
      k.con.Blank(row, kSaveCornerColumn, kSaveCornerWidth);
  }
  const ndx::Result failure = removal.failure();
  // Without a failure the save goes on with no message and no wait.
  if (failure == ndx::kDone) return;
  k.con.At(kKeyRemovalFailure.row, kKeyRemovalFailure.column, "7270 - INDEXING PROBLEM - CAN NOT DELETE EXISTING INDEX ENTRY.");
  k.con.NewLine();
  ShowCodeAndWait(k, failure, console::PushAnyKeyPrompt("to complete catalog changes"));
}

// Clears the whole screen, unlike the removal message, because the prompt leads away to the menu.
// The entry itself is already saved at this point; only its keys are incomplete.
void ShowAddKeysFailure(Kardo& k, ndx::Result failure) {
  k.NormalColours();
  k.con.Clear();
  k.con.Write("7470 - INDEXING PROBLEM - ENTRY WAS SAVED IN INVENTORY, BUT NOT IN INDEX.");
  k.con.NewLine();
  k.con.NewLine();
  ShowCodeAndWait(k, failure, console::PushAnyKeyPrompt("for menu"));
}

}  // namespace kardo
