#include "kardo/storage/catalog.h"

#include <cmath>

#include "console/device_error.h"
#include "kardo/storage/catalog_records.h"

namespace kardo {

std::string LevelName(int level) {
  if (level < 2) return "INSURANCE";
  if (level < 4) return "DETAIL";
  if (level < 6) return "COMPLETE";
  return "NOT SET";
}

Catalog::Catalog(console::FileSystem& files, const CatalogNames& names)
    : files_(files), names_(names), header_(files, names.inv_name) {}

void Catalog::OpenEntryFiles(int level) {
  main_ = files_.OpenRecords(names_.data_file_name, main_record::kLength);
  second_ = HasSecondFile(level) ? files_.OpenRecords(names_.da2_name, second_record::kLength) : nullptr;
  third_ = HasThirdFile(level) ? files_.OpenRecords(names_.da3_name, third_record::kLength) : nullptr;
}

// Entry numbers are whole numbers from 1; anything else can never name a
// record (record 0 would lie before the file).
std::uint32_t Catalog::RecordNumber(double entry) {
  if (!(entry >= 1) || entry > 4.0e9 || entry != std::floor(entry))
    throw console::DeviceError(console::error_code::kIllegalCall, "bad entry number");
  return static_cast<std::uint32_t>(entry);
}

namespace {
std::string Blank(std::size_t length) { return std::string(length, '\0'); }
}  // namespace

std::string Catalog::ReadMain(double entry) { return main_->Read(RecordNumber(entry)); }
std::string Catalog::ReadSecond(double entry) {
  return second_ ? second_->Read(RecordNumber(entry)) : Blank(second_record::kLength);
}
std::string Catalog::ReadThird(double entry) {
  return third_ ? third_->Read(RecordNumber(entry)) : Blank(third_record::kLength);
}
void Catalog::WriteMain(double entry, const std::string& record) { main_->Write(RecordNumber(entry), record); }
void Catalog::WriteSecond(double entry, const std::string& record) {
  if (second_) second_->Write(RecordNumber(entry), record);
}
void Catalog::WriteThird(double entry, const std::string& record) {
  if (third_) third_->Write(RecordNumber(entry), record);
}

}  // namespace kardo
