// UTILITY's rebuild of a catalog's three index files, timed side by side
// in one run with two other ways of ordering the same keys:
//   - SQLite: a table of the three 40-character fields, CREATE INDEX on each;
//   - sort(1): the key lines of each index ("key record"), LC_ALL=C;
// and UTILITY's check of the same three files against the catalog, which
// should take no longer than building them: rebuild and check run in turn,
// five rounds, and the ratio is the median of the rounds' ratios.
//
//   utility_rebuild_bench [ENTRIES [DIRECTORY]]
//
// ENTRIES defaults to 1,000,000; the catalog is generated into DIRECTORY
// (a new folder under /tmp by default, removed at the end). Generating the
// catalog and loading SQLite's table are not part of the comparison.
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/catalog_generator.h"
#include "bench/sqlite_statement.h"
#include "bench/work_directory.h"
#include "console/files.h"
#include "catalog/catalog_names.h"
#include "catalog/ndx/ndx_kit.h"
#include "catalog/maintenance/index_check.h"
#include "catalog/maintenance/index_keys.h"
#include "catalog/maintenance/index_rebuild.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Keys in the order of a walk through the index file, counted.
std::uint64_t CountKeys(const std::string& path) {
  ndx::Kit kit;
  ndx::Handle handle = 0;
  if (kit.Open(path, 40, handle) != ndx::kDone) throw std::runtime_error("cannot open " + path);
  std::string key;
  std::uint32_t record = 0;
  std::uint64_t n = 0;
  for (auto r = kit.Step(handle, key, record, ndx::kStepFirst); r == ndx::kDone;
       r = kit.Step(handle, key, record, ndx::kStepNext)) {
    ++n;
  }
  kit.Close(handle);
  return n;
}

using bench::Sql;

struct SqliteTimes {
  double load = 0;
  double create_index = 0;
};

