/*
 * Turns file records into the text of a backup's MANIFEST and back. FormatManifest writes the
 * marker line and a line per record; ParseManifest demands that marker, hands each later line to
 * ParseLine and stops at the first that does not fit, so the caller gets the whole list or none.
 */
#include "backup/manifest.h"

#include <charconv>
#include <sstream>

namespace backup {
namespace {

bool IsHexDigest(const std::string& text) {
  if (text.size() != 64) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::optional<ManifestLine> ParseLine(const std::string& line) {
  // Only the first two double blanks separate fields, so a name may hold more of them. With 64
  // digits before "  2000  KARDO.DAT", first is 64, second is 70 and the name starts at 72.
  const std::size_t first = line.find("  ");
  if (first == std::string::npos) return std::nullopt;
  const std::size_t second = line.find("  ", first + 2);
  if (second == std::string::npos) return std::nullopt;
  ManifestLine parsed;
  parsed.sha256 = line.substr(0, first);
  const std::string size = line.substr(first + 2, second - first - 2);
  parsed.name = line.substr(second + 2);
  if (!IsHexDigest(parsed.sha256) || size.empty() || parsed.name.empty()) return std::nullopt;
  // A sign, a leading blank or a number past 64 bits fails here; the check of end refuses trailing
  // characters, as in "20x".
  const auto [end, error] = std::from_chars(size.data(), size.data() + size.size(), parsed.size);
  if (error != std::errc() || end != size.data() + size.size()) return std::nullopt;
  return parsed;
}

}  // namespace

std::string FormatManifest(const std::vector<ManifestLine>& lines) {
  std::string text = std::string(kManifestFirstLine) + "\n";
  for (const ManifestLine& line : lines) {
    text += line.sha256 + "  " + std::to_string(line.size) + "  " + line.name + "\n";
  }
  return text;
}

std::optional<std::vector<ManifestLine>> ParseManifest(const std::string& text, std::string& problem) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kManifestFirstLine) {
    problem = "its MANIFEST is not one of a BelongingsBook backup";
    return std::nullopt;
  }
  std::vector<ManifestLine> lines;
  int number = 1;
  while (std::getline(in, line)) {
    ++number;
    auto parsed = ParseLine(line);
    if (!parsed) {
      problem = "line " + std::to_string(number) + " of its MANIFEST cannot be read";
      return std::nullopt;
    }
    lines.push_back(std::move(*parsed));
  }
  return lines;
}

}  // namespace backup
