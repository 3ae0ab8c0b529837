// make_catalog DIR COUNT LEVEL [SEED]: writes a catalog of COUNT entries at
// LEVEL (1 INSURANCE, 3 DETAIL, 5 COMPLETE) into DIR for the benchmarks.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <exception>
#include <string_view>

#include "bench/catalog_generator.h"

namespace {

// The whole text must be a number: "12x" stops early at the 'x' and fails, as do an empty text,
// leading blanks and a plus sign. A number too large for T fails too and leaves `value` unchanged.
template <typename T>
bool ParseNumber(std::string_view text, T& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

int Usage() {
  std::fprintf(stderr,
               "usage: make_catalog DIR COUNT LEVEL [SEED]\n"
               "  COUNT  entries, 0 to %u\n"
               "  LEVEL  1 INSURANCE, 3 DETAIL or 5 COMPLETE\n"
               "  SEED   any whole number (default 1); the same seed writes the same catalog\n",
               static_cast<unsigned>(bench::kMaxGeneratedEntries));
  // Tells a wrong command line apart from a failed run, which returns 1.
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // argv[0] is the program's name, so 4 or 5 means three or four arguments.
  if (argc < 4 || argc > 5) return Usage();
  bench::CatalogRequest request;
  request.directory = argv[1];
  // Checked here as well as in GenerateCatalog, so that the user gets the usage text instead of an
  // exception's message.
  if (!ParseNumber(argv[2], request.entry_count) || request.entry_count > bench::kMaxGeneratedEntries) return Usage();
  if (!ParseNumber(argv[3], request.level) || (request.level != 1 && request.level != 3 && request.level != 5)) {
    return Usage();
  }
  // Without a fourth argument the request keeps its default seed of 1.
  if (argc == 5 && !ParseNumber(argv[4], request.seed)) return Usage();

  const auto start = std::chrono::steady_clock::now();
  try {
    bench::GenerateCatalog(request);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "make_catalog: %s\n", failure.what());
    return 1;
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  std::printf("%u entries at level %d written to %s in %.2f s\n", static_cast<unsigned>(request.entry_count),
              request.level, request.directory.string().c_str(), elapsed.count());
  return 0;
}
