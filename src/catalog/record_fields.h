// Fixed-width fields inside a record buffer. A record is held as the bytes
// it has on disk, so reserved bytes travel through unchanged.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace catalog {

// The `width` bytes at `offset`, as stored.
inline std::string GetText(std::string_view record, std::size_t offset, std::size_t width) {
  return std::string(record.substr(offset, width));
}

// Stores `text` left-aligned at `offset`, blank-filled to `width` or cut.
inline void PutText(std::string& record, std::size_t offset, std::size_t width, std::string_view text) {
  const std::string_view kept = text.substr(0, width);
  if (offset + width <= record.size()) {
    // In place: an import puts every field of a million records.
    record.replace(offset, kept.size(), kept);
    record.replace(offset + kept.size(), width - kept.size(), width - kept.size(), ' ');
    return;
  }
  std::string field(kept);
  field.resize(width, ' ');
  record.replace(offset, width, field);
}

// The text without its trailing blanks and zero bytes.
inline std::string TrimRight(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\0')) --end;
  return std::string(text.substr(0, end));
}

}  // namespace catalog