// The same keys in a table (one row per entry, a blank field as NULL, so
// that the indexes hold the same keys), then one CREATE INDEX per field
// with SQLite's default durability (synchronous FULL, rollback journal).
SqliteTimes TimeSqlite(const std::string& path, const catalog::CatalogKeys& keys, std::uint32_t count) {
  std::filesystem::remove(path);
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open " + path);
  SqliteTimes times;
  auto start = Clock::now();
  Sql(db, "CREATE TABLE entries(entry INTEGER PRIMARY KEY, description TEXT, model TEXT, id_mark TEXT)");
  Sql(db, "BEGIN");
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO entries VALUES(?, ?, ?, ?)", -1, &insert, nullptr);
  std::array<std::size_t, 3> next{};
  for (std::uint32_t entry = 1; entry <= count; ++entry) {
    sqlite3_bind_int64(insert, 1, entry);
    for (std::size_t k = 0; k < 3; ++k) {
      // The key lists are in entry order until they are sorted.
      if (next[k] < keys[k].size() && keys[k][next[k]].record == entry) {
        sqlite3_bind_text(insert, static_cast<int>(k) + 2, keys[k][next[k]].key.data(), 40, SQLITE_STATIC);
        ++next[k];
      } else {
        sqlite3_bind_null(insert, static_cast<int>(k) + 2);
      }
    }
    if (sqlite3_step(insert) != SQLITE_DONE) throw std::runtime_error("insert failed");
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  Sql(db, "COMMIT");
  times.load = SecondsSince(start);

  start = Clock::now();
  Sql(db, "CREATE INDEX by_description ON entries(description)");
  Sql(db, "CREATE INDEX by_model ON entries(model)");
  Sql(db, "CREATE INDEX by_id_mark ON entries(id_mark)");
  times.create_index = SecondsSince(start);
  sqlite3_close(db);
  return times;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// sort(1) of the key lines of the three indexes, one file each.
double TimeSort(const std::string& directory, const catalog::CatalogKeys& keys) {
  std::vector<std::string> inputs;
  for (std::size_t k = 0; k < 3; ++k) {
    const std::string path = directory + "/keys" + std::to_string(k + 1) + ".txt";
    std::ofstream out(path, std::ios::binary);
    for (const catalog::KeyEntry& entry : keys[k]) {
      out.write(entry.key.data(), 40);
      out << ' ' << entry.record << '\n';
    }
    inputs.push_back(path);
  }
  const auto start = Clock::now();
  for (const std::string& input : inputs) {
    const std::string command = "LC_ALL=C sort -o '" + input + ".sorted' '" + input + "'";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("sort failed");
  }
  return SecondsSince(start);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::uint32_t count = argc > 1 ? static_cast<std::uint32_t>(std::stoul(argv[1])) : 1000000;
    const bench::WorkDirectory work(argc > 2 ? argv[2] : "", "utility-bench");
    const std::string& directory = work.path();

    std::printf("Generating a catalog of %u entries in %s ...\n", count, directory.c_str());
    auto start = Clock::now();
    bench::GenerateCatalog(bench::CatalogRequest{directory, count, 1, 1});
    std::printf("  generated in %.2f s\n", SecondsSince(start));

    console::PosixFileSystem files(console::FileNaming{directory, {}});
    const catalog::CatalogNames names = catalog::DeriveCatalogNames("KARDO.DAT");

    // The whole rebuild as function 1 runs it: main file read, keys sorted,
    // three files written bottom-up and made durable, renamed into place;
    // then the check of function 3: main file read, each index file read
    // and walked, the keys compared.
    constexpr int kRounds = 5;
    std::vector<double> rebuilds;
    std::vector<double> checks;
    std::vector<double> check_ratios;
    catalog::RebuildResult result;
    for (int round = 0; round < kRounds; ++round) {
      start = Clock::now();
      result = catalog::RebuildIndexes(files, names, count, {});
      rebuilds.push_back(SecondsSince(start));
      if (result.outcome != catalog::RebuildResult::Outcome::kBuilt) throw std::runtime_error("the rebuild failed");
      catalog::IndexFindings findings;
      start = Clock::now();
      catalog::CheckIndexes(files, names, count, {}, findings);
      checks.push_back(SecondsSince(start));
      check_ratios.push_back(checks.back() / rebuilds.back());
      for (const catalog::IndexFinding& f : findings) {
        if (!f.ok()) throw std::runtime_error("the check finds a fault in a rebuilt index");
      }
    }
    const double rebuild = Median(rebuilds);
    for (std::size_t k = 0; k < 3; ++k) {
      const auto walked = CountKeys(files.PathOf(catalog::IndexTargetsOf(names.data_file_name)[k].file_name));
      if (walked != result.keys[k]) throw std::runtime_error("an index does not hold its keys");
    }

    // Its parts, measured again on their own.
    catalog::CatalogKeys keys;
    start = Clock::now();
    catalog::CollectKeys(files, names, count, keys, {});
    const double reading = SecondsSince(start);
    catalog::CatalogKeys sorted = keys;
    start = Clock::now();
    for (auto& list : sorted) std::sort(list.begin(), list.end());
    const double sorting = SecondsSince(start);
    sorted = {};

    const SqliteTimes sqlite = TimeSqlite(directory + "/bench.sqlite", keys, count);
    const double sort_tool = TimeSort(directory, keys);

    std::printf("\nRebuild of the three indexes of %u entries (%llu, %llu, %llu keys)\n", count,
                static_cast<unsigned long long>(result.keys[0]), static_cast<unsigned long long>(result.keys[1]),
                static_cast<unsigned long long>(result.keys[2]));
    std::printf("  UTILITY rebuild (read, sort, write, sync, rename)  %8.3f s\n", rebuild);
    std::printf("    of which: reading the main file                   %8.3f s\n", reading);
    std::printf("              sorting the keys in memory              %8.3f s\n", sorting);
    std::printf("  SQLite CREATE INDEX x3 (table already loaded)       %8.3f s   (loading the table: %.3f s)\n",
                sqlite.create_index, sqlite.load);
    std::printf("  sort(1) of the three key-line files                 %8.3f s\n", sort_tool);
    std::printf("  UTILITY check of the three indexes                  %8.3f s   (medians of %d rounds)\n",
                Median(checks), kRounds);
    std::printf("\n  UTILITY / SQLite CREATE INDEX = %.2f\n", rebuild / sqlite.create_index);
    std::printf("  UTILITY / sort(1)             = %.2f\n", rebuild / sort_tool);
    std::printf("  check / rebuild               = %.2f   (median of the rounds' ratios)\n", Median(check_ratios));

    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "utility_rebuild_bench: %s\n", error.what());
    return 1;
  }
}
