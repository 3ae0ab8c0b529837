// The header file of a catalog (stem + ".INV"): 14-byte records 1 to 15.
// Records 1 to 6 hold an int16 A at 0, an 8-byte B at 2 and a 4-byte text
// C at 10; records 7 to 15 are one 14-byte text each.
//   record 1: A = level, B = entry count (MBF double)
//   record 2: C = label 1;   record 3: B = label 11
//   record 5: B = the entry saved last (MBF single, then four blanks)
//   records 7..15: labels 2..10
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "console/files.h"

namespace catalog {

inline constexpr std::size_t kHeaderRecordLength = 14;
inline constexpr int kLabelCount = 11;

// The captions of the nameable fields, taken by the program's label number
// 1 to 11.
class Labels {
 public:
  std::string& operator[](int label) { return texts_[SlotOf(label)]; }
  const std::string& operator[](int label) const { return texts_[SlotOf(label)]; }

 private:
  static std::size_t SlotOf(int label) { return static_cast<std::size_t>(label - 1); }
  std::array<std::string, kLabelCount> texts_;
};

// Width each label is shown with, and its default.
struct LabelSlot {
  int header_record;
  std::size_t offset;
  std::size_t width;
  const char* default_text;
};
const LabelSlot& LabelSlotOf(int label);

class HeaderFile {
 public:
  HeaderFile(console::FileSystem& files, const std::string& inv_name);

  std::string Read(int n);
  void Write(int n, const std::string& record);

  std::int16_t ReadLevel();
  double ReadEntryCount();
  // The entry saved last, raised to 1 when below 1.
  double ReadLastSavedEntry();
  void WriteLevel(std::int16_t level);
  void WriteEntryCount(double count);
  void WriteLastSavedEntry(double entry);

  // Labels 1..11 with their defaults for those never set (first byte
  // below 32).
  Labels LoadLabels();

 private:
  std::unique_ptr<console::RecordFile> file_;
};

}  // namespace catalog
