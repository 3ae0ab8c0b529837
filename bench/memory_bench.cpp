// Benchmark of the memory UTILITY takes for the work that reads a whole
// catalog: the backup and the claim report, whose peak resident set must
// not grow with the catalog.
//
//   memory_bench [ENTRIES...] [--attachments MIB] [--dir DIR]
//                (default 10000 100000 entries, no attachments)
//
// For each count a COMPLETE catalog of that many entries is generated
// (bench/catalog_generator), with MIB mebibytes of attachments beside it
// (files of random bytes in entry 1's folder, as `utility attach` keeps
// them), and the built utility runs `backup` and `report pdf` on it as a
// person starts them; the peak resident set of each (wait4's ru_maxrss),
// its time and the size of what it read and wrote are printed. 620000
// entries make a report of about 43,000 pages; 750000 entries and 170 MiB
// of attachments a data directory of about 666 MB.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/catalog_generator.h"
#include "bench/own_directory.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  double seconds = 0;
  long peak_kib = 0;
};

// The built utility with `arguments`, on the data directory `data`, its
// output thrown away.
Outcome RunUtility(const std::string& program, const fs::path& data, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), program);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::fflush(stdout);  // or the child would print it again
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (std::freopen("/dev/null", "w", stdout) == nullptr) ::_exit(126);
    ::setenv("BELONGINGSBOOK_DATA", data.c_str(), 1);
    ::setenv("HOME", data.c_str(), 1);  // fontconfig's cache, nothing of the user's
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  int raw = 0;
  rusage usage{};
  ::wait4(pid, &raw, 0, &usage);
  Outcome outcome;
  outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  outcome.peak_kib = usage.ru_maxrss;
  return outcome;
}

// Files of random bytes, 64 MiB at most each, `mib` in all, as the
// attachments of entry 1.
void AddAttachments(const fs::path& data, std::uint64_t mib) {
  const fs::path folder = data / "KARDO.ATT" / "1";
  fs::create_directories(folder);
  std::mt19937_64 random(1);
  std::vector<std::uint64_t> block(1 << 17);  // 1 MiB
  for (std::uint64_t done = 0, n = 1; done < mib; ++n) {
    std::ofstream out(folder / ("receipt-" + std::to_string(n) + ".pdf"), std::ios::binary);
    for (std::uint64_t i = 0; i < 64 && done < mib; ++i, ++done) {
      for (auto& word : block) word = random();
      out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size() * 8));
    }
  }
}

std::uintmax_t BytesIn(const fs::path& folder) {
  std::uintmax_t bytes = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) bytes += entry.file_size();
  }
  return bytes;
}

void Print(const char* what, const Outcome& o, const fs::path& written) {
  std::error_code ec;
  const std::uintmax_t bytes = fs::exists(written, ec) ? fs::file_size(written, ec) : 0;
  std::printf("  %-11s exit %d  %8.2f s  peak RSS %7.1f MB  (%.1f MB)\n", what, o.status, o.seconds,
              static_cast<double>(o.peak_kib) / 1024, static_cast<double>(bytes) / 1e6);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::uint32_t> counts;
  std::uint64_t attachment_mib = 0;
  fs::path dir = fs::temp_directory_path() / "memory_bench";
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--attachments" && i + 1 < argc) {
      attachment_mib = std::strtoull(argv[++i], nullptr, 10);
    } else if (argument == "--dir" && i + 1 < argc) {
      dir = argv[++i];
    } else {
      counts.push_back(static_cast<std::uint32_t>(std::strtoul(argument.c_str(), nullptr, 10)));
    }
  }
  if (counts.empty()) counts = {10000, 100000};
  const std::string utility = bench::OwnDirectory() + "/kardo-utility";
  for (std::uint32_t count : counts) {
    const fs::path data = dir / std::to_string(count);
    fs::remove_all(data);
    bench::CatalogRequest request;
    request.directory = data;
    request.entry_count = count;
    request.level = 5;
    bench::GenerateCatalog(request);
    if (attachment_mib > 0) AddAttachments(data, attachment_mib);
    const std::uintmax_t catalog_bytes = BytesIn(data);
    std::printf("%u entries, COMPLETE, %.1f MB in the data directory\n", count,
                static_cast<double>(catalog_bytes) / 1e6);
    const fs::path archive = dir / "backup.tar.gz";
    const fs::path report = dir / "report.pdf";
    Print("backup", RunUtility(utility, data, {"backup", "--force", archive.string()}), archive);
    Print("report pdf", RunUtility(utility, data, {"report", "pdf", "--force", report.string()}), report);
    fs::remove(archive);
    fs::remove(report);
    fs::remove_all(data);
  }
  return 0;
}
