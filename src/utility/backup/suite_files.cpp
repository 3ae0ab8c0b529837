/*
 * Decides by the name alone, without looking at the disk, whether a file belongs to the suite. A
 * name passes either as an attachment path of exactly three parts (folder, entry number, file) or
 * as a plain name that is listed or has a known ending. The attachment form is tried first,
 * because the plain-name test refuses every "/".
 */
#include "utility/backup/suite_files.h"

#include <array>
#include <vector>

#include "attachments/safe_name.h"
#include "utility/claim_report/claim_details.h"

namespace utility::backup {

bool IsPlainName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    // Without the cast, a signed char above 127 would be negative and be refused as a control
    // character.
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 32) return false;
  }
  return true;
}

namespace {

bool EndsWith(const std::string& name, const std::string& end) {
  // The name must be longer than the ending, so ".DAT" alone does not match.
  return name.size() > end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
}

std::vector<std::string> PartsOf(const std::string& name) {
  // Starting with one empty part keeps empty pieces: "A//B" gives "A", "" and "B".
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

// The store names entry folders by the number alone, without leading zeros.
bool IsEntryFolderName(const std::string& part) {
  if (part.empty() || part.size() > 10 || part[0] == '0') return false;
  for (char c : part) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

bool IsAttachmentFolder(const std::string& name) {
  return IsPlainName(name) && name[0] != '.' && EndsWith(name, ".ATT");
}

bool IsAttachmentFile(const std::string& name) {
  const std::vector<std::string> parts = PartsOf(name);
  // The count is tested first, so the indexing stays in range.
  return parts.size() == 3 && IsAttachmentFolder(parts[0]) && IsEntryFolderName(parts[1]) &&
         IsPlainName(parts[2]) && attachments::SafeName(parts[2]) == parts[2];
}

std::string AttachmentFolderOf(const std::string& name) { return name.substr(0, name.find('/')); }

bool IsSuiteFile(const std::string& name) {
  if (IsAttachmentFile(name)) return true;
  if (!IsPlainName(name) || name[0] == '.') return false;
  if (name == "KARDO.BMS") return true;
  if (name == claim::kClaimDetailsFile) return true;
  static constexpr std::array<const char*, 6> kExtensions = {".DAT", ".DA2", ".DA3", ".INV", ".NDX", ".DOC"};
  for (const char* ext : kExtensions) {
    if (EndsWith(name, ext)) return true;
  }
  return false;
}

}  // namespace utility::backup
