// UTILITY's import of a CSV file into an empty catalog, timed as a person
// runs it, side by side with the sqlite3 shell importing the same file:
//   - ours: `utility import csv ROWS.csv` into an empty catalog at COMPLETE
//     with indexing on and its three (empty) index files there, the whole
//     process from the fork to its exit;
//   - SQLite: `sqlite3 -bail DB` reading a script of PRAGMA synchronous=FULL,
//     `.import --csv` of the same file into a table of its header's columns
//     (the default rollback journal) and one CREATE INDEX on each of
//     DESCRIPTION, MODEL# and ID MARK, the fields our indexes hold; the
//     whole process too, the index creation counted in.
// The rows are a generated catalog of ROWS entries at COMPLETE as UTILITY's
// own `export csv` writes it. Rounds are paired (ours, then SQLite's) and
// the medians printed; every run starts on a fresh copy, after a sync(2),
// so that neither is slowed by the writeback of the one before. The syncs
// of our import are counted once under `strace -f -c` when strace is there.
//
//   import_bench [ROWS [ROUNDS [DIRECTORY]]]
//
// ROWS defaults to 1,000,000 and ROUNDS to 5; the files are made in
// DIRECTORY (a new folder under /tmp by default, removed at the end).
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/catalog_generator.h"
#include "bench/own_directory.h"
#include "catalog/settings_file.h"
#include "console/files.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Where a started program reads from and writes to, and the data folder
// UTILITY is given.
struct Launch {
  std::vector<std::string> arguments;
  std::string data;
  std::string input = "/dev/null";
  std::string output = "/dev/null";
};

int OpenOrExit(const std::string& path, int flags) {
  const int fd = ::open(path.c_str(), flags, 0644);
  if (fd < 0) ::_exit(126);
  return fd;
}

