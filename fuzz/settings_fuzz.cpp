// Fuzz target for the settings file "KARDO.BMS": the input is its bytes
// (both records, or less, or more). KARDO starts on it (colours, the
// catalog's name and the names derived from it, the index flag, the
// hand-off marker) and shows its menu; UTILITY starts on it the same way.
#include "fuzz_support.h"
#include "program_runs.h"
#include "utility_runs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::ScratchDir dir;
  const std::string settings(reinterpret_cast<const char*>(data), size);
  dir.Write("KARDO.BMS", settings);
  fuzzing::RunKardo(dir.path(), "6 Esc 5 Esc");
  dir.Write("KARDO.BMS", settings);
  fuzzing::RunUtility(dir.path(), "3 x");
  return 0;
}
