// The menu's functions that write a file (export, claim report and
// spreadsheet, backup) judge the typed name as the verbs do: a file of the
// suite is refused on the screen, and an existing file is replaced only
// after a Y.
#include <gtest/gtest.h>

#include "utility_harness.h"

namespace {

using utility_test::ScreenDump;
using utility_test::UtilityHarness;

TEST(UtilityOutputPrompt, AFileOfTheSuiteIsRefusedAndAnExistingFileReplacedOnlyAfterYes) {
  struct Function {
    const char* what;
    std::string keys;        // up to the file name
    std::string after_name;  // the keys after the name and Enter, once the file may be written
    std::string suite_file;
    std::string done;  // shown once written
  };
  const Function functions[] = {
      {"export", "6 1 ", "", "KARDO.DAT", "Written: OUT.FILE"},
      {"claim report", "7 1 a ", "", "KARDO.BMS", "The report is in"},
      {"claim spreadsheet", "7 4 ", "", "KARDO.DA2", "The spreadsheet is in"},
      {"backup", "7 2 ", " n", "KARDOX01.NDX", "The backup is in"},
  };
  for (const Function& f : functions) {
    SCOPED_TRACE(f.what);
    UtilityHarness h;
    h.dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-small");
    const std::string suite_bytes = h.dir.Read(f.suite_file);

    h.Run(f.keys + f.suite_file + " Enter");
    EXPECT_TRUE(h.Shows(f.suite_file + ": a file of the suite")) << ScreenDump(h.screen());
    EXPECT_TRUE(h.Shows("Push any key...")) << ScreenDump(h.screen());
    EXPECT_EQ(h.dir.Read(f.suite_file), suite_bytes);

    h.dir.Write("OUT.FILE", "older");
    h.Run(f.keys + "OUT.FILE Enter");
    EXPECT_TRUE(h.Shows("OUT.FILE exists. Replace it (Y/N)? ")) << ScreenDump(h.screen());
    h.Press("n");
    EXPECT_FALSE(h.Shows("OUT.FILE exists.")) << "N goes back: " << ScreenDump(h.screen());
    EXPECT_EQ(h.dir.Read("OUT.FILE"), "older");

    h.Run(f.keys + "OUT.FILE Enter y" + f.after_name);
    EXPECT_TRUE(h.Shows(f.done)) << ScreenDump(h.screen());
    EXPECT_NE(h.dir.Read("OUT.FILE"), "older");
  }
}

}  // namespace
