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
#include "console/numbered_array.h"
#include "catalog/entry_number.h"

namespace catalog {

inline constexpr std::size_t kHeaderRecordLength = 14;
inline constexpr int kLabelCount = 11;

// The captions of the nameable fields, taken by the program's label number
// 1 to 11.
using Labels = console::NumberedArray<std::string, kLabelCount>;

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
  // Over a record file of 14-byte records already open (the catalog's,
  // whose writes may go through its redo log).
  explicit HeaderFile(std::unique_ptr<console::RecordFile> file);

  std::string Read(int n);
  void Write(int n, const std::string& record);

  std::int16_t ReadLevel();
  void WriteLevel(std::int16_t level);

  // The stored count and entry saved last may be anything a damaged or
  // foreign file holds (a fraction, a negative number, 6E+29); each reading
  // below says what such a number stands for.
  //
  // The count KARDO works with: a whole number from 0 to
  // `main_record_count`; any other stands for `main_record_count`, so
  // that new entries go after the records there are.
  EntryNumber EntryCount(std::uint32_t main_record_count);
  // The count as the header claims it, rounded down (below 1: 0; past the
  // largest entry number: that number), with no check against the main
  // file. UTILITY reads it so because it must see a count that claims
  // more entries than the main file holds: it refuses to index such a
  // catalog, where KARDO's reading would quietly index fewer.
  EntryNumber ClaimedEntryCount();
  // The entry saved last, 1 when the stored number is below 1 (a catalog
  // never saved to), kNoEntry for one that names no entry: a new entry
  // then starts a chain of its own.
  EntryNumber LastSavedEntry();
  void WriteEntryCount(EntryNumber count);
  void WriteLastSavedEntry(EntryNumber entry);

  // Labels 1..11 with their defaults for those never set (first byte
  // below 32).
  Labels LoadLabels();

 private:
  double StoredEntryCount();
  double StoredLastSavedEntry();

  std::unique_ptr<console::RecordFile> file_;
};

}  // namespace catalog
