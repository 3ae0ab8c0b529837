// What the claim report holds of a large catalog: its entries are read
// again from the files when drawn, so reading a catalog of 100,000 entries
// for the report takes a few megabytes, not the hundred it would take to
// hold every entry's texts. Proven under RLIMIT_AS in a child process (a
// limit the test process itself must not keep).
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "bench/catalog_generator.h"
#include "catalog/catalog_names.h"
#include "claim/claim_data.h"
#include "console/files.h"
#include "support/address_space_limit.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;

constexpr std::uint32_t kEntries = 100000;
// Far less than the catalog's 67 MB of records, far more than the numbers
// of its entries and the texts of one.
constexpr rlim_t kRoomBytes = 24u << 20;

// The address space the process holds now (VmSize), in bytes.
rlim_t AddressSpaceNow() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmSize:", 0) == 0) return static_cast<rlim_t>(std::stoull(line.substr(7))) << 10;
  }
  return 0;
}

// Reads the catalog in `dir` for the report and every entry of it, in a
// child whose address space may grow by kRoomBytes only: 0 when it could,
// 1 when its memory ran out, 2 when the entries were not all there.
int ReadEveryEntryWithin(const TempDir& dir) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    console::FileNaming naming;
    naming.base_directory = dir.str();
    console::PosixFileSystem files(naming);
    const rlim_t limit = AddressSpaceNow() + kRoomBytes;
    const rlimit bound{limit, limit};
    if (::setrlimit(RLIMIT_AS, &bound) != 0) ::_exit(3);
    try {
      const claim::ClaimData data = claim::ReadClaimData(files, catalog::DeriveCatalogNames("KARDO.DAT"));
      std::uint32_t expected = 1;
      for (const claim::ClaimEntry& e : data.entries) {
        if (e.number != expected++ || e.description.empty()) ::_exit(2);
      }
      ::_exit(data.entries.size() == kEntries && data.groups.size() > 1 ? 0 : 2);
    } catch (const std::bad_alloc&) {
      ::_exit(1);
    }
  }
  int raw = 0;
  ::waitpid(pid, &raw, 0);
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(ClaimMemory, ReadingALargeCatalogForTheReportHoldsOnlyWhatItDraws) {
  SKIP_UNLESS_ADDRESS_SPACE_CAN_BE_LIMITED();
  TempDir dir;
  bench::CatalogRequest request;
  request.directory = dir.path();
  request.entry_count = kEntries;
  request.level = 5;
  bench::GenerateCatalog(request);
  EXPECT_EQ(ReadEveryEntryWithin(dir), 0) << "1: out of memory, 2: entries missing";
}

}  // namespace
