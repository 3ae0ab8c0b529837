/*
 * Derives the names of a catalog's files from one stored or typed name, and judges whether such a
 * name can be used. A typed name passes the length and character rules, becomes a data-file name,
 * and is then tested as a stored one would be. DeriveCatalogNames puts the default in place of an
 * unusable name before deriving the rest, so its names belong together. The functions work on
 * strings alone and open no files.
 */
#include "catalog/catalog_names.h"

#include <algorithm>

namespace catalog {
namespace {

// Room for the longest name the rules allow: a drive prefix of 2, a stem of 8 and an extension of
// 4 with its dot.
constexpr std::size_t kNameWidth = 14;

// Also cuts a name that is longer than the width.
std::string Padded(std::string name) {
  name.resize(kNameWidth, ' ');
  return name;
}

std::size_t DotPosition(const std::string& name) {
  std::size_t dot = name.find('.');
  return dot < kNameWidth ? dot : std::string::npos;
}

}  // namespace

bool KeepsNameLengthRule(const std::string& typed) {
  const std::size_t limit = typed.size() >= 2 && typed[1] == ':' ? 10 : 8;
  return typed.size() <= limit;
}

bool KeepsNameCharacterRule(const std::string& typed) {
  return std::none_of(typed.begin(), typed.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
}

// Only the letters a to z are folded; other bytes pass unchanged, whatever the locale.
std::string DataFileNameOf(const std::string& typed) {
  std::string name = typed;
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : static_cast<char>(c); });
  return name + ".DAT";
}

bool IsUsableDataFileName(const std::string& stored) {
  std::string name = stored.substr(0, kNameWidth);
  // A blank, "-" and "." all sort below "0". The cast keeps bytes above 127 from counting as
  // negative, and so as below it, where char is signed.
  if (name.empty() || static_cast<unsigned char>(name[0]) < '0') return false;
  for (char c : name)
    if (static_cast<unsigned char>(c) > 128) return false;
  return DotPosition(name) != std::string::npos;
}

// An empty name keeps both rules but becomes ".DAT", whose first byte is below "0", so it ends as
// kBecomesKardo.
TypedNameOutcome OutcomeOfTypedName(const std::string& typed) {
  if (!KeepsNameLengthRule(typed)) return TypedNameOutcome::kTooLong;
  if (!KeepsNameCharacterRule(typed)) return TypedNameOutcome::kForbiddenCharacter;
  if (!IsUsableDataFileName(DataFileNameOf(typed))) return TypedNameOutcome::kBecomesKardo;
  return TypedNameOutcome::kOwnCatalog;
}

CatalogNames DeriveCatalogNames(const std::string& stored) {
  CatalogNames names;
  names.data_file_name = Padded(IsUsableDataFileName(stored) ? stored.substr(0, kNameWidth) : kDefaultDataFileName);
  // Always found: a usable name has its dot within the width, and so has the default.
  const std::size_t dot = DotPosition(names.data_file_name);
  auto with_extension = [&](const char* ext) {
    std::string name = names.data_file_name;
    name.replace(dot + 1, 3, ext);
    // With the dot in one of the last places, three letters run past the width: a dot at position
    // 12 gives 16 characters, cut back to 14.
    return name.substr(0, kNameWidth);
  };
  names.da2_name = with_extension("DA2");
  names.da3_name = with_extension("DA3");
  names.inv_name = with_extension("INV");
  names.short_name = names.data_file_name.substr(0, dot);
  return names;
}

std::string SiblingName(const std::string& data_file_name, const std::string& extension) {
  std::string name = data_file_name;
  const std::size_t dot = name.find('.');
  if (dot == std::string::npos) return name + "." + extension;
  // Replaces at most what follows the dot, so the blanks that pad a stored name stay behind the
  // new extension.
  name.replace(dot + 1, std::min<std::size_t>(3, name.size() - dot - 1), extension);
  return name;
}

// "KARDO.DAT" gives the stem "KARDO", filled to "KARDOXXX", and so "KARDOX01.NDX"; "B:HOUSE.DAT"
// gives "B:HOUSEX01.NDX". Trailing blanks go first, or they would stand where the "X" belongs.
std::array<std::string, 3> IndexFileNames(const std::string& data_file_name) {
  std::string stem = data_file_name.substr(0, data_file_name.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  const std::size_t width = stem.size() >= 2 && stem[1] == ':' ? 10 : 8;
  stem.resize(width, 'X');
  std::array<std::string, 3> names;
  const char* suffixes[] = {"01", "02", "03"};
  for (std::size_t i = 0; i < 3; ++i) {
    std::string name = stem;
    name.replace(width - 2, 2, suffixes[i]);
    names[i] = name + ".NDX";
  }
  return names;
}

bool StemHasDigit(const std::string& data_file_name) {
  for (char c : data_file_name) {
    // Stops at the dot, so a digit in the extension, as in "DA2", does not count.
    if (c == '.') return false;
    if (c >= '0' && c <= '9') return true;
  }
  return false;
}

}  // namespace catalog
