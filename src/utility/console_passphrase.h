// The passphrase of an encrypted backup typed on UTILITY's own screen: one
// prompt a row, each typed character shown as "*", never as itself.
#pragma once

#include "backup/passphrase.h"
#include "utility/utility.h"

namespace utility {

class ConsolePassphraseTerminal : public backup::PassphraseTerminal {
 public:
  ConsolePassphraseTerminal(Utility& u, int first_row) : u_(u), row_(first_row) {}
  // Each prompt on the next row.
  void Say(std::string_view text) override;
  // Enter ends the passphrase, Backspace takes back a character, ESC or F10
  // gives up.
  bool ReadHidden(backup::Secret& into) override;
  int next_row() const { return row_; }

 private:
  Utility& u_;
  int row_;
  int column_ = 1;
};

}  // namespace utility
