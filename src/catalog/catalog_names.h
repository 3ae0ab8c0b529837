// The names of a catalog's files, derived from the data-file name stored in
// the settings file ("KARDO.DAT", "B:HOUSE.DAT" ...).
#pragma once

#include <array>
#include <string>

namespace catalog {

inline constexpr const char* kDefaultDataFileName = "KARDO.DAT";

struct CatalogNames {
  std::string data_file_name;  // 14 characters, blank-padded
  std::string da2_name;        // same length, "DA2" after the "."
  std::string da3_name;
  std::string inv_name;
  std::string short_name;      // everything before the first "."
};

// The rules for a catalog name as typed on the file-name screen: at most 8
// characters, or 10 when the second is ":" (a drive letter in front); no
// "." and no digit.
bool KeepsNameLengthRule(const std::string& typed);
bool KeepsNameCharacterRule(const std::string& typed);
// The data-file name stored for a typed name that keeps both rules: folded
// to upper case (one catalog has one name however it was typed), ".DAT"
// appended.
std::string DataFileNameOf(const std::string& typed);

// Whether a stored data-file name can be used as it is: not empty, first
// byte not below "0", no byte above 128, a "." within its 14 characters.
bool IsUsableDataFileName(const std::string& stored);

// What KARDO makes of a typed name. The file-name screen refuses one that
// breaks the length or the character rule; one whose data-file name is not
// usable (a blank or a sign such as "-" first, a byte above 128) it
// stores, and the next loading works on KARDO instead. Only kOwnCatalog
// reaches the catalog it names. (The screen's empty name stands for KARDO
// before any of this.)
enum class TypedNameOutcome { kOwnCatalog, kTooLong, kForbiddenCharacter, kBecomesKardo };
TypedNameOutcome OutcomeOfTypedName(const std::string& typed);

// Derives every name from a stored data-file name. A name that cannot be
// used is replaced by "KARDO.DAT", and all names are derived from that, so
// the program always works on one consistent catalog.
CatalogNames DeriveCatalogNames(const std::string& stored);

// The name of a file the programs keep beside the catalog: the data-file
// name with `extension` (three letters) in place of its own, so that it
// keeps the name's length and drive ("KARDO.DAT", "SAV" -> "KARDO.SAV").
std::string SiblingName(const std::string& data_file_name, const std::string& extension);

// The three index files of a catalog: the stem padded with "X" to 8
// characters (10 with a drive prefix), its last two overwritten with "01",
// "02", "03", and ".NDX". A longer stem is cut to that length.
std::array<std::string, 3> IndexFileNames(const std::string& data_file_name);

// Whether the stem (before the first ".") holds a digit: the indexes of
// such a catalog cannot be named.
bool StemHasDigit(const std::string& data_file_name);

}  // namespace catalog
