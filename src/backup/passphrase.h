// The passphrase of an encrypted backup: typed on the terminal without
// echo (twice for a new backup), or, for scripts, the first line of the
// file BELONGINGSBOOK_PASSPHRASE_FILE names. It lives only in a Secret.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "backup/secret.h"
#include "console/concat.h"
#include "console/user_error.h"

namespace backup {

inline constexpr std::size_t kMaxPassphraseBytes = 1024;
inline constexpr const char* kPassphraseFileVariable = "BELONGINGSBOOK_PASSPHRASE_FILE";

class PassphraseError : public console::UserError {
 public:
  using console::UserError::UserError;
  std::string Line() const override { return console::Concat({what(), "; nothing was changed."}); }
};

// The terminal the passphrase is typed on.
class PassphraseTerminal {
 public:
  virtual ~PassphraseTerminal() = default;
  virtual void Say(std::string_view text) = 0;
  // One line typed without echo, into the secret; false when the input
  // ended or the person gave up (Ctrl-C, Ctrl-D).
  virtual bool ReadHidden(Secret& into) = 0;
};

// The controlling terminal (/dev/tty), echo switched off while a line is
// read and restored afterwards whatever happens.
class TtyPassphraseTerminal : public PassphraseTerminal {
 public:
  TtyPassphraseTerminal();  // throws PassphraseError when there is no terminal
  ~TtyPassphraseTerminal() override;
  TtyPassphraseTerminal(const TtyPassphraseTerminal&) = delete;
  TtyPassphraseTerminal& operator=(const TtyPassphraseTerminal&) = delete;
  void Say(std::string_view text) override;
  bool ReadHidden(Secret& into) override;

 private:
  int fd_;
};

// Asks twice; refuses an empty passphrase and two that differ.
Secret AskNewPassphrase(PassphraseTerminal& terminal);
// Asks once.
Secret AskPassphrase(PassphraseTerminal& terminal);
// The first line of the file, without its line end; refuses an empty one.
Secret PassphraseFromFile(const std::string& path);

// Where a program gets the passphrase from: the file named by the variable
// (passed in as read from the environment; null or empty when unset), else
// a terminal made only when needed.
class PassphraseSource {
 public:
  virtual ~PassphraseSource() = default;
  virtual Secret ForNewBackup() = 0;
  virtual Secret ForExistingBackup() = 0;
};
std::unique_ptr<PassphraseSource> MakePassphraseSource(const char* passphrase_file);

}  // namespace backup
