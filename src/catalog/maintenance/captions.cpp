/*
 * Supplies, checks and stores the captions kept in a catalog's header file. A store checks the
 * text first, then reads the whole record, replaces the caption's field in it and writes the
 * record back, so a refused text changes nothing on disk.
 */
#include "catalog/maintenance/captions.h"

#include <stdexcept>

#include "catalog/record_fields.h"

namespace catalog {
namespace {

// Labels 2 to 10 fill a record of their own.
std::size_t StoredWidth(const catalog::LabelSlot& slot) {
  // Labels 1 and 11 lie at offsets 10 and 2, beside other fields, so only their own 4 or 8 bytes
  // may be filled.
  return slot.offset == 0 ? catalog::kHeaderRecordLength : slot.width;
}

// Empty text counts as blank too, as the search finds nothing in it.
bool IsAllBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

bool IsCaptionCharacter(unsigned char c) { return c >= 32 && c != 127; }

std::optional<std::string> CaptionProblem(int label, std::string_view text) {
  if (label < 1 || label > catalog::kLabelCount) return "There is no caption " + std::to_string(label) + ".";
  for (char c : text) {
    if (!IsCaptionCharacter(static_cast<unsigned char>(c))) return "A caption cannot hold control characters.";
  }
  const std::size_t width = catalog::LabelSlotOf(label).width;
  if (text.size() > width) return "This caption holds at most " + std::to_string(width) + " characters.";
  return std::nullopt;
}

catalog::Labels DefaultCaptions() {
  catalog::Labels labels;
  for (int k = 1; k <= catalog::kLabelCount; ++k) labels[k] = catalog::LabelSlotOf(k).default_text;
  return labels;
}

catalog::Labels ReadCaptions(console::FileSystem& files, const std::string& inv_name) {
  if (files.Exists(inv_name)) return catalog::HeaderFile(files, inv_name).LoadLabels();
  return DefaultCaptions();
}

void StoreCaption(catalog::HeaderFile& header, int label, std::string_view text) {
  if (const auto problem = CaptionProblem(label, text)) {
    throw std::invalid_argument(*problem);
  }
  const catalog::LabelSlot& slot = catalog::LabelSlotOf(label);
  const std::size_t width = StoredWidth(slot);
  std::string record = header.Read(slot.header_record);
  if (IsAllBlank(text)) {
    // Zeros, not blanks: a first byte of 32 would count as a caption that was set, while one below
    // 32 brings the default back.
    record.replace(slot.offset, width, width, '\0');
  } else {
    catalog::PutText(record, slot.offset, width, text);
  }
  header.Write(slot.header_record, record);
}

}  // namespace catalog
