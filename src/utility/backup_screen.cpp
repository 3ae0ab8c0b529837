// The backup of the data directory's files, from the menu.
#include <optional>

#include "console/device_error.h"
#include "backup/passphrase.h"
#include "backup/backup.h"
#include "backup/encrypted_output.h"
#include "utility/console_passphrase.h"
#include "utility/file_prompt.h"
#include "utility/screen_parts.h"
#include "utility/screens.h"
#include "utility/verb_screen_parts.h"

namespace utility {
namespace {

constexpr int kFileRow = 7;
// ConfirmOutput is given this row as well, and the passphrase is asked for from the row below, 10.
constexpr int kEncryptRow = 9;
constexpr int kResultRow = 13;

}  // namespace

// Asks everything first and writes last. Giving up, a passphrase failure and the three failures
// caught around the write all return to the same step as success; other exceptions go on to the
// caller.
Step BackupScreen(Utility& u) {
  DrawScreen(u, " BACKUP ");
  u.con.At(4, 1, "Every file of the catalogs, the planner and the reports in " + u.data.path());
  u.con.At(5, 1, "goes into one .tar.gz file: keep it away from the house.");
  const auto path =
      AskFilePath(u, kFileRow, "Name of the backup file", "BELONGINGS-" + DateStamp(u.clock.Now()) + ".TAR.GZ");
  if (!path || !ConfirmOutput(u, kEncryptRow, kResultRow, *path)) return Step::kSafekeeping;
  // Asked for before the files are read, so that no archive is begun
  // without one; the Secret wipes it when the backup is written.
  std::optional<backup::Secret> passphrase;
  if (AskYesNo(u, kEncryptRow, "Encrypt (Y/N)? ")) {
    ConsolePassphraseTerminal terminal(u, kEncryptRow + 1);
    try {
      passphrase = backup::AskNewPassphrase(terminal);
    } catch (const backup::PassphraseError& error) {
      // This return comes before the HideCursor further down, so the cursor is hidden here.
      u.con.HideCursor();
      ShowOutcome(u, kResultRow, std::string("No backup was made: ") + error.what() + ".");
      return Step::kSafekeeping;
    }
  }
  u.con.HideCursor();
  u.con.At(kResultRow - 1, 1, "Writing the backup...");
  u.con.terminal().Flush(u.con.screen());
  try {
    const CatalogHandedOver handed_over(u);
    std::optional<backup::EncryptedOutputFiles> encrypted;
    // The encrypted outputs keep references to the passphrase and to u.outputs, so the passphrase
    // is declared outside the try block and outlives them.
    if (passphrase) encrypted.emplace(u.outputs, *passphrase);
    // WriteBackup sees the same interface either way, so it writes the archive alike with or
    // without encryption.
    console::OutputFiles& outputs = encrypted ? static_cast<console::OutputFiles&>(*encrypted) : u.outputs;
    const auto manifest = backup::WriteBackup(u.data, u.guard, outputs, *path, u.clock.Now());
    // Adds up the sizes in the manifest, not the size of the archive: lines of 100, 250 and 50 are
    // told as "3 files, 400 bytes".
    std::uint64_t bytes = 0;
    for (const auto& line : manifest) bytes += line.size;
    ClearRows(u, kResultRow - 1, kResultRow - 1);
    ShowOutcome(u, kResultRow,
                "The backup is in " + *path + ": " + std::to_string(manifest.size()) +
                    (manifest.size() == 1 ? " file, " : " files, ") + std::to_string(bytes) +
                    " bytes, each with its SHA-256 in the MANIFEST" +
                    (passphrase ? ", encrypted: without the passphrase no one can open it." : "."));
  } catch (const console::DeviceError& error) {
    ShowOutcome(u, kResultRow, FailureText("No backup was made", error));
  } catch (const backup::CatalogInUse& in_use) {
    // The message of CatalogLocks already ends with a full stop, so none is added here, unlike for
    // BackupRefused below.
    ShowOutcome(u, kResultRow, std::string("No backup was made: ") + in_use.what());
  } catch (const backup::BackupRefused& refused) {
    ShowOutcome(u, kResultRow, std::string("No backup was made: ") + refused.what() + ".");
  }
  return Step::kSafekeeping;
}

}  // namespace utility
