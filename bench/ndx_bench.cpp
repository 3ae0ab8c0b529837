// Benchmark of the NDX index component against SQLite on the same keys.
//
//   ndx_bench [KEYS] [DIR] [DURABLE]
//
// KEYS defaults to 1000000, DIR to a fresh directory in /tmp (removed at the
// end), DURABLE to 1000. A DIR given keeps the files, and a second run in it
// starts over on its own files.
//
// The keys are the descriptions of a generated catalog of KEYS entries
// (bench/catalog_generator): household texts that repeat a lot, with the
// entry numbers as record numbers. Both sides do the same work:
//   - add every key one by one. The two sides are NOT equally durable here:
//     each AddKey of the index file is on disk when it returns (its journal
//     and its blocks synced), while SQLite inserts all keys in one
//     transaction with synchronous off. This is SQLite's bulk figure;
//   - add DURABLE more keys into the filled index, each on disk when its
//     call returns on both sides (SQLite: autocommit, synchronous FULL, its
//     default rollback journal): the comparison at equal durability;
//   - look up 10,000 prefixes (SQLite: a range query for the first key);
//   - walk all keys in key order;
//   - build an index from the keys already sorted (SQLite: CREATE INDEX on
//     a filled table; the index file: the bulk builder).
// The figures: times, blocks (pages) read and written per operation, and
// the ratio of the index file's time to SQLite's. Both sides give the same
// answers; the program checks that and says so.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/catalog_generator.h"
#include "catalog/ndx/ndx_builder.h"
#include "catalog/ndx/ndx_check.h"
#include "catalog/ndx/ndx_kit.h"
#include "ndx_bench_sqlite.h"

