// Whatever stops a verb part way, in every family of verbs (the catalog's
// verbs, the claim package, the report and safekeeping, serve), is told in
// one line on stderr with exit status 2, also what no verb expects: here
// thrown by the file device the verb reads the catalog through.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "backup/backup.h"
#include "backup/data_folder.h"
#include "console/clock.h"
#include "console/output_file.h"
#include "support/forwarding_files.h"
#include "support/temp_dir.h"
#include "utility/claim_verbs.h"
#include "utility/safekeeping_verbs.h"
#include "utility/serve_verb.h"
#include "utility/verbs.h"

namespace {

using testing_support::TempDir;

// The catalog's files of the directory, whose every use throws what the
// test chose.
class ThrowingFileSystem : public testing_support::ForwardingFileSystem {
 public:
  ThrowingFileSystem(const TempDir& dir, std::function<void()> fault)
      : ForwardingFileSystem(console::FileNaming{dir.str(), {}}), fault_(std::move(fault)) {}

  std::unique_ptr<console::RecordFile> OpenRecords(std::string_view, std::size_t) override {
    return Fail<std::unique_ptr<console::RecordFile>>();
  }
  std::unique_ptr<console::TextFile> CreateText(std::string_view) override {
    return Fail<std::unique_ptr<console::TextFile>>();
  }
  bool Exists(std::string_view) override { return Fail<bool>(); }
  std::string PathOf(std::string_view) override { return Fail<std::string>(); }
  std::unique_ptr<console::RandomAccessFile> OpenPath(const std::string&, console::OpenMode) override {
    return Fail<std::unique_ptr<console::RandomAccessFile>>();
  }
  void RemovePath(const std::string&) override { fault_(); }
  void RenamePath(const std::string&, const std::string&) override { fault_(); }
  void SyncDirectoryOf(const std::string&) override { fault_(); }

 private:
  template <typename T>
  T Fail() {
    fault_();
    ADD_FAILURE() << "the fault did not throw";
    return T{};
  }

  std::function<void()> fault_;
};

struct Family {
  const char* name;
  std::function<int(utility::VerbDevices&, utility::SafekeepingDevices&)> run;
  bool names_the_file;  // a disk's failure told with the file's name, not in UTILITY's words
};

struct Fault {
  const char* name;
  std::function<void()> raise;
  int status;
  const char* catalog_line;  // the line on stderr of a verb of the catalog
  const char* beside_line;   // and of one that names the file that failed
};

TEST(VerbGuard, EveryFamilyTellsAnUnexpectedFailureInOneLineWithStatus2) {
  const Family families[] = {
      {"check", [](auto& d, auto&) { return utility::CheckVerb(d, "HOUSE"); }, false},
      {"rebuild", [](auto& d, auto&) { return utility::RebuildVerb(d, std::nullopt); }, false},
      {"serve", [](auto& d, auto&) { return utility::ServeVerb(d, "HOUSE", utility::ServeChoices{}); }, false},
      {"report xlsx",
       [](auto& d, auto& s) { return utility::ReportXlsxVerb(d, s, "HOUSE", utility::ClaimReportChoices{}, "R.XLSX"); },
       true},
      {"report pdf",
       [](auto& d, auto& s) { return utility::ReportPdfVerb(d, s, "HOUSE", utility::ClaimReportChoices{}, "R.PDF"); },
       true},
  };
  const Fault faults[] = {
      {"a library's own failure",
       [] { throw std::out_of_range("vector::_M_range_check: __n (which is 7) >= this->size() (which is 3)"); }, 2,
       "utility: the work stopped on an unexpected failure: vector::_M_range_check: __n (which is 7) >= "
       "this->size() (which is 3)\n",
       nullptr},
      {"a message of two lines", [] { throw std::runtime_error("first\nsecond"); }, 2,
       "utility: the work stopped on an unexpected failure: first\\x0Asecond\n", nullptr},
      {"the system's refusal as std::system_error",
       [] { throw std::system_error(ENOSPC, std::generic_category(), "cannot write HOUSE.DAT"); }, 2,
       "utility: The disk is full. (code 61)\n", "utility: cannot write HOUSE.DAT: No space left on device (code 61)\n"},
      {"memory that ran short", [] { throw std::bad_alloc(); }, 2, "utility: there is not enough memory for this catalog\n",
       "utility: there is not enough memory for this\n"},
      // A refusal of one family reaches the guard of another the same way:
      // a restore's, whose files could not be moved back, ends as partial.
      {"a restore left unfinished", [] { throw backup::RestoreUnfinished("the restore stopped among its moves"); },
       utility::kExitPartial, "utility: the restore stopped among its moves.\n", nullptr},
  };
  TempDir dir;
  backup::PosixDataFolder data(dir.str());
  console::PosixOutputFiles outputs;
  backup::NoCatalogLock guard;
  utility::SafekeepingDevices s{data, outputs, guard};
  console::FixedClock clock;
  for (const Fault& fault : faults) {
    for (const Family& family : families) {
      ThrowingFileSystem files(dir, fault.raise);
      std::istringstream in;
      std::ostringstream out, err;
      utility::VerbDevices d{files, clock, in, out, err};
      const int status = family.run(d, s);
      const char* expected = family.names_the_file && fault.beside_line ? fault.beside_line : fault.catalog_line;
      EXPECT_EQ(status, fault.status) << family.name << ", " << fault.name;
      EXPECT_EQ(err.str(), expected) << family.name << ", " << fault.name;
      EXPECT_EQ(out.str(), "") << family.name << ", " << fault.name;
    }
  }
}

}  // namespace
