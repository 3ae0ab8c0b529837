/*
 * Converts policy records between their file bytes and PolicyRow, and places and formats the rows
 * for screen and printer. Decoding and encoding are a matched pair: a row decoded and encoded
 * unchanged into its own full-length record gives the same bytes back, because texts keep their
 * full width, character 0 included, and the value keeps its stored bytes. Offsets are fixed, so
 * each write must leave the record's length as it was.
 */
#include "cavel/policy_record.h"

#include <algorithm>

#include "console/numbers.h"
#include "console/templates.h"

namespace cavel {
namespace {

// The row up to the "$" of the value; the value follows in its cell.
constexpr std::string_view kRowTemplate =
    "\\       \\   \\                \\   \\             \\   \\      \\   $";

void PutText(std::string& record, std::size_t offset, std::size_t width, std::string_view text) {
  // Cutting and then padding gives exactly `width` characters, so the replacement below never
  // shifts the fields behind it.
  std::string field(text.substr(0, std::min(width, text.size())));
  field.resize(width, ' ');
  record.replace(offset, width, field);
}

}  // namespace

PolicyRow DecodePolicyRecord(std::string_view record) {
  using namespace policy_layout;
  std::string full(record);
  // A short or empty record is filled up with character 0, so that every field and the 8 value
  // bytes can be read at their offsets.
  full.resize(kPolicyRecordLength, '\0');
  PolicyRow row;
  row.insured = full.substr(kInsuredOffset, kInsuredWidth);
  row.company = full.substr(kCompanyOffset, kCompanyWidth);
  row.policy_number = full.substr(kNumberOffset, kNumberWidth);
  row.policy_type = full.substr(kTypeOffset, kTypeWidth);
  row.value = console::GetDouble(full, kValueOffset);
  row.stored_value = full.substr(kValueOffset, kValueWidth);
  return row;
}

std::string EncodePolicyRecord(const PolicyRow& row, std::string record) {
  using namespace policy_layout;
  record.resize(kPolicyRecordLength, '\0');
  PutText(record, kInsuredOffset, kInsuredWidth, row.insured);
  PutText(record, kCompanyOffset, kCompanyWidth, row.company);
  PutText(record, kNumberOffset, kNumberWidth, row.policy_number);
  PutText(record, kTypeOffset, kTypeWidth, row.policy_type);
  // The size tells the cases apart: 8 bytes are the value as read, while an empty string means it
  // was typed or the slot cleared, so the number itself is encoded.
  if (row.stored_value.size() == kValueWidth) {
    record.replace(kValueOffset, kValueWidth, row.stored_value);
  } else {
    console::PutDouble(record, kValueOffset, row.value);
  }
  return record;
}

// The division adds one blank row after every five slots: slot 5 gives 5 + 4 + 0 = 9, slot 6 gives
// 6 + 4 + 1 = 11, slot 11 gives 11 + 4 + 2 = 17.
int ScreenRowOfSlot(int slot) { return slot + 4 + (slot - 1) / 5; }

// The inverse holds only for rows that carry a slot. The blank rows 10 and 16 are not told apart
// and give 5 and 10, the slots above them.
int SlotOfScreenRow(int row) {
  if (row <= 9) return row - 4;
  if (row <= 15) return row - 5;
  return row - 6;
}

std::string ShownText(std::string_view text) {
  std::string shown(text);
  std::replace(shown.begin(), shown.end(), '\0', ' ');
  return shown;
}

std::string ValueInCell(double value) {
  const std::string shown = console::FormatTemplate(std::string(kValueCellWidth, '#'), value);
  // The test relies on an overflowing number coming back longer than its template: 123456789 needs
  // nine columns and so becomes eight asterisks.
  return shown.size() > kValueCellWidth ? std::string(kValueCellWidth, '*') : shown;
}

std::string FormatPolicyRow(const PolicyRow& row) {
  // The value is appended outside the template because ValueInCell may swap the digits for
  // asterisks. The template ends with "$" at column 67, so the value starts at 68, its cell in the
  // grid.
  return console::FormatTemplate(kRowTemplate, {ShownText(row.insured), ShownText(row.company),
                                                ShownText(row.policy_number), ShownText(row.policy_type)}) +
         ValueInCell(row.value);
}

}  // namespace cavel