namespace {

using ndx_bench::Keyed;
using ndx_bench::PageCounts;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The descriptions of a generated catalog, blank ones left out as the
// program leaves them out of its index.
std::vector<Keyed> CatalogKeys(const std::filesystem::path& dir, std::uint32_t count) {
  bench::CatalogRequest request;
  request.directory = dir;
  request.entry_count = count;
  request.level = 1;
  request.seed = 1;
  bench::GenerateCatalog(request);
  std::ifstream in(dir / "KARDO.DAT", std::ios::binary);
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<Keyed> keys;
  for (std::uint32_t entry = 1; entry <= count && entry * 200ull <= data.size(); ++entry) {
    std::string key = data.substr((entry - 1) * 200ull + 147, 40);
    if (key.find_first_not_of(' ') == std::string::npos) continue;
    keys.push_back(Keyed{key, entry});
  }
  return keys;
}

// Prefixes of keys (one to twelve characters), and one in ten that no key has.
std::vector<std::string> Prefixes(const std::vector<Keyed>& keys, std::size_t count) {
  std::mt19937_64 random(42);
  std::vector<std::string> out;
  for (std::size_t i = 0; i < count; ++i) {
    if (i % 10 == 9) {
      out.push_back("QX" + std::to_string(random() % 1000));
      continue;
    }
    std::string key = keys[random() % keys.size()].key;
    key.erase(key.find_last_not_of(' ') + 1);
    out.push_back(key.substr(0, 1 + random() % std::min<std::size_t>(key.size(), 12)));
  }
  return out;
}

struct Side {
  double seconds = 0;
  double reads = 0;       // per operation: blocks (pages) asked for
  double file_reads = 0;  // per operation: blocks read from the file (cache misses)
  double writes = 0;      // per operation
};

struct Row {
  std::string name;
  std::uint64_t operations;
  Side ndx;
  Side sqlite;
};

Side FromStats(double seconds, const ndx::BlockStats& stats, std::uint64_t operations) {
  double n = static_cast<double>(std::max<std::uint64_t>(operations, 1));
  return Side{seconds, static_cast<double>(stats.reads) / n, static_cast<double>(stats.file_reads) / n,
              static_cast<double>(stats.writes) / n};
}

Side FromCounts(double seconds, const PageCounts& counts, std::uint64_t operations) {
  double n = static_cast<double>(std::max<std::uint64_t>(operations, 1));
  return Side{seconds, static_cast<double>(counts.hits + counts.misses) / n, static_cast<double>(counts.misses) / n,
              static_cast<double>(counts.writes) / n};
}

void PrintRows(const std::vector<Row>& rows) {
  std::printf("\n%-33s %10s | %10s %8s %8s %8s | %10s %8s %8s %8s | %8s\n", "operation", "count", "NDX s", "reads",
              "file rd", "writes", "SQLite s", "pages", "misses", "writes", "NDX/SQL");
  std::printf("%s\n", std::string(142, '-').c_str());
  for (const Row& r : rows) {
    std::printf("%-33s %10llu | %10.3f %8.2f %8.2f %8.2f | %10.3f %8.2f %8.2f %8.2f | %8.2f\n", r.name.c_str(),
                static_cast<unsigned long long>(r.operations), r.ndx.seconds, r.ndx.reads, r.ndx.file_reads,
                r.ndx.writes, r.sqlite.seconds, r.sqlite.reads, r.sqlite.file_reads, r.sqlite.writes,
                r.sqlite.seconds > 0 ? r.ndx.seconds / r.sqlite.seconds : 0.0);
  }
  std::printf(
      "\nreads/writes are per operation: NDX blocks of 512 bytes (reads = blocks the index asked for, file rd ="
      " those not in its cache of 4096 blocks); SQLite pages (pages = cache hits + misses).\n"
      "\"add all\": every NDX add on disk when it returns, SQLite's adds in one transaction with synchronous off"
      " (not equally durable).\n"
      "\"add each durable\": every add on disk when it returns on both sides (SQLite autocommit, synchronous FULL).\n");
}

void Check(bool ok, const char* what) {
  std::printf("check: %-58s %s\n", what, ok ? "ok" : "MISMATCH");
  if (!ok) std::exit(1);
}

void Describe(const char* what, const std::string& path) {
  std::unique_ptr<ndx::NdxFile> file;
  ndx::TreeReport report;
  if (ndx::NdxFile::Open(path, {}, file) != ndx::kDone || ndx::CheckTree(*file, report) != ndx::kDone) {
    std::printf("%s: check failed: %s\n", what, report.problem.c_str());
    std::exit(1);
  }
  std::printf("%s: %llu keys, depth %d, %llu leaves (%.1f keys each), %u blocks, %llu unused\n", what,
              static_cast<unsigned long long>(report.keys), report.depth,
              static_cast<unsigned long long>(report.leaves),
              static_cast<double>(report.keys) / static_cast<double>(std::max<std::uint64_t>(report.leaves, 1)),
              file->header().block_count(), static_cast<unsigned long long>(report.unused_blocks));
}

// Removes what an earlier run in the same directory left: its index files,
// their journals and the catalog the keys come from (SQLite's database is
// replaced when it is opened).
void ClearEarlierRun(const std::filesystem::path& dir) {
  for (const char* name : {"DESCRIPT.NDX", "DESCRIPT.NDJ", "BUILT.NDX", "BUILT.NDJ"}) std::filesystem::remove(dir / name);
  std::filesystem::remove_all(dir / "catalog");
}

// `count` keys of the catalog drawn at random, each under a record number
// beyond the catalog's, to add into the filled index.
std::vector<Keyed> MoreKeys(const std::vector<Keyed>& keys, std::uint32_t count, std::uint32_t catalog_entries) {
  std::mt19937_64 random(7);
  std::vector<Keyed> out;
  for (std::uint32_t i = 0; i < count && !keys.empty(); ++i) {
    out.push_back(Keyed{keys[random() % keys.size()].key, catalog_entries + 1 + i});
  }
  return out;
}

int Run(std::uint32_t count, const std::filesystem::path& dir, std::uint32_t durable_count) {
  ClearEarlierRun(dir);
  std::printf("ndx_bench: %u catalog entries in %s\n", count, dir.string().c_str());
  std::vector<Keyed> keys = CatalogKeys(dir / "catalog", count);
  std::filesystem::remove_all(dir / "catalog");
  std::vector<std::string> prefixes = Prefixes(keys, 10000);
  std::printf("%zu keys, %zu prefixes, %u durable adds\n", keys.size(), prefixes.size(), durable_count);
  std::vector<Row> rows;

  // Adding every key one by one.
  std::string ndx_path = (dir / "DESCRIPT.NDX").string();
  if (ndx::CreateIndex(ndx_path, ndx::IndexDefinition{40, false, "DESCRIPTION"}) != ndx::kDone) return 1;
  ndx::Kit kit;
  ndx::Handle h = 0;
  if (kit.Open(ndx_path, 40, h) != ndx::kDone) return 1;
  kit.File(h)->ResetStats();
  Clock::time_point start = Clock::now();
  for (const Keyed& k : keys) {
    if (kit.AddKey(h, k.key, k.record) != ndx::kDone) return 1;
  }
  double ndx_add = SecondsSince(start);
  ndx::BlockStats add_stats = kit.File(h)->stats();
  start = Clock::now();
  kit.Sync(h);
  double ndx_sync = SecondsSince(start);

  ndx_bench::SqliteKeys sqlite((dir / "keys.sqlite").string());
  sqlite.CreateTable("entries", true);
  sqlite.TakeCounts();
  start = Clock::now();
  sqlite.InsertAll("entries", keys);
  double sqlite_add = SecondsSince(start);
  rows.push_back(Row{"add all, NDX durable/SQL bulk txn", keys.size(), FromStats(ndx_add, add_stats, keys.size()),
                     FromCounts(sqlite_add, sqlite.TakeCounts(), keys.size())});

  // Adding more keys, each durable on both sides.
  std::vector<Keyed> more = MoreKeys(keys, durable_count, count);
  kit.File(h)->ResetStats();
  start = Clock::now();
  for (const Keyed& k : more) {
    if (kit.AddKey(h, k.key, k.record) != ndx::kDone) throw std::runtime_error("AddKey failed");
  }
  double ndx_durable = SecondsSince(start);
  ndx::BlockStats durable_stats = kit.File(h)->stats();
  sqlite.SetSynchronousFull(true);
  sqlite.TakeCounts();
  start = Clock::now();
  sqlite.InsertEach("entries", more);
  double sqlite_durable = SecondsSince(start);
  sqlite.SetSynchronousFull(false);
  rows.push_back(Row{"add each durable (SQL sync FULL)", more.size(), FromStats(ndx_durable, durable_stats, more.size()),
                     FromCounts(sqlite_durable, sqlite.TakeCounts(), more.size())});

  // Looking up prefixes.
  std::vector<std::uint32_t> ndx_found;
  kit.File(h)->ResetStats();
  start = Clock::now();
  for (const std::string& prefix : prefixes) {
    std::string text = prefix;
    std::uint32_t record = 0;
    ndx_found.push_back(kit.Step(h, text, record, ndx::kStepFind) == ndx::kDone ? static_cast<std::uint32_t>(record)
                                                                                  : 0);
  }
  double ndx_lookup = SecondsSince(start);
  ndx::BlockStats lookup_stats = kit.File(h)->stats();
  std::vector<std::uint32_t> sqlite_found;
  sqlite.TakeCounts();
  start = Clock::now();
  for (const std::string& prefix : prefixes) {
    Keyed found;
    sqlite_found.push_back(sqlite.FirstWithPrefix(prefix, found) ? found.record : 0);
  }
  double sqlite_lookup = SecondsSince(start);
  rows.push_back(Row{"look up prefixes", prefixes.size(), FromStats(ndx_lookup, lookup_stats, prefixes.size()),
                     FromCounts(sqlite_lookup, sqlite.TakeCounts(), prefixes.size())});

  // Walking every key in key order.
  std::uint64_t ndx_fold = 0;
  std::uint64_t ndx_walked = 0;
  kit.File(h)->ResetStats();
  start = Clock::now();
  {
    std::string key;
    std::uint32_t record = 0;
    for (ndx::Result r = kit.Step(h, key, record, ndx::kStepFirst); r == ndx::kDone;
         r = kit.Step(h, key, record, ndx::kStepNext)) {
      ndx_fold = ndx_fold * 31 + static_cast<std::uint64_t>(record);
      ++ndx_walked;
    }
  }
  double ndx_walk = SecondsSince(start);
  ndx::BlockStats walk_stats = kit.File(h)->stats();
  std::uint64_t sqlite_fold = 0;
  sqlite.TakeCounts();
  start = Clock::now();
  std::uint64_t sqlite_walked = sqlite.WalkInOrder(sqlite_fold);
  double sqlite_walk = SecondsSince(start);
  rows.push_back(Row{"walk all keys in order", ndx_walked, FromStats(ndx_walk, walk_stats, ndx_walked),
                     FromCounts(sqlite_walk, sqlite.TakeCounts(), sqlite_walked)});
  kit.Close(h);

  // Building from sorted keys.
  std::vector<Keyed> sorted = keys;
  start = Clock::now();
  std::stable_sort(sorted.begin(), sorted.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
  double sort_seconds = SecondsSince(start);
  std::string built_path = (dir / "BUILT.NDX").string();
  ndx::BulkBuilder builder;
  start = Clock::now();
  if (builder.Start(built_path, ndx::IndexDefinition{40, false, "DESCRIPTION"}, sorted.size()) != ndx::kDone) return 1;
  for (const Keyed& k : sorted) {
    if (builder.Add(k.key, k.record) != ndx::kDone) return 1;
  }
  if (builder.Finish() != ndx::kDone) return 1;
  double ndx_build = SecondsSince(start);
  sqlite.CreateTable("sorted", false);
  sqlite.InsertAll("sorted", sorted);
  sqlite.TakeCounts();
  start = Clock::now();
  sqlite.CreateIndex("sorted");
  double sqlite_build = SecondsSince(start);
  rows.push_back(Row{"bulk build from sorted keys", sorted.size(), FromStats(ndx_build, builder.stats(), sorted.size()),
                     FromCounts(sqlite_build, sqlite.TakeCounts(), sorted.size())});

  PrintRows(rows);
  std::printf("\nNDX one Sync after the adds: %.3f s; sorting the keys for the bulk build: %.3f s\n", ndx_sync,
              sort_seconds);
  Describe("index file after the adds", ndx_path);
  Describe("index file of the bulk build", built_path);
  std::printf("file sizes: DESCRIPT.NDX %llu bytes, BUILT.NDX %llu bytes, SQLite database %llu bytes\n",
              static_cast<unsigned long long>(std::filesystem::file_size(ndx_path)),
              static_cast<unsigned long long>(std::filesystem::file_size(built_path)),
              static_cast<unsigned long long>(std::filesystem::file_size(dir / "keys.sqlite")));
  Check(ndx_found == sqlite_found, "both find the same first entry for every prefix");
  Check(ndx_walked == sqlite_walked && ndx_fold == sqlite_fold, "both walk the same entries in the same order");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::uint32_t count = argc > 1 ? static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10)) : 1000000;
  std::uint32_t durable_count = argc > 3 ? static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10)) : 1000;
  std::filesystem::path dir;
  if (argc > 2) {
    dir = argv[2];
    std::filesystem::create_directories(dir);
  } else {
    std::string pattern = "/tmp/ndx_bench_XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return 1;
    dir = pattern;
  }
  int status = 1;
  // Caught here so that the open index closes (and drops its journal) on the way out.
  try {
    status = Run(count, dir, durable_count);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "ndx_bench: %s\n", error.what());
  }
  if (argc <= 2) std::filesystem::remove_all(dir);
  return status;
}
