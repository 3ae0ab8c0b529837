// Asks for a new backup passphrase on the terminal, as `backup --encrypt`
// does, and prints what it got without the passphrase itself: its length
// and whether it equals the one given as argument.
#include <cstdio>
#include <cstring>

#include "backup/passphrase.h"

int main(int argc, char** argv) {
  try {
    backup::TtyPassphraseTerminal terminal;
    backup::Secret passphrase = backup::AskNewPassphrase(terminal);
    bool expected = argc > 1 && std::strlen(argv[1]) == passphrase.size() &&
                    std::memcmp(argv[1], passphrase.data(), passphrase.size()) == 0;
    std::printf("PROBE got %zu bytes, %s\n", passphrase.size(), expected ? "as typed" : "not as typed");
  } catch (const backup::PassphraseError& e) {
    std::printf("PROBE refused: %s\n", e.what());
  }
  return 0;
}
