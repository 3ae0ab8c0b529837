// The claim as the contents inventory insurers ask for, an .xlsx workbook
// written with libxlsxwriter: a sheet "Contents" with one row per entry
// (room, item, brand and model, serial number, ID mark, owner, type,
// purchase date, age in years, where bought, original cost, replacement
// value, photos, notes), the header row frozen and filtered, the amounts
// numbers in a currency format and a totals row of formulas; a sheet
// "Claim details".
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "console/clock.h"
#include "claim/claim_data.h"
#include "claim/claim_details.h"
#include "console/output_file.h"

namespace claim {

// Writes the workbook of `data` to `path` through `outputs`: whole or not
// at all. Failures throw DeviceError. The number of entry rows.
std::size_t WriteClaimSpreadsheet(const ClaimData& data, const ClaimDetails& details, const console::DateTime& date,
                                  console::OutputFiles& outputs, const std::string& path);

// The whole years from a purchase date as typed (MM-DD-YY, M/D/YYYY,
// YYYY-MM-DD, MM-YYYY, YYYY ...; a two-digit year is taken in the century
// that puts it no later than `today`) to `today`; nothing when the text
// does not read as a date or lies after `today`.
std::optional<int> AgeInYears(const std::string& purchase_date, const console::DateTime& today);

}  // namespace claim
