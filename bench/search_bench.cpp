// Benchmark of KARDO's sequential search on large catalogs, beside the
// limits it is measured against, all in the same run.
//
//   search_bench [ENTRIES] [DIR]   (default 1000000 entries, a fresh directory in /tmp)
//
// For each level (INSURANCE, DETAIL, COMPLETE) a catalog of ENTRIES entries
// is generated (bench/catalog_generator), read once so that the page cache
// is warm, and then:
//   - read record by record through the record files, as the program read
//     it before it read ahead (the main file);
//   - read in 1 MiB reads, the main file and every file of the level;
//   - read in 1 MiB reads with memmem looking for the criterion in every
//     block: what grep does over the same bytes, in process ("grep");
//   - searched by KARDO on the monitor for a DESCRIPTION that matches
//     nothing, on a scripted terminal whose screen nobody draws, and on the
//     real terminal: the curses backend on a pseudo-terminal, in a child
//     process, drained by a reader that throws the output away;
//   - searched by KARDO in LINE - DSK with a VALUE minimum of 0, which
//     matches every entry: each is written to the report file, and shown
//     on the entry screen when the terminal is due to show it, on the
//     scripted terminal and on the real
//     one (which shows the screen about 60 times a second, and with it the
//     entry the listing is at); beside it a plain write of the report's
//     bytes in 1 MiB writes.
// KARDO's runs are timed from the key that starts the scan to the
// summary's wait for a key. Each figure is printed with its ratio to the
// baseline it is compared with.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bench/catalog_generator.h"
#include "bench/console_terminal.h"
#include "console/clock.h"
#include "console/curses_terminal.h"
#include "console/files.h"
#include "console/hand_over.h"
#include "console/printer.h"
#include "console/scripted_terminal.h"
#include "kardo/program.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

constexpr const char* kNoMatch = "#NO#MATCH#";
constexpr std::size_t kBlock = std::size_t{1} << 20;

// A terminal that hands over the k-th key of a script at the k-th wait and
// notes when each wait began; the wait after the last key finds the script
// used up (the summary's wait). `Keys` puts a key where the inner terminal
// reads it.
class TimedTerminal : public console::Terminal {
 public:
  TimedTerminal(console::Terminal& inner, std::vector<console::ScriptedKey> keys,
                std::function<void(const console::KeyEvent&)> type)
      : inner_(inner), keys_(std::move(keys)), type_(std::move(type)) {}
  int page_count() const override { return inner_.page_count(); }
  std::optional<console::KeyEvent> Poll(const console::Screen& screen) override { return inner_.Poll(screen); }
  bool RefreshDue() override { return inner_.RefreshDue(); }
  console::KeyEvent Wait(const console::Screen& screen) override {
    waits_.push_back(Clock::now());
    if (next_ == keys_.size()) throw console::ScriptEnded();
    type_(keys_[next_++].event);
    return inner_.Wait(screen);
  }
  // KARDO's search waits for keys without a time limit; were a timed wait
  // used, it would be timed as one.
  std::optional<console::KeyEvent> WaitFor(const console::Screen& screen, std::chrono::milliseconds,
                                           console::WakeUp&) override {
    return Wait(screen);
  }
  void Beep() override {}
  void Flush(const console::Screen& screen) override { inner_.Flush(screen); }
  void Restore(std::string_view line) override { inner_.Restore(line); }

  const std::vector<Clock::time_point>& waits() const { return waits_; }

