// Catalogs laid out byte by byte for the entry-screen scenarios, and the
// records read back from the files a scenario left.
#pragma once

#include <string>
#include <vector>

#include "console/concat.h"
#include "console/numbers.h"
#include "kardo/catalog_vocabulary.h"
#include "catalog/catalog_records.h"
#include "catalog/record_fields.h"
#include "support/kardo_harness.h"

namespace entry_testing {

using testing_support::KardoHarness;

inline std::string Padded(const std::string& text, std::size_t width) {
  std::string field = text.substr(0, std::min(text.size(), width));
  field.resize(width, ' ');
  return field;
}

// A main record as the save procedure writes it.
struct MainFields {
  std::string description, model, id_mark, serial, note, value;
  float next = 0, previous = 0;
  std::int16_t status = catalog::kStatusSaved;
};

inline std::string MainRecordBytes(const MainFields& f, std::string base = std::string(200, '\0')) {
  namespace mr = catalog::main_record;
  std::string r = std::move(base);
  catalog::PutText(r, mr::kDescription.offset, mr::kDescription.width, f.description);
  catalog::PutText(r, mr::kModel.offset, mr::kModel.width, f.model);
  catalog::PutText(r, mr::kIdMark.offset, mr::kIdMark.width, f.id_mark);
  catalog::PutText(r, mr::kSerial.offset, mr::kSerial.width, f.serial);
  catalog::PutText(r, mr::kLabel1Field.offset, mr::kLabel1Field.width, f.note);
  catalog::PutText(r, mr::kValue.offset, mr::kValue.width, f.value);
  console::PutSingle(r, mr::kNextLink, f.next);
  console::PutSingle(r, mr::kPreviousLink, f.previous);
  console::PutInt16(r, mr::kStatus, f.status);
  return r;
}

// Record n of a file in the harness's directory ("" past its end).
inline std::string RecordOf(const KardoHarness& h, const std::string& file, std::size_t length, int n) {
  const std::string bytes = h.dir.Read(file);
  const std::size_t at = static_cast<std::size_t>(n - 1) * length;
  return at >= bytes.size() ? std::string() : bytes.substr(at, length);
}
inline std::string MainRecord(const KardoHarness& h, int n) { return RecordOf(h, "KARDO.DAT", 200, n); }
inline std::string SecondRecord(const KardoHarness& h, int n) { return RecordOf(h, "KARDO.DA2", 340, n); }
inline std::string ThirdRecord(const KardoHarness& h, int n) { return RecordOf(h, "KARDO.DA3", 126, n); }
inline std::string HeaderRecord(const KardoHarness& h, int n) { return RecordOf(h, "KARDO.INV", 14, n); }

// A catalog in the harness's directory: the header's level, count and
// entry saved last, and the main records given (entry 1 first).
inline void WriteCatalog(KardoHarness& h, std::int16_t level, double count, const std::vector<std::string>& mains,
                         float last_saved = 0) {
  std::string header(14 * 15, '\0');
  console::PutInt16(header, 0, level);
  console::PutDouble(header, 2, count);
  console::PutSingle(header, 14 * 4 + 2, last_saved);
  h.dir.Write("KARDO.INV", header);
  std::string main;
  for (const std::string& r : mains) main += r;
  h.dir.Write("KARDO.DAT", main);
}

// `count` saved entries described "E1", "E2" ... and numbered as the new
// entry screen would have linked them.
inline std::vector<std::string> NumberedEntries(int count) {
  std::vector<std::string> mains;
  for (int n = 1; n <= count; ++n) {
    MainFields f;
    f.description = console::Concat({"E", std::to_string(n)});
    f.model = console::Concat({"M", std::to_string(n)});
    f.previous = static_cast<float>(n > 1 ? n - 1 : 1);
    f.next = static_cast<float>(n < count ? n + 1 : n);
    mains.push_back(MainRecordBytes(f));
  }
  return mains;
}

// The field text of a grid row of the harness's CellGrid, from `first` to
// `last` column (empty cells add nothing).
inline std::string CellText(KardoHarness& h, int grid_row, int first, int last) {
  return h.state().screen.cells.Text(grid_row, first, last);
}

inline std::string Shades(int n) { return std::string(static_cast<std::size_t>(n), '\xB1'); }
// A field frame as drawn: the caption, the arrow marks and the shades.
inline std::string Frame(const std::string& caption, int width) {
  return caption + "\x11" + Shades(width) + "\x10";
}

}  // namespace entry_testing
