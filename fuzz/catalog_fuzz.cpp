// Fuzz target for the catalog's three record layouts as the entry screen
// and the reports read them: the input is cut into a main file, a second
// and a third file (a catalog at level COMPLETE whose header counts the
// records of the main file), and KARDO shows every entry on all three
// pages, browses them, searches them to the screen and lists them on the
// printer. Any fault of memory or undefined behaviour aborts.
#include "console/numbers.h"
#include "fuzz_support.h"
#include "catalog/catalog_records.h"
#include "catalog/header_file.h"
#include "program_runs.h"

namespace {

std::string Header(std::size_t entries) {
  std::string header(15 * catalog::kHeaderRecordLength, '\0');
  std::string record1(catalog::kHeaderRecordLength, '\0');
  console::PutInt16(record1, 0, catalog::StoredLevel(catalog::Level::kComplete));
  console::PutDouble(record1, 2, static_cast<double>(entries));
  header.replace(0, record1.size(), record1);
  return header;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = fuzzing::SplitInput(data, size, 3);
  fuzzing::ScratchDir dir;
  dir.Write("KARDO.BMS", fuzzing::DefaultSettings());
  dir.Write("KARDO.DAT", parts[0]);
  dir.Write("KARDO.DA2", parts[1]);
  dir.Write("KARDO.DA3", parts[2]);
  dir.Write("KARDO.INV", Header(parts[0].size() / catalog::main_record::kLength));
  // Every entry on its three pages, one after another; then the print/search
  // screen: a search without criteria to the screen, its matches stepped
  // through, and the range listing of every entry on the printer.
  fuzzing::RunKardo(dir.path(), "2 1 Enter PgDn PgDn F2 PgDn PgDn F2 F2 F1 F10");
  fuzzing::RunKardo(dir.path(), "3 F8 F1 F1 F1 F9");
  fuzzing::RunKardo(dir.path(), "3 F2 F3 1 Enter 99 Enter");
  return 0;
}
