/*
 * Runs the benchmark's key workload on one SQLite connection, which all methods share together
 * with its page counters. A table has to be created before keys go in, and lookups and the ordered
 * walk read only the one named entries. Failures in opening, preparing or inserting are thrown as
 * runtime_error. A caller measures a step by calling TakeCounts before it, to drop older counts,
 * and again after it.
 */
#include "ndx_bench_sqlite.h"

#include <filesystem>
#include <stdexcept>

#include "bench/sqlite_statement.h"

namespace ndx_bench {

SqliteKeys::SqliteKeys(const std::string& path) {
  std::filesystem::remove(path);
  // A rollback journal left beside a new database could be taken for its own and played back into
  // it.
  std::filesystem::remove(path + "-journal");
  if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) throw std::runtime_error("cannot open " + path);
  Exec("PRAGMA synchronous=OFF");
}

SqliteKeys::~SqliteKeys() {
  // sqlite3_close refuses to close a connection that still has unfinalized statements.
  sqlite3_finalize(prefix_query_);
  sqlite3_close(db_);
}

void SqliteKeys::Exec(const std::string& sql) { bench::Sql(db_, sql); }

sqlite3_stmt* SqliteKeys::Prepare(const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    throw std::runtime_error(sql + ": " + sqlite3_errmsg(db_));
  }
  return statement;
}

void SqliteKeys::CreateTable(const std::string& table, bool indexed) {
  Exec("CREATE TABLE " + table + " (key TEXT NOT NULL, record INTEGER NOT NULL)");
  if (indexed) CreateIndex(table);
}

void SqliteKeys::CreateIndex(const std::string& table) { Exec("CREATE INDEX " + table + "_key ON " + table + " (key)"); }

void SqliteKeys::InsertAll(const std::string& table, const std::vector<Keyed>& entries) {
  Exec("BEGIN");
  // InsertEach opens no transaction itself, so its inserts join the one begun here.
  InsertEach(table, entries);
  Exec("COMMIT");
}

void SqliteKeys::InsertEach(const std::string& table, const std::vector<Keyed>& entries) {
  sqlite3_stmt* insert = Prepare("INSERT INTO " + table + " (key, record) VALUES (?1, ?2)");
  for (const Keyed& e : entries) {
    // SQLITE_STATIC makes no copy: the key's bytes must stay unchanged until the step is done.
    sqlite3_bind_text(insert, 1, e.key.data(), static_cast<int>(e.key.size()), SQLITE_STATIC);
    sqlite3_bind_int64(insert, 2, e.record);
    if (sqlite3_step(insert) != SQLITE_DONE) throw std::runtime_error("insert failed");
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
}

void SqliteKeys::SetSynchronousFull(bool full) { Exec(full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF"); }

bool SqliteKeys::FirstWithPrefix(const std::string& prefix, Keyed& found) {
  if (prefix_query_ == nullptr) {
    prefix_query_ = Prepare("SELECT key, record FROM entries WHERE key >= ?1 AND key < ?2 ORDER BY key LIMIT 1");
  }
  // The keys beginning with the prefix lie below the prefix with its last byte raised.
  std::string above = prefix;
  // Prefix "AB" gives the range from "AB" up to but not including "AC". The prefix must not be
  // empty.
  above.back() = static_cast<char>(static_cast<unsigned char>(above.back()) + 1);
  sqlite3_bind_text(prefix_query_, 1, prefix.data(), static_cast<int>(prefix.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(prefix_query_, 2, above.data(), static_cast<int>(above.size()), SQLITE_TRANSIENT);
  bool any = sqlite3_step(prefix_query_) == SQLITE_ROW;
  if (any) {
    found.key.assign(reinterpret_cast<const char*>(sqlite3_column_text(prefix_query_, 0)),
                     static_cast<std::size_t>(sqlite3_column_bytes(prefix_query_, 0)));
    found.record = static_cast<std::uint32_t>(sqlite3_column_int64(prefix_query_, 1));
  }
  // The column text is gone after the reset, so the key is copied out before it.
  sqlite3_reset(prefix_query_);
  return any;
}

std::uint64_t SqliteKeys::WalkInOrder(std::uint64_t& fold) {
  sqlite3_stmt* walk = Prepare("SELECT key, record FROM entries ORDER BY key");
  std::uint64_t count = 0;
  while (sqlite3_step(walk) == SQLITE_ROW) {
    // Order matters to the fold: from 0, records 1, 2 give 33 but 2, 1 give 63.
    fold = fold * 31 + static_cast<std::uint64_t>(sqlite3_column_int64(walk, 1));
    ++count;
  }
  sqlite3_finalize(walk);
  return count;
}

PageCounts SqliteKeys::TakeCounts() {
  PageCounts counts;
  int high = 0;
  int value = 0;
  // The last argument, 1, resets the counter once it is read.
  sqlite3_db_status(db_, SQLITE_DBSTATUS_CACHE_HIT, &value, &high, 1);
  counts.hits = value;
  sqlite3_db_status(db_, SQLITE_DBSTATUS_CACHE_MISS, &value, &high, 1);
  counts.misses = value;
  sqlite3_db_status(db_, SQLITE_DBSTATUS_CACHE_WRITE, &value, &high, 1);
  counts.writes = value;
  return counts;
}

}  // namespace ndx_bench
