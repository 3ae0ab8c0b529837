// The planner's colours: record 9 of "INV-MEM.DAT" (126-byte records), the
// foreground as a 16-bit integer at offset 0 and the background at offset
// 17, where CAVEL reads them at its start-up.
#pragma once

#include <cstdint>
#include <string>

#include "console/files.h"

namespace utility {

inline constexpr const char* kPlannerColourFile = "INV-MEM.DAT";
inline constexpr std::size_t kPlannerRecordLength = 126;
inline constexpr std::uint32_t kPlannerColourRecord = 9;
inline constexpr std::size_t kPlannerForeOffset = 0;
inline constexpr std::size_t kPlannerBackOffset = 17;

// The colours UTILITY offers: foregrounds 0 to 31 (16 and up blinking),
// backgrounds 0 to 15, the ranges the planner can show.
inline constexpr int kForegroundColours = 32;
inline constexpr int kBackgroundColours = 16;

struct PlannerColours {
  std::int16_t fore = 7;
  std::int16_t back = 0;
  bool operator==(const PlannerColours&) const = default;
};

// The colours the planner shows for the stored pair: a pair it cannot show
// gives 7 on 0, a foreground equal to the background becomes 7. A missing
// file reads as zeros (7 on 0) and is not created by looking.
PlannerColours ReadPlannerColours(console::FileSystem& files);

// Writes the two integers into record 9; every other byte of the file
// stays as it was (a shorter file grows, the new bytes zero).
void StorePlannerColours(console::FileSystem& files, PlannerColours colours);

// The name of a colour, "BLINKING ..." for foregrounds from 16.
std::string ColourName(int colour);

}  // namespace utility
