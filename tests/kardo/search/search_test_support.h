// Catalogs laid out byte by byte for the search scenarios, and the report
// files and printer lines a scenario left, split into lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/concat.h"
#include "console/numbers.h"
#include "kardo/catalog_vocabulary.h"
#include "catalog/catalog_records.h"
#include "catalog/record_fields.h"
#include "kardo/entry/entry_test_support.h"
#include "support/kardo_harness.h"

namespace search_testing {

using testing_support::KardoHarness;

// One entry: the page-1 fields, the status, and at DETAIL and COMPLETE the
// fields of the second and third records.
// The fields a test leaves out of its designated initializer are empty.
struct Item {
  std::string description{}, model{}, id_mark{}, serial{}, note{}, value{};
  std::int16_t status = catalog::kStatusSaved;
  std::string owner{}, location{}, other{}, type{}, purchase_date{}, updated{}, note1{}, note2{}, note3{};
  std::string purchased_from{}, address{}, city{}, cost{}, note3rd{}, label11{};
};

using entry_testing::Padded;

// A record of `length` bytes with the texts at their places and the status
// saved at `status_offset`.
inline std::string RecordBytes(std::size_t length, std::initializer_list<std::pair<catalog::FieldPlace, std::string>> texts,
                               std::size_t status_offset, std::int16_t status = catalog::kStatusSaved) {
  std::string r(length, '\0');
  for (const auto& [place, text] : texts) catalog::PutText(r, place.offset, place.width, text);
  console::PutInt16(r, status_offset, status);
  return r;
}

inline std::string MainBytes(const Item& i) {
  namespace mr = catalog::main_record;
  return RecordBytes(mr::kLength,
                     {{mr::kDescription, i.description}, {mr::kModel, i.model}, {mr::kIdMark, i.id_mark},
                      {mr::kSerial, i.serial}, {mr::kLabel1Field, i.note}, {mr::kValue, i.value}},
                     mr::kStatus, i.status);
}

inline std::string SecondBytes(const Item& i) {
  namespace sr = catalog::second_record;
  return RecordBytes(sr::kLength,
                     {{sr::kLabel2Field, i.owner}, {sr::kLabel3Field, i.location}, {sr::kLabel4Field, i.other},
                      {sr::kLabel5Field, i.type}, {sr::kLabel6Field, i.purchase_date}, {sr::kLabel8Field, i.note1},
                      {sr::kLabel9Field, i.note2}, {sr::kLabel10Field, i.note3}, {sr::kUpdated, i.updated}},
                     sr::kStatus);
}

inline std::string ThirdBytes(const Item& i) {
  namespace tr = catalog::third_record;
  return RecordBytes(tr::kLength,
                     {{tr::kPurchasedFrom, i.purchased_from}, {tr::kAddress, i.address}, {tr::kCityState, i.city},
                      {tr::kOriginalCost, i.cost}, {tr::kNote, i.note3rd}, {tr::kLabel11Field, i.label11}},
                     tr::kStatus);
}

// The catalog KARDO in the harness's directory at `level`, its header
// counting the items, indexing off (no settings file).
inline void WriteCatalog(KardoHarness& h, std::int16_t level, const std::vector<Item>& items) {
  std::string header(14 * 15, '\0');
  console::PutInt16(header, 0, level);
  console::PutDouble(header, 2, static_cast<double>(items.size()));
  console::PutSingle(header, 14 * 4 + 2, static_cast<float>(items.size()));
  h.dir.Write("KARDO.INV", header);
  std::string main, second, third;
  for (const Item& i : items) {
    main += MainBytes(i);
    second += SecondBytes(i);
    third += ThirdBytes(i);
  }
  h.dir.Write("KARDO.DAT", main);
  if (level > 2) h.dir.Write("KARDO.DA2", second);
  if (level > 4) h.dir.Write("KARDO.DA3", third);
}

// `count` items described "ITEM 1", "ITEM 2" ... with the model "M1" ...,
// the serial "S1" ... and the value 10 times the number.
inline std::vector<Item> NumberedItems(int count) {
  std::vector<Item> items;
  for (int n = 1; n <= count; ++n) {
    Item i;
    i.description = console::Concat({"ITEM ", std::to_string(n)});
    i.model = console::Concat({"M", std::to_string(n)});
    i.serial = console::Concat({"S", std::to_string(n)});
    i.value = std::to_string(10 * n);
    items.push_back(i);
  }
  return items;
}

// The lines of a text (each without its "\n"); a last line without a line
// end is kept as it is.
inline std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// How often `line` occurs among `lines`.
inline int Count(const std::vector<std::string>& lines, const std::string& line) {
  int n = 0;
  for (const std::string& l : lines) n += l == line ? 1 : 0;
  return n;
}

inline const std::string kSeparator(79, '-');

}  // namespace search_testing
