// The MANIFEST of a backup: a first line that marks the archive as this
// suite's, then one line per file: its SHA-256, its size in bytes and its
// name, separated by two blanks.
//   BelongingsBook backup 1
//   9f86d081...  2000  KARDO.DAT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace backup {

inline constexpr const char* kManifestName = "MANIFEST";
inline constexpr const char* kManifestFirstLine = "BelongingsBook backup 1";

struct ManifestLine {
  std::string sha256;  // 64 lower-case hexadecimal digits
  std::uint64_t size = 0;
  std::string name;
  bool operator==(const ManifestLine&) const = default;
};

std::string FormatManifest(const std::vector<ManifestLine>& lines);

// The lines of a MANIFEST, or nothing when the text is not one (the reason
// in `problem`).
std::optional<std::vector<ManifestLine>> ParseManifest(const std::string& text, std::string& problem);

}  // namespace backup