// Runs the program to its end; its time from the fork to the exit. A
// program that fails stops the benchmark: a figure of a failed run means
// nothing.
double TimeProgram(const Launch& launch) {
  std::vector<std::string> arguments = launch.arguments;
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::fflush(stdout);  // or the child would print it again
  const auto start = Clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(OpenOrExit(launch.input, O_RDONLY), 0);
    ::dup2(OpenOrExit(launch.output, O_WRONLY | O_CREAT | O_TRUNC), 1);
    ::setenv("BELONGINGSBOOK_DATA", launch.data.c_str(), 1);
    ::setenv("HOME", launch.data.c_str(), 1);  // nothing of the user's
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  int raw = 0;
  ::waitpid(pid, &raw, 0);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (!WIFEXITED(raw) || WEXITSTATUS(raw) != 0) {
    throw std::runtime_error(launch.arguments[0] + " " + launch.arguments[1] + " failed (status " +
                             std::to_string(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1) + ")");
  }
  return seconds;
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The catalog the rows are imported into: no entries, COMPLETE, indexing
// on, the three index files built empty by UTILITY's rebuild.
void MakeEmptyCatalog(const std::string& utility, const fs::path& directory) {
  bench::GenerateCatalog(bench::CatalogRequest{directory, 0, 5, 1});
  console::PosixFileSystem files(console::FileNaming{directory.string(), {}});
  catalog::SettingsFile settings(files);
  catalog::SettingsRecord second = settings.Read(2);
  second.set_index_flag(1);
  settings.Write(2, second);
  TimeProgram({{utility, "rebuild"}, directory.string()});
}

// ROWS.csv: a generated catalog of `rows` entries at COMPLETE, exported.
void WriteRows(const std::string& utility, const fs::path& directory, std::uint32_t rows, const fs::path& csv) {
  const fs::path source = directory / "source";
  fs::remove(csv);  // of a run before in the same folder
  bench::GenerateCatalog(bench::CatalogRequest{source, rows, 5, 1});
  TimeProgram({{utility, "export", "csv", csv.string()}, source.string()});
  fs::remove_all(source);
}

void WriteSqliteScript(const fs::path& script, const fs::path& csv) {
  std::ofstream out(script);
  out << "PRAGMA synchronous=FULL;\n"
      << ".import --csv '" << csv.string() << "' entries\n"
      << "CREATE INDEX by_description ON entries(\"DESCRIPTION\");\n"
      << "CREATE INDEX by_model ON entries(\"MODEL#\");\n"
      << "CREATE INDEX by_id_mark ON entries(\"ID MARK\");\n";
  if (!out) throw std::runtime_error("cannot write " + script.string());
}

struct Paths {
  std::string utility;
  fs::path empty;   // the catalog every import of ours starts from
  fs::path ours;    // where it is copied for a run
  fs::path csv;
  fs::path script;  // SQLite's
  fs::path db;
  fs::path said;    // what the import printed
};

Launch OurImport(const Paths& paths) {
  return {{paths.utility, "import", "csv", paths.csv.string()}, paths.ours.string(), "/dev/null", paths.said.string()};
}

Launch SqliteImport(const Paths& paths) {
  return {{"sqlite3", "-bail", paths.db.string()}, paths.empty.parent_path().string(), paths.script.string()};
}

void FreshCatalog(const Paths& paths) {
  fs::remove_all(paths.ours);
  fs::copy(paths.empty, paths.ours, fs::copy_options::recursive);
  ::sync();
}

void FreshDatabase(const Paths& paths) {
  fs::remove(paths.db);
  fs::remove(paths.db.string() + "-journal");
  ::sync();
}

// Both imports gave every row: ours says so, SQLite's table counts them.
void CheckImported(const Paths& paths, std::uint32_t rows) {
  const std::string said = ReadWhole(paths.said);
  if (said.find(std::to_string(rows) + " entries saved") == std::string::npos ||
      said.find("with their index keys") == std::string::npos) {
    throw std::runtime_error("the import did not save every row with its keys: " + said);
  }
  const fs::path count = paths.db.parent_path() / "count.txt";
  TimeProgram({{"sqlite3", paths.db.string(), "SELECT count(*) FROM entries"}, paths.db.parent_path().string(),
               "/dev/null", count.string()});
  if (std::stoul(ReadWhole(count)) != rows) throw std::runtime_error("SQLite's table does not hold every row");
}

// The syncs a program asks for (fsync and fdatasync, of all its threads),
// from strace's summary; -1 without strace.
long CountSyncs(Launch launch, const fs::path& summary) {
  if (std::system("strace -V >/dev/null 2>&1") != 0) return -1;
  launch.arguments.insert(launch.arguments.begin(),
                          {"strace", "-f", "-c", "-e", "trace=fsync,fdatasync", "-o", summary.string()});
  TimeProgram(launch);
  std::istringstream lines(ReadWhole(summary));
  long syncs = 0;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string percent, seconds, usecs, calls, errors, name;
    if (!(words >> percent >> seconds >> usecs >> calls)) continue;
    if (line.find("fsync") != std::string::npos || line.find("fdatasync") != std::string::npos) {
      if (line.find("total") == std::string::npos) syncs += std::stol(calls);
    }
  }
  return syncs;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::uint32_t rows = argc > 1 ? static_cast<std::uint32_t>(std::stoul(argv[1])) : 1000000;
    const int rounds = argc > 2 ? std::max(1, std::stoi(argv[2])) : 5;
    std::string directory;
    bool remove_after = false;
    if (argc > 3) {
      directory = argv[3];
      fs::create_directories(directory);
    } else {
      char pattern[] = "/tmp/import-bench-XXXXXX";
      if (mkdtemp(pattern) == nullptr) throw std::runtime_error("cannot make a directory under /tmp");
      directory = pattern;
      remove_after = true;
    }
    const fs::path dir = directory;
    const Paths paths{bench::OwnDirectory() + "/utility", dir / "empty", dir / "ours", dir / "rows.csv",
                      dir / "sqlite.txt", dir / "bench.sqlite", dir / "said.txt"};

    std::printf("Writing %u rows at COMPLETE to %s ...\n", rows, paths.csv.c_str());
    WriteRows(paths.utility, dir, rows, paths.csv);
    MakeEmptyCatalog(paths.utility, paths.empty);
    WriteSqliteScript(paths.script, paths.csv);
    std::printf("  %.1f MB of CSV\n", static_cast<double>(fs::file_size(paths.csv)) / 1e6);

    std::vector<double> ours, theirs, ratios;
    for (int round = 0; round < rounds; ++round) {
      FreshCatalog(paths);
      ours.push_back(TimeProgram(OurImport(paths)));
      FreshDatabase(paths);
      theirs.push_back(TimeProgram(SqliteImport(paths)));
      ratios.push_back(ours.back() / theirs.back());
      if (round == 0) CheckImported(paths, rows);
      std::printf("  round %d: utility %.3f s, sqlite3 %.3f s\n", round + 1, ours.back(), theirs.back());
    }

    FreshCatalog(paths);
    const long our_syncs = CountSyncs(OurImport(paths), dir / "strace-ours.txt");
    FreshDatabase(paths);
    const long their_syncs = CountSyncs(SqliteImport(paths), dir / "strace-sqlite.txt");

    std::printf("\nImport of %u CSV rows into an empty catalog at COMPLETE, indexing on (medians of %d rounds)\n", rows,
                rounds);
    std::printf("  utility import csv                                 %8.3f s\n", Median(ours));
    std::printf("  sqlite3 .import + CREATE INDEX x3, synchronous FULL %8.3f s\n", Median(theirs));
    std::printf("\n  utility / sqlite3 = %.2f   (median of the rounds' ratios: %.2f)\n", Median(ours) / Median(theirs),
                Median(ratios));
    if (our_syncs >= 0) {
      std::printf("  syncs (fsync + fdatasync): utility %ld, sqlite3 %ld\n", our_syncs, their_syncs);
    } else {
      std::printf("  syncs not counted: strace is not installed\n");
    }

    if (remove_after) fs::remove_all(directory);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "import_bench: %s\n", error.what());
    return 1;
  }
}
