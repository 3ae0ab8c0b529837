// One interactive save of a new entry, as KARDO's F5 makes it on a large
// catalog with indexing on, side by side with a durable SQLite insert of
// an equal row, both on the same entries:
//   - ours: the new entry linked to the one saved before it, its records
//     written, its three keys added, the save confirmed by the catalog's
//     redo log (the steps of KARDO's save, through the same library calls);
//   - SQLite: a table of the entry's three 40-character fields and its
//     200-byte main record, an index on each field, every insert a
//     transaction of its own (autocommit) with synchronous FULL and the
//     rollback journal: each is on disk when it returns, as our save is.
// Syncs are counted by the file device for ours (every sync it is asked
// for, the folder's included) and by strace for both (run the benchmark
// under `strace -f -c -e trace=fsync,fdatasync`).
//
//   save_bench [ENTRIES [SAVES [DIRECTORY]]]
//
// ENTRIES defaults to 1,000,000 and SAVES to 300; the catalog is generated
// into DIRECTORY (a new folder under /tmp by default, removed at the end)
// and its indexes built by UTILITY's rebuild. Generating, building and
// loading SQLite's table are not timed.
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/catalog_generator.h"
#include "bench/sqlite_statement.h"
#include "bench/work_directory.h"
#include "console/clock.h"
#include "console/files.h"
#include "catalog/catalog.h"
#include "catalog/catalog_names.h"
#include "catalog/catalog_records.h"
#include "catalog/entry_indexes.h"
#include "catalog/entry_writing.h"
#include "catalog/maintenance/index_rebuild.h"
#include "catalog/record_fields.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double Mean(const std::vector<double>& values) {
  double sum = 0;
  for (const double v : values) sum += v;
  return sum / static_cast<double>(values.size());
}

// The real files, counting every sync asked for: a record written (each
// is synced), a file synced, a folder synced.
class CountingFiles : public console::PosixFileSystem {
 public:
  using PosixFileSystem::PosixFileSystem;
  long syncs = 0;

  std::unique_ptr<console::RandomAccessFile> OpenPath(const std::string& path, console::OpenMode mode) override {
    return std::make_unique<Counted>(*this, PosixFileSystem::OpenPath(path, mode));
  }
  std::unique_ptr<console::RecordFile> OpenRecords(std::string_view name, std::size_t length) override {
    return std::make_unique<CountedRecords>(*this, PosixFileSystem::OpenRecords(name, length));
  }
  void SyncDirectoryOf(const std::string& path) override {
    ++syncs;
    PosixFileSystem::SyncDirectoryOf(path);
  }

 private:
  struct Counted : console::RandomAccessFile {
    Counted(CountingFiles& owner, std::unique_ptr<console::RandomAccessFile> inner)
        : owner(owner), inner(std::move(inner)) {}
    std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> data) override { return inner->ReadAt(offset, data); }
    void WriteAt(std::uint64_t offset, std::span<const std::uint8_t> data) override { inner->WriteAt(offset, data); }
    void Sync() override {
      ++owner.syncs;
      inner->Sync();
    }
    std::uint64_t Size() override { return inner->Size(); }
    void Truncate(std::uint64_t size) override { inner->Truncate(size); }
    std::pair<std::uint64_t, std::uint64_t> Identity() override { return inner->Identity(); }
    CountingFiles& owner;
    std::unique_ptr<console::RandomAccessFile> inner;
  };
  struct CountedRecords : console::RecordFile {
    CountedRecords(CountingFiles& owner, std::unique_ptr<console::RecordFile> inner)
        : owner(owner), inner(std::move(inner)) {}
    std::size_t record_length() const override { return inner->record_length(); }
    std::string Read(std::uint32_t n) override { return inner->Read(n); }
    std::uint32_t ReadMany(std::uint32_t first, std::uint32_t count, char* out) override {
      return inner->ReadMany(first, count, out);
    }
    void Write(std::uint32_t n, std::string_view record) override {
      ++owner.syncs;
      inner->Write(n, record);
    }
    std::uint32_t RecordCount() override { return inner->RecordCount(); }
    void Truncate(std::uint32_t count) override {
      ++owner.syncs;
      inner->Truncate(count);
    }
    bool TryLock() override { return inner->TryLock(); }
    CountingFiles& owner;
    std::unique_ptr<console::RecordFile> inner;
  };
};

