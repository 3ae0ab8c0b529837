// Which files of the data directory belong to the suite: one table of
// their kinds, asked two questions. A backup holds the settings
// (KARDO.BMS), every catalog's .DAT, .DA2, .DA3, .INV, .NDX and .IMP files,
// CAVEL.DAT, INV-MEM.DAT and BB-HELP.DAT (all .DAT), the .DOC reports, the
// claim details (CLAIM.TXT), and every entry's attachments in the
// catalog's .ATT folder. No output may take the name of one of those
// kinds, nor of a journal (.NDJ, .SAV, .IMJ), in a folder of the suite
// (backup/output_target.h); a .DOC report's name it may take.
#pragma once

#include <string>

namespace backup {

// The claim details' file in the data directory (claim/claim_details.h).
inline constexpr const char* kClaimDetailsFile = "CLAIM.TXT";

// Whether a backup holds the file of this name (relative to the data
// directory). The programs write their names in upper case, and only those
// are taken; hidden names are temporaries, never the suite's.
bool IsSuiteFile(const std::string& name);

// Whether `name` (without a folder) is one no output may take in a folder
// of the suite: in any case, since a file system that folds case makes
// "kardo.dat" the catalog itself.
bool IsSuiteOutputName(const std::string& name);

// "HOUSE.ATT/12/receipt.pdf": a file of entry 12 in a catalog's attachment
// folder, under a name the attachment store could have made. Nothing else
// with a "/" in it ("..", a leading "/", a deeper folder) is one.
bool IsAttachmentFile(const std::string& name);

// Whether a name in an attachment folder names an entry's folder ("12").
bool IsEntryFolderName(const std::string& part);

// The attachment folder an attachment file lies in ("HOUSE.ATT").
std::string AttachmentFolderOf(const std::string& name);

// Whether a name of the data directory is a catalog's attachment folder.
bool IsAttachmentFolder(const std::string& name);

// A temporary of a restore: ".KARDO.DAT.restoring", ".HOUSE.ATT.restoring"
// (earlier makes also ".HOUSE.ATT.restoring-2"), the journal's.
bool IsRestoreTemporary(const std::string& name);

// A name an archive may hold: a plain file name, no folder in it (no "/"
// or "\"), not "." or "..", no control characters. Anything else could be
// written outside the data directory.
bool IsPlainName(const std::string& name);

}  // namespace backup
