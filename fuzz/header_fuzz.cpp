// Fuzz target for a catalog's header file ("KARDO.INV": level, entry
// count, the entry saved last, the eleven captions): the input is its
// bytes. KARDO shows its menu, the level screen, a new entry and an entry
// to edit with the captions; UTILITY shows its menu (the count and level)
// and its captions screen.
#include "fuzz_support.h"
#include "program_runs.h"
#include "utility_runs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string header(reinterpret_cast<const char*>(data), size);
  fuzzing::ScratchDir dir;
  for (const char* keys : {"6 Esc", "1 PgDn PgDn Esc", "2 1 Enter PgDn PgDn Esc"}) {
    dir.Write("KARDO.BMS", fuzzing::DefaultSettings());
    dir.Write("KARDO.INV", header);
    dir.Write("KARDO.DAT", std::string(200, 'A'));
    fuzzing::RunKardo(dir.path(), keys);
  }
  dir.Write("KARDO.INV", header);
  fuzzing::RunUtility(dir.path(), "4");
  return 0;
}
