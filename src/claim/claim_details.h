// The claim details: whose claim it is and what was lost, entered once and
// kept in the data directory as a small text file of the suite, one
// "field: value" line per field that is set, in UTF-8 (the file is ours,
// not a fixed-length record, so a name in any script is kept as typed).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "backup/data_folder.h"
#include "backup/suite_files.h"
#include "console/output_file.h"

namespace claim {

enum class DetailField {
  kHolder, kAddress, kPhone, kEmail, kInsurer, kPolicy, kClaim, kLossDate, kCause, kDescription
};
inline constexpr std::size_t kDetailFieldCount = 10;

struct DetailFieldName {
  DetailField field;
  const char* name;     // on the command line and in the file: "loss-date"
  const char* caption;  // in the report and on the screen: "Date of loss"
};
// The fields in the order they are shown.
const std::array<DetailFieldName, kDetailFieldCount>& DetailFields();
std::optional<DetailField> DetailFieldNamed(std::string_view name);
const DetailFieldName& NameOf(DetailField field);

// The longest value kept, in bytes: a description of the loss is short.
inline constexpr std::size_t kMostDetailBytes = 1000;
// Far above what the fields at their longest make, far below a risk.
inline constexpr std::size_t kMostDetailsFileBytes = 64 * 1024;

struct ClaimDetails {
  std::array<std::string, kDetailFieldCount> values;  // UTF-8; empty: not set

  const std::string& operator[](DetailField f) const { return values[static_cast<std::size_t>(f)]; }
  std::string& operator[](DetailField f) { return values[static_cast<std::size_t>(f)]; }
  bool empty() const;
};

// Why `value` cannot be kept as `field`, in one line; nothing when it can.
// Values are UTF-8 without control characters, at most kMostDetailBytes; a
// date of loss is a date written YYYY-MM-DD. An empty value clears a field.
std::optional<std::string> DetailRefusal(DetailField field, std::string_view value);

// The file's text and back. Reading is forgiving: unknown lines are passed
// over, bytes that are not UTF-8 and control characters become blanks.
std::string FormatClaimDetails(const ClaimDetails& details);
ClaimDetails ParseClaimDetails(std::string_view text);

// The details kept in the data directory (none when the file is missing);
// a file that cannot be read, a link or a file larger than the details
// ever make throws DeviceError.
ClaimDetails ReadClaimDetails(backup::DataFolder& data);
// Writes them whole (0600), replacing the file; throws DeviceError.
void WriteClaimDetails(console::OutputFiles& outputs, backup::DataFolder& data, const ClaimDetails& details);

}  // namespace claim
