// The modules as UTILITY opens them: found beside the running program as
// the build lays them out, their tables there, and refused in one line
// naming the module when it is missing, lacks a table or may be changed by
// every user.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "attachments/thumbnail_jpeg.h"
#include "backup/archive_calls.h"
#include "claim/claim_writers.h"
#include "console/program_module.h"
#include "phone/server_control.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;

// ModuleSymbol hands back an untyped address, so each cast must name the very type the module
// exports under that symbol; the compiler cannot check the pairing. The calls through the tables
// then show that the pointers work, not only that the symbols resolve.
TEST(ReportModule, IsFoundBesideTheRunningProgramWithItsTables) {
  const std::string path = console::ReportModulePath();
  // The path must come back already resolved, without a step up; the next test compares parent
  // folders as plain strings.
  EXPECT_EQ(path.find(".."), std::string::npos) << path;
  ASSERT_TRUE(std::filesystem::exists(path)) << path;
  const auto* writers = static_cast<const claim::ClaimWriters*>(console::ModuleSymbol(path, claim::kClaimWritersSymbol));
  EXPECT_NE(writers->report, nullptr);
  EXPECT_NE(writers->folder, nullptr);
  const auto* maker =
      static_cast<const attachments::ThumbnailMaker*>(console::ModuleSymbol(path, attachments::kThumbnailMakerSymbol));
  // A source that cannot be read gives an empty string, not an exception, so a caller has to test
  // the result before using it as a JPEG.
  EXPECT_EQ(maker->jpeg_of_file("/nonexistent/photo.jpg", 100, 80), "") << "no file, no thumbnail";
}

// The archive's and the phone's modules lie beside the reports' and do
// their work there.
TEST(ProgramModules, TheArchiveAndThePhoneAreFoundBesideTheReportsWithTheirTables) {
  const std::string folder = std::filesystem::path(console::ReportModulePath()).parent_path().string();
  for (const std::string& path : {console::ArchiveModulePath(), console::PhoneModulePath()}) {
    EXPECT_EQ(std::filesystem::path(path).parent_path().string(), folder) << path;
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
  }
  const auto& archive = console::ModuleTable<console::ModuleMissing, backup::ArchiveCalls>(
      console::ArchiveModulePath(), backup::kArchiveCallsSymbol);
  // ASSERT and not EXPECT: the next steps call through this table, and a null entry would crash
  // the whole test program instead of failing one test.
  ASSERT_NE(archive.write_backup, nullptr);
  try {
    // The refusal is thrown inside the loaded module and caught here by its type, so this also
    // checks that an ArchiveRefused crosses the module's boundary intact, with its text.
    archive.scan_archive("/nonexistent/backup.tar.gz", nullptr, backup::kNoRoomLimit, nullptr);
    ADD_FAILURE() << "a missing archive should be refused";
  } catch (const backup::ArchiveRefused& refused) {
    EXPECT_NE(std::string(refused.what()).find("/nonexistent/backup.tar.gz cannot be restored"), std::string::npos)
        << refused.what();
  }
  const auto& phone =
      console::ModuleTable<console::ModuleMissing, phone::PhoneCalls>(console::PhoneModulePath(), phone::kPhoneCallsSymbol);
  ASSERT_NE(phone.make_server, nullptr);
  const std::vector<std::string> rows = phone.qr_rows("http://127.0.0.1:8080/pair/0123");
  // Must stop the test when there are no rows, since front() on an empty vector is undefined.
  ASSERT_FALSE(rows.empty());
  for (const std::string& row : rows) EXPECT_EQ(row.size(), rows.front().size()) << "the code's rows are of one width";
}

// Each case breaks one thing only: no file at the path, a good copy asked for a table it does not
// have, and a copy with its table but with open permissions. The reason in the message therefore
// tells which check refused it.
TEST(ReportModule, AModuleThatCannotServeIsRefusedInOneLineNamingIt) {
  TempDir dir;
  const std::string copy = (dir / "reports.so").string();
  std::filesystem::copy_file(console::ReportModulePath(), copy);
  const std::string writable = (dir / "writable.so").string();
  std::filesystem::copy_file(console::ReportModulePath(), writable);
  // chmod sets the mode exactly, whatever the umask, so the write bit for others is really there.
  // The copies are used so that the built module keeps its own mode.
  ASSERT_EQ(::chmod(writable.c_str(), 0777), 0);
  struct Case {
    std::string path;
    const char* symbol;
    const char* reason;
  };
  for (const Case& c : {Case{(dir / "missing.so").string(), claim::kClaimWritersSymbol, "No such file"},
                        Case{copy, "bb_no_such_table", "it has no bb_no_such_table"},
                        Case{writable, claim::kClaimWritersSymbol, "every user may change it"}}) {
    try {
      console::ModuleSymbol(c.path, c.symbol);
      ADD_FAILURE() << c.path << " should be refused";
    } catch (const console::ModuleMissing& missing) {
      const std::string text = missing.what();
      // The path is part of the expected text, so the message must name the module that was asked
      // for, with the reason following in the parentheses.
      EXPECT_NE(text.find("the module " + c.path + " cannot be loaded ("), std::string::npos) << text;
      EXPECT_NE(text.find(c.reason), std::string::npos) << text;
      EXPECT_EQ(text.find('\n'), std::string::npos) << text;
    }
  }
}

}  // namespace
