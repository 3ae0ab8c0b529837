// A generator of large KARDO catalogs for the benchmarks.
//
// It writes a catalog named KARDO into a directory as KARDO would leave it
// after a person had typed every entry one after another on the new-entry
// screen: the settings file "KARDO.BMS" naming "KARDO.DAT" (indexes off),
// the main file, by level the second and third files, and the header file
// with the level, the entry count and the entry saved last. Entries are
// linked 1 -> 2 -> ... -> n, every one saved (status 2), with household
// texts drawn from word lists, so that descriptions repeat as they do in
// a real inventory. The same request always writes the same bytes.
#pragma once

#include <cstdint>
#include <filesystem>

namespace bench {

struct CatalogRequest {
  std::filesystem::path directory;  // created when missing
  std::uint32_t entry_count = 0;    // at most kMaxGeneratedEntries
  int level = 1;                    // 1 INSURANCE, 3 DETAIL, 5 COMPLETE
  std::uint64_t seed = 1;
};

// Entry numbers are held in MBF singles in the links: from 2^24 on they
// would no longer be exact.
inline constexpr std::uint32_t kMaxGeneratedEntries = 16777216;

// Writes the catalog. Files of the same names are replaced; a detail file
// the level does not use is removed, so that the directory holds one
// consistent catalog. Throws std::invalid_argument for a count above the
// maximum or a level outside 0..5, std::runtime_error when a file cannot
// be written.
void GenerateCatalog(const CatalogRequest& request);

}  // namespace bench