// The fields of the i-th new entry, spread over the keys as typed entries are.
std::string Field(const char* stem, std::uint32_t i) {
  std::string text = stem + std::to_string((i * 7919u) % 100000u);
  text.resize(40, ' ');
  return text;
}

struct OurFigures {
  std::vector<double> saves;
  double checkpoint = 0;
  std::vector<long> syncs;  // per save, the checkpoint every few hundred saves included
};

// KARDO's save of `saves` new entries after entry `count`, one after another.
OurFigures TimeOurSaves(const std::string& directory, std::uint32_t count, std::uint32_t saves) {
  CountingFiles files(console::FileNaming{directory, {}});
  const catalog::CatalogNames names = catalog::DeriveCatalogNames("KARDO.DAT");
  catalog::Catalog cat(files, names, catalog::CatalogWrites::kThroughRedoLog);
  cat.OpenEntryFiles(catalog::LevelOfFiles(cat.header().ReadLevel()));
  catalog::EntryIndexes indexes(files);
  if (indexes.Open(names.data_file_name).outcome != catalog::IndexOpening::kOpen) {
    throw std::runtime_error("the indexes cannot be opened");
  }
  const console::DateTime now{1989, 6, 15, 14, 3, 27};
  catalog::EntryNumber last_saved = cat.header().LastSavedEntry();
  OurFigures figures;
  for (std::uint32_t i = 1; i <= saves; ++i) {
    const catalog::EntryNumber entry{count + i};
    const long syncs_before = files.syncs;
    const auto start = Clock::now();
    {
      catalog::CatalogSave save(cat, &indexes);
      catalog::EntryRecords records{catalog::LinkNewEntry(cat, last_saved, entry), {}, {}};
      catalog::PutText(records.main, catalog::main_record::kDescription.offset, 40, Field("CHAIR ", i));
      catalog::PutText(records.main, catalog::main_record::kModel.offset, 40, Field("MODEL ", i));
      catalog::PutText(records.main, catalog::main_record::kIdMark.offset, 40, Field("MARK ", i));
      catalog::WriteEntryRecords(cat, entry, records, now);
      if (indexes.AddKeys(records.main, entry) != ndx::kDone) throw std::runtime_error("a key was refused");
      save.Confirm();
    }
    figures.saves.push_back(SecondsSince(start));
    figures.syncs.push_back(files.syncs - syncs_before);
    last_saved = entry;
  }
  const auto start = Clock::now();
  cat.Checkpoint(true);
  figures.checkpoint = SecondsSince(start);
  indexes.Close();
  return figures;
}

using bench::Sql;

void BindRow(sqlite3_stmt* insert, std::int64_t entry, const std::string& main) {
  sqlite3_bind_int64(insert, 1, entry);
  sqlite3_bind_text(insert, 2, main.data() + catalog::main_record::kDescription.offset, 40, SQLITE_TRANSIENT);
  sqlite3_bind_text(insert, 3, main.data() + catalog::main_record::kModel.offset, 40, SQLITE_TRANSIENT);
  sqlite3_bind_text(insert, 4, main.data() + catalog::main_record::kIdMark.offset, 40, SQLITE_TRANSIENT);
  sqlite3_bind_blob(insert, 5, main.data(), static_cast<int>(main.size()), SQLITE_TRANSIENT);
}

