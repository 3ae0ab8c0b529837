#include "utility/claim_part_text.h"

#include "console/cp437_text.h"

namespace utility {

std::string ClaimPartLine(const claim::ReportPart& part) {
  if (part.whole()) return "All saved entries.";
  std::string line = part.entries.empty() ? "The entries" : "Entries " + part.entries_text;
  if (part.location) line += " whose LOCATION is \"" + console::Utf8ToCp437(*part.location).bytes + "\"";
  constexpr std::size_t kRoom = 56;  // what is left of the row beside the items
  if (line.size() + 1 > kRoom) line = line.substr(0, kRoom - 4) + "...";
  return line + ".";
}

}  // namespace utility
