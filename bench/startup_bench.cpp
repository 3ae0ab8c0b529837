// Benchmark of the programs' start: KARDO and UTILITY, each started as a
// person starts it (the hand-over from one to the other is such a start)
// on a real terminal, timed from the fork to the first screen, in paired
// rounds (KARDO, then UTILITY, then KARDO ...) so that a slower spell of
// the machine weighs on both alike; the medians and their ratio. Beside
// them the shared libraries each has loaded when its first screen is
// there, read from /proc/PID/maps.
//
//   startup_bench [ROUNDS]   (default 200)
//
// The programs are the kardo and kardo-utility beside this benchmark
// (build/bin), on a pseudo-terminal of 80 x 25 with TERM=xterm, on a
// generated catalog of 1,000 entries in a data directory of their own (an
// empty one would have KARDO make its files on every start), in /dev/shm
// where there is one: KARDO syncs its settings file as it starts, and on a
// disk that sync alone would weigh more than the programs' own start.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "bench/catalog_generator.h"
#include "bench/console_terminal.h"
#include "bench/own_directory.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Program {
  const char* label;
  std::string path;
  // Text its first screen shows last, on its legend row (curses sends it
  // as it is, the screen being empty before).
  std::string first_screen;
};

struct Start {
  double seconds = -1;  // negative: the first screen never came
  std::set<std::string> libraries;
};

// The shared objects mapped into `pid`: the libraries it has loaded.
std::set<std::string> LoadedLibraries(pid_t pid) {
  std::set<std::string> libraries;
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  for (std::string line; std::getline(maps, line);) {
    const std::size_t slash = line.find('/');
    if (slash == std::string::npos) continue;
    const std::string path = line.substr(slash);
    if (path.find(".so") != std::string::npos) libraries.insert(path);
  }
  return libraries;
}

// Starts `program` on a fresh pseudo-terminal and waits for its first
// screen; the program is then told to end (SIGTERM, as a closed terminal
// would) and waited for.
Start StartOnce(const Program& program, const std::string& data) {
  Start start;
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return start;
  const std::string slave_name = ::ptsname(master);
  const auto begun = Clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(bench::TakeConsoleTerminal(slave_name.c_str()), 2);
    ::close(master);
    ::setenv("TERM", "xterm", 1);
    ::setenv("BELONGINGSBOOK_DATA", data.c_str(), 1);
    ::execl(program.path.c_str(), program.path.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  std::string shown;
  char buffer[65536];
  for (;;) {
    pollfd ready{master, POLLIN, 0};
    if (::poll(&ready, 1, 5000) <= 0) break;  // five seconds without a byte: it hangs
    const ssize_t got = ::read(master, buffer, sizeof buffer);
    if (got <= 0) break;
    shown.append(buffer, static_cast<std::size_t>(got));
    if (shown.find(program.first_screen) != std::string::npos) {
      start.seconds = std::chrono::duration<double>(Clock::now() - begun).count();
      start.libraries = LoadedLibraries(child);
      break;
    }
  }
  ::kill(child, SIGTERM);
  // Drained until the program has ended, so that it never blocks writing.
  while (::read(master, buffer, sizeof buffer) > 0) {
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(master);
  return start;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 200;
  if (rounds < 1) {
    std::fprintf(stderr, "usage: startup_bench [ROUNDS]\n");
    return 2;
  }
  const std::string bin = bench::OwnDirectory();
  const std::vector<Program> programs = {{"KARDO", bin + "/kardo", "F10 - DOS"},
                                         {"UTILITY", bin + "/kardo-utility", "ESC/F10 - DOS"}};
  std::string pattern = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
  pattern += "/startup_bench.XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::perror("startup_bench: mkdtemp");
    return 1;
  }
  const std::string data = pattern;
  bench::CatalogRequest request;
  request.directory = data;
  request.entry_count = 1000;
  bench::GenerateCatalog(request);
  // A first start of each makes its catalog and warms the page cache.
  std::vector<std::vector<double>> times(programs.size());
  std::vector<std::set<std::string>> libraries(programs.size());
  for (std::size_t p = 0; p < programs.size(); ++p) {
    const Start first = StartOnce(programs[p], data);
    if (first.seconds < 0) {
      std::fprintf(stderr, "startup_bench: %s never showed its first screen\n", programs[p].path.c_str());
      std::filesystem::remove_all(data);
      return 1;
    }
    libraries[p] = first.libraries;
  }
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t p = 0; p < programs.size(); ++p) {
      const Start start = StartOnce(programs[p], data);
      if (start.seconds >= 0) times[p].push_back(start.seconds);
    }
  }
  std::filesystem::remove_all(data);
  std::printf("start to first screen, %d paired rounds on a pseudo-terminal of 80 x 25\n", rounds);
  for (std::size_t p = 0; p < programs.size(); ++p) {
    std::printf("  %-8s median %6.2f ms   %3zu shared libraries loaded\n", programs[p].label,
                Median(times[p]) * 1000, libraries[p].size());
  }
  std::printf("  UTILITY / KARDO: %.2f\n", Median(times[1]) / Median(times[0]));
  return 0;
}
