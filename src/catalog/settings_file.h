// The settings file "KARDO.BMS": two 22-byte records.
//   record 1: fore colour (int16 at 0), back colour (int16 at 2), the
//             data-file name (14 bytes at 4), reserved 18..21
//   record 2: index flag (int16 at 0, 1 = in use), reserved 2..17, the
//             hand-off marker for UTILITY (int16 at 18), reserved 20..21
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "console/files.h"

namespace catalog {

inline constexpr const char* kSettingsFileName = "KARDO.BMS";
inline constexpr std::size_t kSettingsRecordLength = 22;
// The value KARDO writes into the hand-off marker just before it starts
// UTILITY; UTILITY checks it to know it was started from the catalog.
inline constexpr std::int16_t kUtilityHandOffMarker = 0x4B55;  // "UK"

struct SettingsRecord {
  std::string bytes = std::string(kSettingsRecordLength, '\0');

  // Record 1.
  std::int16_t fore_colour() const;
  std::int16_t back_colour() const;
  std::string data_file_name() const;  // the 14 stored bytes
  void set_colours(std::int16_t fore, std::int16_t back);
  void set_data_file_name(const std::string& name);  // blank-padded to 14

  // Record 2.
  std::int16_t index_flag() const;
  void set_index_flag(std::int16_t flag);
  std::int16_t hand_off_marker() const;
  void set_hand_off_marker(std::int16_t marker);
};

class SettingsFile {
 public:
  // Opens (creating when missing) "KARDO.BMS" in the current directory.
  explicit SettingsFile(console::FileSystem& files);
  SettingsRecord Read(int n);
  void Write(int n, const SettingsRecord& record);

 private:
  std::unique_ptr<console::RecordFile> file_;
};

}  // namespace catalog
