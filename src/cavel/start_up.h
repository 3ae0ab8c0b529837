// CAVEL's start-up: function keys, worksheet, colours, files.
#pragma once

#include <cstdint>
#include <string_view>

namespace cavel {

inline constexpr const char* kColourFileName = "INV-MEM.DAT";
inline constexpr std::size_t kColourRecordLength = 126;
inline constexpr std::uint32_t kColourRecord = 9;
inline constexpr const char* kHelpFileName = "BB-HELP.DAT";
inline constexpr std::size_t kHelpRecordLength = 75;

struct ColourPair {
  std::int16_t fore = 7;
  std::int16_t back = 0;
  bool operator==(const ColourPair&) const = default;
};

// The colours of record 9 of "INV-MEM.DAT": the foreground at offset 0, the
// background at offset 17. A pair the console cannot show (a foreground
// outside 0..31 or a background outside 0..15) gives way to 7 on 0; a
// foreground equal to its background becomes 7.
ColourPair ColoursFromRecord(std::string_view record);

}  // namespace cavel
