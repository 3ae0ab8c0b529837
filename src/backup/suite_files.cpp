#include "backup/suite_files.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "attachments/safe_name.h"
#include "catalog/settings_file.h"
#include "console/restore_journal.h"

namespace backup {

bool IsPlainName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 32) return false;
  }
  return true;
}

namespace {

bool EndsWith(const std::string& name, const std::string& end) {
  return name.size() > end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
}

std::vector<std::string> PartsOf(const std::string& name) {
  std::vector<std::string> parts(1);
  for (char c : name) {
    if (c == '/') {
      parts.emplace_back();
    } else {
      parts.back().push_back(c);
    }
  }
  return parts;
}

}  // namespace

// The store names entry folders by the number alone, without leading zeros.
bool IsEntryFolderName(const std::string& part) {
  if (part.empty() || part.size() > 10 || part[0] == '0') return false;
  for (char c : part) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

bool IsAttachmentFolder(const std::string& name) {
  return IsPlainName(name) && name[0] != '.' && EndsWith(name, ".ATT");
}

bool IsAttachmentFile(const std::string& name) {
  const std::vector<std::string> parts = PartsOf(name);
  return parts.size() == 3 && IsAttachmentFolder(parts[0]) && IsEntryFolderName(parts[1]) &&
         IsPlainName(parts[2]) && attachments::SafeName(parts[2]) == parts[2];
}

std::string AttachmentFolderOf(const std::string& name) { return name.substr(0, name.find('/')); }

namespace {

// A kind of the suite's files: one whole name, or every name with an
// extension; and the answer to each question asked of it.
struct SuiteFileKind {
  std::string_view name;       // "KARDO.BMS", or empty
  std::string_view extension;  // ".DAT", or empty
  bool backed_up;              // IsSuiteFile
  bool refused_as_output;      // IsSuiteOutputName
};

constexpr SuiteFileKind kKinds[] = {
    {catalog::kSettingsFileName, "", true, true},
    {kClaimDetailsFile, "", true, true},
    {"", ".DAT", true, true},  // a catalog's main file, CAVEL.DAT, INV-MEM.DAT, BB-HELP.DAT
    {"", ".DA2", true, true},
    {"", ".DA3", true, true},
    {"", ".INV", true, true},  // the header
    {"", ".NDX", true, true},
    {"", ".IMP", true, true},  // the files imported
    // The journals: each is finished or undone by the next program to open
    // the catalog, so a backup has none to carry.
    {"", ".NDJ", false, true},
    {"", ".SAV", false, true},
    {"", ".IMJ", false, true},
    // KARDO's disk reports: the user's own text, under a name they chose.
    {"", ".DOC", true, false},
    // The attachment folders: a backup holds their files (IsAttachmentFile).
    {"", ".ATT", false, true},
};

bool IsOfKind(std::string_view name, const SuiteFileKind& kind) {
  return kind.name.empty() ? name.ends_with(kind.extension) : name == kind.name;
}

}  // namespace

bool IsSuiteFile(const std::string& name) {
  if (IsAttachmentFile(name)) return true;
  if (!IsPlainName(name) || name[0] == '.') return false;
  return std::any_of(std::begin(kKinds), std::end(kKinds),
                     [&](const SuiteFileKind& kind) { return kind.backed_up && IsOfKind(name, kind); });
}

bool IsSuiteOutputName(const std::string& name) {
  std::string upper = name;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return std::any_of(std::begin(kKinds), std::end(kKinds),
                     [&](const SuiteFileKind& kind) { return kind.refused_as_output && IsOfKind(upper, kind); });
}

bool IsRestoreTemporary(const std::string& name) {
  if (name == console::kRestoreJournalTemporary) return true;
  std::string base = name;
  // Earlier makes numbered a temporary whose name was taken: "-2".
  const std::size_t dash = base.rfind('-');
  if (dash != std::string::npos && dash + 1 < base.size() &&
      base.find_first_not_of("0123456789", dash + 1) == std::string::npos) {
    base.resize(dash);
  }
  const std::size_t last_dot = base.rfind('.');
  if (last_dot == std::string::npos || last_dot < 2) return false;
  const std::string stem = base.substr(1, last_dot - 1);
  return console::RestoringName(stem) == base && (IsSuiteFile(stem) || IsAttachmentFolder(stem));
}

}  // namespace backup
