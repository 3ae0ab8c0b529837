// The restore of the data directory from a backup, from the menu: the
// archive is read and checked whole, what it holds is shown, and only a
// yes replaces the files. The settings are read again afterwards, as the
// restored KARDO.BMS may name another catalog.
#include <optional>

#include "console/device_error.h"
#include "attachments/encrypted_file.h"
#include "attachments/passphrase.h"
#include "utility/backup/backup.h"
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
  for (const auto& line : archive.manifest) names += (names.empty() ? "" : ", ") + line.name;
  return names;
}

}  // namespace

Step RestoreScreen(Utility& u) {
  DrawScreen(u, " RESTORE ");
  u.con.At(4, 1, "The files of a backup go back into " + u.data.path() + ";");
  u.con.At(5, 1, "the files there now are first moved into a folder BEFORE-RESTORE-<date-time>.");
  const auto path = AskFilePath(u, kFileRow, "Name of the backup file", "BELONGINGS.TAR.GZ");
  if (!path) return Step::kSafekeeping;
  u.con.HideCursor();
  backup::CheckedArchive archive;
  try {
    std::optional<attachments::Secret> passphrase;
    if (attachments::FileLooksEncrypted(*path)) {
      ConsolePassphraseTerminal terminal(u, kPassphraseRow);
      try {
        passphrase = attachments::AskPassphrase(terminal);
      } catch (const attachments::PassphraseError& error) {
        u.con.HideCursor();
        ShowOutcome(u, kResultRow, std::string("Nothing was restored: ") + error.what() + ".");
        return Step::kSafekeeping;
      }
      u.con.HideCursor();
    }
    archive = backup::ReadCheckedArchive(*path, passphrase ? &*passphrase : nullptr);
  } catch (const backup::ArchiveRefused& refused) {
    ShowOutcome(u, kResultRow, refused.what());
    return Step::kSafekeeping;
  }
  const int row = ShowWrapped(u, kResultRow,
                              "The backup is whole: " + std::to_string(archive.manifest.size()) +
                                  (archive.manifest.size() == 1 ? " file, " : " files, ") +
                                  "each matching its SHA-256: " + Listing(archive) + ".",
                              2);
  if (!AskYesNo(u, row + 1, "Restore these files now? (Y/N) ")) return Step::kSafekeeping;
  try {
    backup::RestoreResult result;
    {
      const CatalogHandedOver handed_over(u);  // taken back for the catalog the restored settings name
      u.settings.reset();                      // KARDO.BMS is about to be replaced
      result = backup::RestoreArchive(u.data, u.guard, archive, u.clock.Now());
      ReloadSettings(u);
    }
    std::string text =
        "Restored " + std::to_string(result.restored.size()) + (result.restored.size() == 1 ? " file." : " files.");
    if (!result.saved_folder.empty()) {
      text += " The " + std::to_string(result.moved.size()) + (result.moved.size() == 1 ? " file" : " files") +
              " it replaced are in " + result.saved_folder + ".";
    }
    ShowOutcome(u, kResultRow, text);
  } catch (const console::DeviceError& error) {
    ShowOutcome(u, kResultRow, FailureText("Nothing was restored", error, " The files are as they were."));
  } catch (const backup::CatalogInUse& in_use) {
    ShowOutcome(u, kResultRow, std::string("Nothing was restored: ") + in_use.what());
  }
  return Step::kSafekeeping;
}

}  // namespace utility
