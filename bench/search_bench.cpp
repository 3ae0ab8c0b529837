// Benchmark of KARDO's sequential search on large catalogs.
//
//   search_bench [ENTRIES] [DIR]   (default 1000000 entries, a fresh directory in /tmp)
//
// For each level (INSURANCE, DETAIL, COMPLETE) a catalog of ENTRIES entries
// is generated (bench/catalog_generator) and KARDO itself runs on it, on a
// scripted terminal whose screen nobody draws:
//   - a search on the monitor whose DESCRIPTION criterion matches nothing:
//     every entry is read, shown by number, tested and passed over;
//   - a search in LINE - DSK whose VALUE minimum 0 matches every entry:
//     every entry is also loaded with all its files, shown on page 1 and
//     written to the report file.
// Each is timed from the key that starts the scan to the summary's wait
// for a key. Beside them, the same records read plainly through the same
// record files: the main file alone, and every file of the level. The
// figures are the times, the time per entry, and the ratio to the plain
// read of the main file.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/catalog_generator.h"
#include "console/clock.h"
#include "console/files.h"
#include "console/hand_over.h"
#include "console/printer.h"
#include "console/scripted_terminal.h"
#include "kardo/program.h"

namespace {

using Clock = std::chrono::steady_clock;

// The scripted terminal, noting when the program blocks for each key: the
// k-th wait hands over the k-th key of the script, the last one finds the
// script used up (the summary's wait).
class TimedTerminal : public console::Terminal {
 public:
  explicit TimedTerminal(std::string_view script) { inner_.Type(script); }
  int page_count() const override { return inner_.page_count(); }
  std::optional<console::KeyEvent> Poll(const console::Screen& screen) override { return inner_.Poll(screen); }
  console::KeyEvent Wait(const console::Screen& screen) override {
    waits_.push_back(Clock::now());
    return inner_.Wait(screen);
  }
  void Beep() override {}
  void Flush(const console::Screen&) override {}
  void Restore(std::string_view) override {}

  const std::vector<Clock::time_point>& waits() const { return waits_; }

 private:
  console::ScriptedTerminal inner_;
  std::vector<Clock::time_point> waits_;
};

class DiscardingPrinter : public console::Printer {
 public:
  void PrintLine(std::string_view) override {}
  void Print(std::string_view) override {}
  void EndJob() override {}
};

struct Run {
  double seconds = 0;
  bool reached_summary = false;
};

// Runs KARDO in `dir` on `script`; the scan starts with the key numbered
// `start_key` (from 1).
Run RunKardo(const std::filesystem::path& dir, const std::string& script, std::size_t start_key) {
  console::FileNaming naming;
  naming.base_directory = dir.string();
  console::PosixFileSystem files(naming);
  DiscardingPrinter printer;
  console::FixedClock clock{console::DateTime{1989, 6, 15, 14, 3, 27}};
  console::RecordingHandOver hand_over;
  TimedTerminal terminal(script);
  kardo::KardoProgram program(kardo::Devices{terminal, files, printer, clock, hand_over});
  try {
    program.Run();
  } catch (const console::ScriptEnded&) {
  }
  Run run;
  const auto& waits = terminal.waits();
  if (waits.size() > start_key) run.seconds = std::chrono::duration<double>(waits.back() - waits[start_key - 1]).count();
  const auto& screen = program.kardo().con.screen();
  std::string row;
  for (int col = 48; col < 70; ++col) row.push_back(static_cast<char>(screen.CellAt(screen.visible_page(), 18, col).ch));
  run.reached_summary = row == "NO OTHER MATCHES FOUND";
  return run;
}

// Every record of the named files read through the record files, as the
// search reads them; the status bytes are summed so that nothing is left
// out.
double PlainRead(const std::filesystem::path& dir, std::uint32_t entries,
                 const std::vector<std::pair<const char*, std::size_t>>& files_and_lengths) {
  console::FileNaming naming;
  naming.base_directory = dir.string();
  console::PosixFileSystem files(naming);
  std::vector<std::unique_ptr<console::RecordFile>> opened;
  for (const auto& [name, length] : files_and_lengths) opened.push_back(files.OpenRecords(name, length));
  const auto start = Clock::now();
  unsigned long sum = 0;
  for (std::uint32_t n = 1; n <= entries; ++n)
    for (auto& file : opened) sum += static_cast<unsigned char>(file->Read(n)[file->record_length() - 1]);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (sum == 1) std::printf(" ");
  return seconds;
}

std::vector<std::pair<const char*, std::size_t>> FilesOfLevel(int level) {
  std::vector<std::pair<const char*, std::size_t>> files = {{"KARDO.DAT", 200}};
  if (level >= 3) files.push_back({"KARDO.DA2", 340});
  if (level >= 5) files.push_back({"KARDO.DA3", 126});
  return files;
}

// The keys a person presses: menu item 3, the criterion, the output, the
// start; and which of them starts the scan.
struct Scenario {
  const char* name;
  std::string script;
  std::size_t start_key;
};

std::size_t KeyCount(const std::string& script) { return console::ParseKeyScript(script).size(); }

std::vector<Scenario> Scenarios() {
  const std::string nothing = "3 #NO#MATCH# F6";
  const std::string everything = "3 Enter Enter Enter Enter Enter 0 F2 F2 F2 F2 F2 F6 Enter";
  return {{"monitor, no match", nothing, KeyCount(nothing)},
          {"LINE - DSK, every entry", everything, KeyCount(everything)}};
}

void Report(const char* what, double seconds, std::uint32_t entries, double plain) {
  std::printf("  %-34s %8.3f s  %7.3f us/entry  %6.2f x plain read\n", what, seconds, seconds * 1e6 / entries,
              plain > 0 ? seconds / plain : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
  const std::uint32_t entries = argc > 1 ? static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10)) : 1000000;
  const std::filesystem::path dir =
      argc > 2 ? std::filesystem::path(argv[2])
               : std::filesystem::temp_directory_path() / ("search_bench-" + std::to_string(::getpid()));
  std::printf("KARDO sequential search, %u entries per catalog, in %s\n", entries, dir.c_str());
  bool all_reached = true;
  for (int level : {1, 3, 5}) {
    bench::CatalogRequest request;
    request.directory = dir;
    request.entry_count = entries;
    request.level = level;
    request.seed = 1;
    const auto generated = Clock::now();
    bench::GenerateCatalog(request);
    std::printf("level %d (generated in %.1f s)\n", level,
                std::chrono::duration<double>(Clock::now() - generated).count());
    const double plain_main = PlainRead(dir, entries, FilesOfLevel(1));
    const double plain_all = PlainRead(dir, entries, FilesOfLevel(level));
    Report("plain read, main file", plain_main, entries, plain_main);
    if (level > 1) Report("plain read, every file of the level", plain_all, entries, plain_main);
    for (const Scenario& scenario : Scenarios()) {
      const Run run = RunKardo(dir, scenario.script, scenario.start_key);
      all_reached = all_reached && run.reached_summary;
      Report(scenario.name, run.seconds, entries, plain_main);
      if (!run.reached_summary) std::printf("    (the search did not reach its summary)\n");
    }
  }
  std::error_code ignored;
  if (argc <= 2) std::filesystem::remove_all(dir, ignored);
  return all_reached ? 0 : 1;
}