// The catalog's entries loaded (untimed), then `saves` durable inserts.
std::vector<double> TimeSqliteInserts(const std::string& directory, std::uint32_t count, std::uint32_t saves) {
  const std::string path = directory + "/entries.sqlite";
  std::filesystem::remove(path);
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open " + path);
  Sql(db, "PRAGMA synchronous=OFF");
  Sql(db,
      "CREATE TABLE entries(entry INTEGER PRIMARY KEY, description TEXT, model TEXT, id_mark TEXT, record BLOB)");
  Sql(db, "CREATE INDEX by_description ON entries(description)");
  Sql(db, "CREATE INDEX by_model ON entries(model)");
  Sql(db, "CREATE INDEX by_id_mark ON entries(id_mark)");
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO entries VALUES(?, ?, ?, ?, ?)", -1, &insert, nullptr);
  console::PosixFileSystem files(console::FileNaming{directory, {}});
  const auto main = files.OpenRecords("KARDO.DAT", catalog::main_record::kLength);
  Sql(db, "BEGIN");
  std::string record;
  for (std::uint32_t entry = 1; entry <= count; ++entry) {
    record = main->Read(entry);
    BindRow(insert, entry, record);
    if (sqlite3_step(insert) != SQLITE_DONE) throw std::runtime_error("insert failed");
    sqlite3_reset(insert);
  }
  Sql(db, "COMMIT");
  // SQLite's own default durability from here: each commit synced.
  Sql(db, "PRAGMA synchronous=FULL");
  std::vector<double> times;
  for (std::uint32_t i = 1; i <= saves; ++i) {
    record = main->Read(count);
    catalog::PutText(record, catalog::main_record::kDescription.offset, 40, Field("CHAIR ", i));
    catalog::PutText(record, catalog::main_record::kModel.offset, 40, Field("MODEL ", i));
    catalog::PutText(record, catalog::main_record::kIdMark.offset, 40, Field("MARK ", i));
    const auto start = Clock::now();
    BindRow(insert, count + 1000000 + i, record);
    if (sqlite3_step(insert) != SQLITE_DONE) throw std::runtime_error("insert failed");
    sqlite3_reset(insert);
    times.push_back(SecondsSince(start));
  }
  sqlite3_finalize(insert);
  sqlite3_close(db);
  std::filesystem::remove(path);
  return times;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::uint32_t count = argc > 1 ? static_cast<std::uint32_t>(std::stoul(argv[1])) : 1000000;
    const std::uint32_t saves = argc > 2 ? static_cast<std::uint32_t>(std::stoul(argv[2])) : 300;
    if (saves == 0) throw std::invalid_argument("SAVES must be at least 1");
    const bench::WorkDirectory work(argc > 3 ? argv[3] : "", "save-bench");
    const std::string& directory = work.path();
    std::printf("Generating a catalog of %u entries with its indexes in %s ...\n", count, directory.c_str());
    bench::GenerateCatalog(bench::CatalogRequest{directory, count, 1, 1});
    {
      console::PosixFileSystem files(console::FileNaming{directory, {}});
      const catalog::RebuildResult built =
          catalog::RebuildIndexes(files, catalog::DeriveCatalogNames("KARDO.DAT"), count, {});
      if (built.outcome != catalog::RebuildResult::Outcome::kBuilt) throw std::runtime_error("the rebuild failed");
    }

    const std::vector<double> sqlite = TimeSqliteInserts(directory, count, saves);
    const OurFigures ours = TimeOurSaves(directory, count, saves);

    const double our_median = Median(ours.saves) * 1e3;
    const double sqlite_median = Median(sqlite) * 1e3;
    std::printf("\n%u saves of a new entry, catalog of %u entries, indexing on\n", saves, count);
    std::vector<long> later(ours.syncs.begin() + 1, ours.syncs.end());
    std::sort(later.begin(), later.end());
    std::printf("  ours   median %7.3f ms  mean %7.3f ms   syncs: first save %ld, then median %ld, most %ld\n",
                our_median, Mean(ours.saves) * 1e3, ours.syncs.front(), later.empty() ? 0 : later[later.size() / 2],
                later.empty() ? 0 : later.back());
    std::printf("         (the most: a save that ends with the log's checkpoint; the mean includes them)\n");
    std::printf("         checkpoint when the program ends %.3f ms\n", ours.checkpoint * 1e3);
    std::printf("  SQLite median %7.3f ms  mean %7.3f ms   (autocommit, synchronous FULL, 3 indexes)\n",
                sqlite_median, Mean(sqlite) * 1e3);
    std::printf("\n  ours / SQLite (medians) = %.2f\n", our_median / sqlite_median);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "save_bench: %s\n", error.what());
    return 1;
  }
}
