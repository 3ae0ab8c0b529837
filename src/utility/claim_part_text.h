// The part of the household function 7's claim reports are made of, as
// its screens tell it (code page 437, one line of the screen).
#pragma once

#include <string>

#include "claim/report_part.h"

namespace utility {

// "All saved entries.", "The entries whose LOCATION is "Kitchen".",
// "Entries 3, 7-12."
std::string ClaimPartLine(const claim::ReportPart& part);

}  // namespace utility
