// The verbs of the claim report, the backup and the restore:
//   utility [--catalog NAME] report pdf [--paper a4|letter] [--location TEXT] [--entries LIST]
//                                       [--thumbnails-only] [--force] FILE
//   utility backup [--encrypt] [--force] FILE
//   utility backup --list FILE
//   utility restore FILE
// Each returns the exit status of the other verbs: 0 done, 2 the work could
// not be done, told in one line on `err` (a refused archive with its
// reason, a FILE that backup/output_target.h does not allow), with nothing
// changed.
#pragma once

#include "backup/passphrase.h"

#include <string>

#include "backup/backup.h"
#include "backup/data_folder.h"
#include "console/output_file.h"
#include "backup/output_target.h"
#include "utility/verbs.h"

namespace utility {

// What the report, backup and restore write and read besides the catalog.
struct SafekeepingDevices {
  backup::DataFolder& data;  // the data directory
  console::OutputFiles& outputs;  // the report and backup files
  backup::CatalogGuard& guard;
};

struct ClaimReportChoices;
int ReportPdfVerb(VerbDevices& d, SafekeepingDevices& s, const CatalogOption& catalog,
                  const ClaimReportChoices& choices, const std::string& file);
// With `encrypt`, the backup is written through the passphrase's encrypted
// stream; listing and restoring ask `passphrases` for the passphrase of a
// backup that is encrypted.
int BackupVerb(VerbDevices& d, SafekeepingDevices& s, const std::string& file, backup::Overwrite overwrite,
               bool encrypt, backup::PassphraseSource& passphrases);
int BackupListVerb(VerbDevices& d, const std::string& file, backup::PassphraseSource& passphrases);
int RestoreVerb(VerbDevices& d, SafekeepingDevices& s, const std::string& file, backup::PassphraseSource& passphrases);

}  // namespace utility
