#include "backup/suite_files.h"

#include <array>
#include <vector>

#include "attachments/safe_name.h"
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

bool IsSuiteFile(const std::string& name) {
  if (IsAttachmentFile(name)) return true;
  if (!IsPlainName(name) || name[0] == '.') return false;
  if (name == "KARDO.BMS") return true;
  if (name == kClaimDetailsFile) return true;
  static constexpr std::array<const char*, 7> kExtensions = {".DAT", ".DA2", ".DA3", ".INV", ".NDX", ".IMP", ".DOC"};
  for (const char* ext : kExtensions) {
    if (EndsWith(name, ext)) return true;
  }
  return false;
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
