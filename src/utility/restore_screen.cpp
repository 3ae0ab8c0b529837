// The restore of the data directory from a backup, from the menu: the
// archive is read through and checked, what it holds is shown, and only a
// yes replaces the files. The settings are read again afterwards, as the
// restored KARDO.BMS may name another catalog.
#include <optional>

#include "console/device_error.h"
#include "console/terminal_text.h"
#include "backup/encrypted_file.h"
#include "backup/passphrase.h"
#include "backup/backup.h"
#include "utility/console_passphrase.h"
#include "utility/file_prompt.h"
#include "utility/screen_parts.h"
#include "utility/screens.h"
#include "utility/settings_access.h"
#include "utility/verb_screen_parts.h"

namespace utility {
namespace {

constexpr int kFileRow = 7;
constexpr int kPassphraseRow = 9;
constexpr int kResultRow = 11;

std::string Listing(const backup::CheckedArchive& archive) {
  std::string names;
  for (const auto& line : archive.manifest) names += (names.empty() ? "" : ", ") + console::TerminalSafe(line.name);
  return names;
}

// Asks the passphrase of an encrypted backup into `passphrase`. False, with
// the reason shown, when none was given.
bool AskBackupPassphrase(Utility& u, std::optional<backup::Secret>& passphrase) {
  ConsolePassphraseTerminal terminal(u, kPassphraseRow);
  try {
    passphrase = backup::AskPassphrase(terminal);
  } catch (const backup::PassphraseError& error) {
    u.con.HideCursor();
    ShowOutcome(u, kResultRow, std::string("Nothing was restored: ") + error.what() + ".");
    return false;
  }
  u.con.HideCursor();
  return true;
}

// The backup read through and checked, with its passphrase when it is
// encrypted (kept for the restore, which reads it again); nothing, with
// the reason shown, when it cannot be.
std::optional<backup::CheckedArchive> ReadBackup(Utility& u, const std::string& path,
                                                 std::optional<backup::Secret>& passphrase) {
  try {
    if (backup::FileLooksEncrypted(path) && !AskBackupPassphrase(u, passphrase)) return std::nullopt;
    return backup::ReadCheckedArchive(path, passphrase ? &*passphrase : nullptr, u.data.FreeBytes());
  } catch (const console::DeviceError& error) {
    ShowOutcome(u, kResultRow, FailureText("Nothing was restored", error, " The files are as they were."));
    return std::nullopt;
  } catch (const backup::ArchiveRefused& refused) {
    ShowOutcome(u, kResultRow, refused.what());
    return std::nullopt;
  }
}

// Shows what the backup holds; returns the row after the text.
int ShowBackupWhole(Utility& u, const backup::CheckedArchive& archive) {
  return ShowWrapped(u, kResultRow,
                     "The backup is whole: " + std::to_string(archive.manifest.size()) +
                         (archive.manifest.size() == 1 ? " file, " : " files, ") +
                         "each matching its SHA-256: " + Listing(archive) + ".",
                     2);
}

std::string RestoredText(const backup::RestoreResult& result) {
  std::string text =
      "Restored " + std::to_string(result.restored.size()) + (result.restored.size() == 1 ? " file." : " files.");
  if (!result.saved_folder.empty()) {
    text += " The " + std::to_string(result.moved.size()) + (result.moved.size() == 1 ? " file" : " files") +
            " it replaced are in " + result.saved_folder + ".";
  }
  return text;
}

// Replaces the files with the backup's, the catalog handed over meanwhile,
// and reads the settings the backup brought.
backup::RestoreResult RestoreAndReload(Utility& u, const backup::CheckedArchive& archive,
                                       const backup::Secret* passphrase) {
  const CatalogHandedOver handed_over(u);  // taken back for the catalog the restored settings name
  u.settings.reset();                      // KARDO.BMS is about to be replaced
  backup::RestoreResult result;
  try {
    result = backup::RestoreArchive(u.data, u.guard, archive, u.clock.Now(), passphrase);
  } catch (...) {
    ReloadSettings(u);  // the settings file was let go: the old one is back
    throw;
  }
  ReloadSettings(u);
  return result;
}

void RestoreAndTell(Utility& u, const backup::CheckedArchive& archive, const backup::Secret* passphrase) {
  try {
    const backup::RestoreResult result = RestoreAndReload(u, archive, passphrase);
    ShowOutcome(u, kResultRow, RestoredText(result));
  } catch (const console::DeviceError& error) {
    ShowOutcome(u, kResultRow, FailureText("Nothing was restored", error, " The files are as they were."));
  } catch (const backup::CatalogInUse& in_use) {
    ShowOutcome(u, kResultRow, std::string("Nothing was restored: ") + in_use.what());
  } catch (const backup::ArchiveRefused& refused) {
    ShowOutcome(u, kResultRow, refused.what());
  } catch (const backup::RestoreUnfinished& unfinished) {
    ShowOutcome(u, kResultRow, std::string("The restore is unfinished: ") + unfinished.what() + ".");
  }
}

}  // namespace

Step RestoreScreen(Utility& u) {
  DrawScreen(u, " RESTORE ");
  u.con.At(4, 1, "The files of a backup go back into " + u.data.path() + ";");
  u.con.At(5, 1, "the files there now are first moved into a folder BEFORE-RESTORE-<date-time>.");
  const auto path = AskFilePath(u, kFileRow, "Name of the backup file", "BELONGINGS.TAR.GZ");
  if (!path) return Step::kSafekeeping;
  u.con.HideCursor();
  std::optional<backup::Secret> passphrase;
  const std::optional<backup::CheckedArchive> archive = ReadBackup(u, *path, passphrase);
  if (!archive) return Step::kSafekeeping;
  const int row = ShowBackupWhole(u, *archive);
  if (AskYesNo(u, row + 1, "Restore these files now? (Y/N) ")) {
    RestoreAndTell(u, *archive, passphrase ? &*passphrase : nullptr);
  }
  return Step::kSafekeeping;
}

}  // namespace utility
