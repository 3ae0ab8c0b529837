// The policy file "CAVEL.DAT": fifteen 59-byte records, one per slot, and
// the policy table that holds them in memory; where each slot stands on the
// screen and how a row is written.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace cavel {

inline constexpr const char* kPolicyFileName = "CAVEL.DAT";
inline constexpr std::size_t kPolicyRecordLength = 59;
inline constexpr int kPolicySlots = 15;

// Offsets and widths of the fields of a policy record.
namespace policy_layout {
inline constexpr std::size_t kInsuredOffset = 0, kInsuredWidth = 8;
inline constexpr std::size_t kCompanyOffset = 8, kCompanyWidth = 18;
inline constexpr std::size_t kNumberOffset = 26, kNumberWidth = 15;
inline constexpr std::size_t kTypeOffset = 41, kTypeWidth = 8;
inline constexpr std::size_t kValueOffset = 49, kValueWidth = 8;  // MBF double
// Bytes 57 and 58 are reserved: a save writes back what the record held.
}  // namespace policy_layout

// One row of the policy table: the texts as read, at their full field width
// (a never-written record gives character 0 throughout), the value as a
// double. An MBF double carries more digits than a double holds, so the
// value's 8 bytes as read are kept too and written back as they were until
// a value is typed (or the slot cleared), which empties them.
struct PolicyRow {
  std::string insured;
  std::string company;
  std::string policy_number;
  std::string policy_type;
  double value = 0;
  std::string stored_value;
  bool operator==(const PolicyRow&) const = default;
};

using PolicyTable = std::array<PolicyRow, kPolicySlots>;

PolicyRow DecodePolicyRecord(std::string_view record);
// `record` as read from the file with the five fields of `row` put in: the
// texts left-aligned and padded with blanks or cut to their width, the value
// its stored bytes or, once typed, an MBF double; the reserved bytes stay as
// they were.
std::string EncodePolicyRecord(const PolicyRow& row, std::string record);

// The screen row of slot 1..15 (rows 5-9, 11-15, 17-21) and back.
int ScreenRowOfSlot(int slot);
int SlotOfScreenRow(int row);

// A stored text as it is shown or printed: character 0 is a blank.
std::string ShownText(std::string_view text);

// The value as whole dollars in its cell of 8 columns; a value too wide for
// it is a row of "*", so that it never runs over what stands beside it.
inline constexpr std::size_t kValueCellWidth = 8;
std::string ValueInCell(double value);

// The row from column 5 on the screen and the printer: the five fields in
// record order, the value as whole dollars after a "$" at column 67.
std::string FormatPolicyRow(const PolicyRow& row);

}  // namespace cavel