 private:
  console::Terminal& inner_;
  std::vector<console::ScriptedKey> keys_;
  std::function<void(const console::KeyEvent&)> type_;
  std::size_t next_ = 0;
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

// Runs KARDO in `dir` on `terminal`; the scan starts with the key numbered
// `start_key` (from 1).
Run RunKardo(const std::filesystem::path& dir, TimedTerminal& terminal, std::size_t start_key) {
  console::FileNaming naming;
  naming.base_directory = dir.string();
  console::PosixFileSystem files(naming);
  DiscardingPrinter printer;
  console::FixedClock clock{console::DateTime{1989, 6, 15, 14, 3, 27}};
  console::RecordingHandOver hand_over;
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

// The scripted terminal holds the whole script and hands each key over
// only when the program blocks, as the waits count them.
Run RunScripted(const std::filesystem::path& dir, const std::string& script, std::size_t start_key) {
  console::ScriptedTerminal scripted;
  scripted.Type(script);
  TimedTerminal timed(scripted, console::ParseKeyScript(script), [](const console::KeyEvent&) {});
  return RunKardo(dir, timed, start_key);
}

// The bytes an xterm sends for a key.
std::string XtermBytes(const console::KeyEvent& key) {
  static const char* const kFunctionKeys[11] = {"",        "\x1bOP",   "\x1bOQ",   "\x1bOR",   "\x1bOS",  "\x1b[15~",
                                                "\x1b[17~", "\x1b[18~", "\x1b[19~", "\x1b[20~", "\x1b[21~"};
  if (key.kind == console::KeyEvent::Kind::kFunction) return kFunctionKeys[key.code];
  return std::string(1, static_cast<char>(key.code));
}

void WriteAll(int fd, const void* data, std::size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t put = ::write(fd, p, size);
    if (put <= 0) return;
    p += put;
    size -= static_cast<std::size_t>(put);
  }
}

// KARDO on the curses backend, in a child process whose terminal is a
// pseudo-terminal of 80 x 25; this process drains what it draws. The keys
// are typed into the pseudo-terminal one per wait, as a person would.
Run RunOnRealTerminal(const std::filesystem::path& dir, const std::string& script, std::size_t start_key) {
  Run run;
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return run;
  int result_pipe[2];
  if (::pipe(result_pipe) != 0) return run;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(result_pipe[0]);
    bench::TakeConsoleTerminal(::ptsname(master));
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 2);
    ::setenv("TERM", "xterm", 1);
    Run child_run;
    {
      console::CursesTerminal curses(4);
      TimedTerminal timed(curses, console::ParseKeyScript(script), [&](const console::KeyEvent& key) {
        const std::string bytes = XtermBytes(key);
        WriteAll(master, bytes.data(), bytes.size());
      });
      child_run = RunKardo(dir, timed, start_key);
      curses.Restore();
    }
    WriteAll(result_pipe[1], &child_run, sizeof child_run);
    ::_exit(0);
  }
  ::close(result_pipe[1]);
  char drained[65536];
  while (::read(master, drained, sizeof drained) > 0) {
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (::read(result_pipe[0], &run, sizeof run) != static_cast<ssize_t>(sizeof run)) run = Run{};
  ::close(result_pipe[0]);
  ::close(master);
  return run;
}

// Every record of the named files read through the record files one by
// one, as the search read them before it read ahead; the status bytes are
// summed so that nothing is left out.
double PerRecordRead(const std::filesystem::path& dir, std::uint32_t entries, const char* name, std::size_t length) {
  console::FileNaming naming;
  naming.base_directory = dir.string();
  console::PosixFileSystem files(naming);
  auto file = files.OpenRecords(name, length);
  const auto start = Clock::now();
  unsigned long sum = 0;
  for (std::uint32_t n = 1; n <= entries; ++n) sum += static_cast<unsigned char>(file->Read(n)[length - 1]);
  const double seconds = SecondsSince(start);
  if (sum == 1) std::printf(" ");
  return seconds;
}

// The files read in 1 MiB reads; with `needle`, memmem looks for it in
// every block (and across the seams between blocks), as grep would.
double BulkRead(const std::filesystem::path& dir, const std::vector<const char*>& names, const char* needle = nullptr) {
  std::vector<char> buffer(kBlock + 64);
  const std::size_t keep = needle ? std::strlen(needle) - 1 : 0;
  unsigned long found = 0;
  const auto start = Clock::now();
  for (const char* name : names) {
    const int fd = ::open((dir / name).c_str(), O_RDONLY);
    if (fd < 0) continue;
    std::size_t carried = 0;
    for (;;) {
      const ssize_t got = ::read(fd, buffer.data() + carried, kBlock);
      if (got <= 0) break;
      const std::size_t size = carried + static_cast<std::size_t>(got);
      if (needle != nullptr) {
        if (::memmem(buffer.data(), size, needle, keep + 1) != nullptr) ++found;
        carried = std::min(keep, size);
        std::memmove(buffer.data(), buffer.data() + size - carried, carried);
      } else {
        found += static_cast<unsigned char>(buffer[0]);
      }
    }
    ::close(fd);
  }
  const double seconds = SecondsSince(start);
  if (found == 1) std::printf(" ");
  return seconds;
}

// The bytes of `from` written to `to` in 1 MiB writes (the reading is not
// timed); the copy is removed afterwards.
double PlainWrite(const std::filesystem::path& from, const std::filesystem::path& to, std::size_t& bytes) {
  std::ifstream in(from, std::ios::binary);
  const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  bytes = content.size();
  const auto start = Clock::now();
  const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  for (std::size_t at = 0; at < content.size(); at += kBlock)
    WriteAll(fd, content.data() + at, std::min(kBlock, content.size() - at));
  ::close(fd);
  const double seconds = SecondsSince(start);
  std::filesystem::remove(to);
  return seconds;
}

