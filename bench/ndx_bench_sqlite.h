// The SQLite side of the NDX benchmark: a table with an index on a 40-byte
// text key doing the same work as the index file.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ndx_bench {

struct Keyed {
  std::string key;
  std::uint32_t record;
};

// Pages SQLite found in its cache, read from the file, and wrote.
struct PageCounts {
  long long hits = 0;
  long long misses = 0;
  long long writes = 0;
};

class SqliteKeys {
 public:
  // A new database file at `path` (one left by an earlier run is replaced),
  // with synchronous writes off until SetSynchronousFull.
  explicit SqliteKeys(const std::string& path);
  ~SqliteKeys();
  SqliteKeys(const SqliteKeys&) = delete;
  SqliteKeys& operator=(const SqliteKeys&) = delete;

  // Creates the table; with `indexed` also the index on the key.
  void CreateTable(const std::string& table, bool indexed);
  // Inserts every entry in one transaction.
  void InsertAll(const std::string& table, const std::vector<Keyed>& entries);
  // Inserts each entry in a transaction of its own (autocommit), so that
  // with SetSynchronousFull each is on disk when its insert returns.
  void InsertEach(const std::string& table, const std::vector<Keyed>& entries);
  // SQLite's own default durability: every commit synced (rollback journal).
  void SetSynchronousFull(bool full);
  void CreateIndex(const std::string& table);
  // The first entry whose key begins with `prefix`, as a range query; false when none.
  bool FirstWithPrefix(const std::string& prefix, Keyed& found);
  // Walks all entries in key order; returns their count and folds their record numbers into `fold`.
  std::uint64_t WalkInOrder(std::uint64_t& fold);

  // The page counters since the last call.
  PageCounts TakeCounts();

 private:
  void Exec(const std::string& sql);
  sqlite3_stmt* Prepare(const std::string& sql);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* prefix_query_ = nullptr;
};

}  // namespace ndx_bench
