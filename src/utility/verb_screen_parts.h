// What the menu's screens that run a command-line verb share: the typed
// file name taken in the catalog's directory, and the verb's report shown
// in the rows left for it.
#pragma once

#include <functional>
#include <string>

#include "utility/utility.h"

namespace utility {

// Waits for the digit of one of `count` functions (others beep); 0 for
// ESC or F10.
int ReadFunctionChoice(Utility& u, int count);

// A typed name (code page 437) as a path: in the directory of the
// catalog's files unless it starts with "/".
std::string PathOfTyped(Utility& u, const std::string& typed);

// Runs `verb`, which takes the catalog's lock itself: UTILITY hands its
// own lock over for the verb's run and takes it back after (should another
// program take it in between, the verb refuses the catalog and the next
// function says so). The verb's exit status.
int RunWithCatalogHandedOver(Utility& u, const std::function<int()>& verb);

// While it lives, UTILITY's own lock of the catalog is given up, for work
// that takes every catalog's lock itself (backup, restore).
class CatalogHandedOver {
 public:
  explicit CatalogHandedOver(Utility& u);
  ~CatalogHandedOver();
  CatalogHandedOver(const CatalogHandedOver&) = delete;
  CatalogHandedOver& operator=(const CatalogHandedOver&) = delete;

 private:
  Utility& u_;
};

// What the verb said, from first_row to last_row; a longer report is cut
// with a note of how many lines were left off. Nothing said: done_text.
void ShowVerbReport(Utility& u, const std::string& report, const std::string& done_text, int first_row,
                    int last_row);

}  // namespace utility