std::vector<const char*> FilesOfLevel(int level) {
  std::vector<const char*> files = {"KARDO.DAT"};
  if (catalog::HasSecondFile(catalog::LevelOfFiles(level))) files.push_back("KARDO.DA2");
  if (catalog::HasThirdFile(catalog::LevelOfFiles(level))) files.push_back("KARDO.DA3");
  return files;
}

std::size_t KeyCount(const std::string& script) { return console::ParseKeyScript(script).size(); }

void Report(const char* what, double seconds, std::uint32_t entries, double baseline, const char* baseline_name) {
  std::printf("  %-44s %7.3f s %7.3f us/entry", what, seconds, seconds * 1e6 / entries);
  if (baseline > 0) std::printf("  %6.2f x %s", seconds / baseline, baseline_name);
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  const std::uint32_t entries = argc > 1 ? static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10)) : 1000000;
  const std::filesystem::path dir =
      argc > 2 ? std::filesystem::path(argv[2])
               : std::filesystem::temp_directory_path() / ("search_bench-" + std::to_string(::getpid()));
  std::printf("KARDO sequential search, %u entries per catalog, in %s\n", entries, dir.c_str());
  const std::string nothing = std::string("3 ") + kNoMatch + " F6";
  const std::string everything = "3 Enter Enter Enter Enter Enter 0 F2 F2 F2 F2 F2 F6 Enter";
  bool all_reached = true;
  auto note = [&](const Run& run) {
    all_reached = all_reached && run.reached_summary;
    if (!run.reached_summary) std::printf("    (the search did not reach its summary)\n");
  };
  for (int level : {1, 3, 5}) {
    bench::CatalogRequest request;
    request.directory = dir;
    request.entry_count = entries;
    request.level = level;
    request.seed = 1;
    const auto generated = Clock::now();
    bench::GenerateCatalog(request);
    std::printf("level %d (generated in %.1f s)\n", level, SecondsSince(generated));
    const std::vector<const char*> all = FilesOfLevel(level);
    BulkRead(dir, all);  // the page cache warmed
    // The generated files written back first: the kernel slows down every
    // writer while much is waiting to be written, and the timed writes of
    // the report and of its plain copy would pay for the generator's.
    ::sync();

    const double per_record = PerRecordRead(dir, entries, "KARDO.DAT", 200);
    const double bulk_main = BulkRead(dir, {"KARDO.DAT"});
    const double grep = BulkRead(dir, {"KARDO.DAT"}, kNoMatch);
    const double bulk_all = level > 1 ? BulkRead(dir, all) : bulk_main;
    Report("per-record read, main file", per_record, entries, bulk_main, "bulk read");
    Report("bulk read (1 MiB reads), main file", bulk_main, entries, 0, "");
    Report("bulk read + memmem (\"grep\"), main file", grep, entries, bulk_main, "bulk read");
    if (level > 1) Report("bulk read, every file of the level", bulk_all, entries, bulk_main, "bulk read of the main file");

    const Run scripted = RunScripted(dir, nothing, KeyCount(nothing));
    Report("monitor, no match, scripted terminal", scripted.seconds, entries, grep, "grep");
    note(scripted);
    const Run real = RunOnRealTerminal(dir, nothing, KeyCount(nothing));
    Report("monitor, no match, real terminal", real.seconds, entries, scripted.seconds, "scripted terminal");
    note(real);

    const Run line_dsk = RunScripted(dir, everything, KeyCount(everything));
    std::size_t report_bytes = 0;
    const double write = PlainWrite(dir / "KARDO.DOC", dir / "PLAIN.DOC", report_bytes);
    const double limit = bulk_all + write;
    Report("LINE - DSK, every entry", line_dsk.seconds, entries, limit, "bulk read + plain write");
    note(line_dsk);
    const Run line_dsk_real = RunOnRealTerminal(dir, everything, KeyCount(everything));
    Report("LINE - DSK, every entry, real terminal", line_dsk_real.seconds, entries, limit, "bulk read + plain write");
    note(line_dsk_real);
    char what[64];
    std::snprintf(what, sizeof what, "plain write of its report (%.0f MB)", report_bytes / 1e6);
    Report(what, write, entries, 0, "");
    Report("bulk read of every file + plain write", limit, entries, 0, "");
    Report("LINE - DSK against the per-record read", line_dsk.seconds, entries, per_record, "per-record read");
  }
  std::error_code ignored;
  if (argc <= 2) std::filesystem::remove_all(dir, ignored);
  return all_reached ? 0 : 1;
}
