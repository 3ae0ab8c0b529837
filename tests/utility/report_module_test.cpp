// The reports' module as UTILITY opens it: found beside the running
// program as the build lays it out, its two tables there, and refused in
// one line naming it when it is missing, lacks a table or may be changed
// by every user.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "attachments/thumbnail_jpeg.h"
#include "claim/claim_writers.h"
#include "console/program_module.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;

TEST(ReportModule, IsFoundBesideTheRunningProgramWithItsTables) {
  const std::string path = console::ReportModulePath();
  EXPECT_EQ(path.find(".."), std::string::npos) << path;
  ASSERT_TRUE(std::filesystem::exists(path)) << path;
  const auto* writers = static_cast<const claim::ClaimWriters*>(console::ModuleSymbol(path, claim::kClaimWritersSymbol));
  EXPECT_NE(writers->report, nullptr);
  EXPECT_NE(writers->folder, nullptr);
  const auto* maker =
      static_cast<const attachments::ThumbnailMaker*>(console::ModuleSymbol(path, attachments::kThumbnailMakerSymbol));
  EXPECT_EQ(maker->jpeg_of_file("/nonexistent/photo.jpg", 100, 80), "") << "no file, no thumbnail";
}

TEST(ReportModule, AModuleThatCannotServeIsRefusedInOneLineNamingIt) {
  TempDir dir;
  const std::string copy = (dir / "reports.so").string();
  std::filesystem::copy_file(console::ReportModulePath(), copy);
  const std::string writable = (dir / "writable.so").string();
  std::filesystem::copy_file(console::ReportModulePath(), writable);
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
      EXPECT_NE(text.find("the module " + c.path + " cannot be loaded ("), std::string::npos) << text;
      EXPECT_NE(text.find(c.reason), std::string::npos) << text;
      EXPECT_EQ(text.find('\n'), std::string::npos) << text;
    }
  }
}

}  // namespace
