// Runs one SQL statement of a benchmark's SQLite side; a failure is thrown
// with the statement and SQLite's own words.
#pragma once

#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace bench {

inline void Sql(sqlite3* db, const std::string& statement) {
  char* error = nullptr;
  if (sqlite3_exec(db, statement.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error != nullptr ? error : "?";
    sqlite3_free(error);
    throw std::runtime_error(statement + ": " + message);
  }
}

}  // namespace bench
