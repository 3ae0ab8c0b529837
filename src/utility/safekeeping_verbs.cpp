/*
 * Carries out the command-line verbs for the claim PDF, the backup, its listing and its restore.
 * Each verb runs its body as a lambda inside Guarded, which hands it to RunVerb, so a body holds
 * just the path to success and returns kExitDone at its end. Listing and restoring both go through
 * PassphraseOf and ReadCheckedArchive first, so an archive that is refused there leads to no
 * listing and no restore.
 */
#include "utility/safekeeping_verbs.h"

#include <functional>
#include <iostream>
#include <optional>

#include "backup/encrypted_file.h"
#include "console/terminal_text.h"
#include "backup/encrypted_output.h"
#include "claim/claim_report.h"
#include "utility/claim_verbs.h"
#include "utility/verb_guard.h"
#include "catalog/maintenance/verb_catalog.h"

namespace utility {
namespace {

std::string Plural(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

int Guarded(VerbDevices& d, const std::function<int()>& verb) {
  return RunVerb(d, VerbFamily::kFilesBeside, verb);
}

}  // namespace

int ReportPdfVerb(VerbDevices& d, SafekeepingDevices& s, const CatalogOption& catalog,
                  const ClaimReportChoices& choices, const std::string& file) {
  return Guarded(d, [&] {
    // The check of FILE is handed in as a callback, because the folders it is tested against
    // become known inside ReadClaimRequest.
    const ClaimRequest request = ReadClaimRequest(d, s, catalog, choices, [&](const auto& suite_folders) {
      backup::RefuseTarget(file, suite_folders, choices.overwrite);
    });
    const int pages = claim::WriteClaimReport(request.data, request.options, s.outputs, file);
    d.out << "Wrote " << console::TerminalSafe(file) << ": " << ClaimSummary(request.data) << ", "
          << Plural(static_cast<std::size_t>(pages), "page", "pages") << ".\n";
    return kExitDone;
  });
}

namespace {

// The passphrase of the backup when it is encrypted.
std::optional<backup::Secret> PassphraseOf(const std::string& file, backup::PassphraseSource& passphrases) {
  // No passphrase is asked for when the file does not look encrypted; the empty result becomes a
  // null pointer in Given.
  if (!backup::FileLooksEncrypted(file)) return std::nullopt;
  return passphrases.ForExistingBackup();
}

// The pointer aims into the caller's optional, which must outlive its use. The verbs keep it in a
// local variable until their last call that needs it.
const backup::Secret* Given(const std::optional<backup::Secret>& passphrase) {
  return passphrase ? &*passphrase : nullptr;
}

}  // namespace

int BackupVerb(VerbDevices& d, SafekeepingDevices& s, const std::string& file, backup::Overwrite overwrite,
               bool encrypt, backup::PassphraseSource& passphrases) {
  return Guarded(d, [&] {
    backup::RefuseTarget(file, {s.data.path()}, overwrite);  // before a passphrase is asked for
    std::vector<backup::ManifestLine> manifest;
    if (encrypt) {
      const backup::Secret passphrase = passphrases.ForNewBackup();
      // Stands in for s.outputs, so WriteBackup is called alike in both branches. The passphrase
      // is declared first and so outlives this object, and both last until the backup is written.
      backup::EncryptedOutputFiles sealed(s.outputs, passphrase);
      manifest = backup::WriteBackup(s.data, s.guard, sealed, file, d.clock.Now());
    } else {
      manifest = backup::WriteBackup(s.data, s.guard, s.outputs, file, d.clock.Now());
    }
    // Adds up the sizes in the manifest, so the figure told is that of the files, not the length
    // of the archive.
    std::uint64_t bytes = 0;
    for (const auto& line : manifest) bytes += line.size;
    d.out << "Wrote " << console::TerminalSafe(file) << ": " << Plural(manifest.size(), "file", "files") << " of "
          << console::TerminalSafe(s.data.path()) << ", " << bytes << " bytes.\n";
    return kExitDone;
  });
}

int BackupListVerb(VerbDevices& d, const std::string& file, backup::PassphraseSource& passphrases) {
  return Guarded(d, [&] {
    const auto passphrase = PassphraseOf(file, passphrases);
    // Nothing is put into the data directory here, so no free space is passed, as RestoreVerb
    // does.
    const backup::CheckedArchive archive = backup::ReadCheckedArchive(file, Given(passphrase));
    for (const auto& line : archive.manifest) {
      std::string size = std::to_string(line.size);
      // Right-aligns the size in 12 columns: "1234" gets 8 spaces in front. A longer number stays
      // whole, and the test keeps the unsigned subtraction from wrapping round.
      if (size.size() < 12) size.insert(0, 12 - size.size(), ' ');
      d.out << size << "  " << console::TerminalSafe(line.name) << "  " << line.sha256 << "\n";
    }
    d.out << Plural(archive.manifest.size(), "file", "files")
          << ", each matching its size and SHA-256 in the MANIFEST.\n";
    return kExitDone;
  });
}

int RestoreVerb(VerbDevices& d, SafekeepingDevices& s, const std::string& file, backup::PassphraseSource& passphrases) {
  return Guarded(d, [&] {
    const auto passphrase = PassphraseOf(file, passphrases);
    const backup::CheckedArchive archive = backup::ReadCheckedArchive(file, Given(passphrase), s.data.FreeBytes());
    // The restore reads the backup again, so it needs the passphrase a second time along with the
    // checked archive.
    const backup::RestoreResult result =
        backup::RestoreArchive(s.data, s.guard, archive, d.clock.Now(), Given(passphrase));
    d.out << "Restored " << Plural(result.restored.size(), "file", "files") << " from " << console::TerminalSafe(file)
          << " into " << console::TerminalSafe(s.data.path()) << ".\n";
    if (!result.saved_folder.empty()) {
      // The saved folder is named relative to the data directory, so the path goes in front of it.
      d.out << "The " << Plural(result.moved.size(), "file", "files") << " it replaced are in "
            << console::TerminalSafe(s.data.path()) << "/" << result.saved_folder << "/.\n";
    }
    return kExitDone;
  });
}

}  // namespace utility
