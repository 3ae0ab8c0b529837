// The help pages of CAVEL on F2: the frame titled "  HELP  SCREEN  ", the
// records of BB-HELP.DAT row by row, the prompt two rows below them, and the
// screen of origin drawn again after a key; the help text shipped with the
// programs, and its copy into a data directory that has none.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "cavel/help_file.h"
#include "cavel_harness.h"
#include "console/concat.h"
#include "console/numbers.h"

namespace {

using cavel_testing::CavelHarness;

const std::string kShipped = std::string(BB_BIN_DIR) + "/BB-HELP.DAT";

// Records count from 1 and follow each other without separators: record 163 starts at byte 162 *
// 75 = 12150. A start beyond the end of the text makes substr throw, so the tests check the size
// of the file first.
std::string Record(const std::string& file, int n) { return file.substr(static_cast<std::size_t>(n - 1) * 75, 75); }

std::string TopLine() {
  return console::Concat({"\xDA", std::string(29, '\xC4'), "<  HELP  SCREEN  >", std::string(30, '\xC4'), "\xBF"});
}

std::string BottomLine() { return console::Concat({"\xC0", std::string(77, '\xC4'), "\xD9"}); }

struct Page {
  const char* keys;  // the screen's keys, then F2
  int first, last;   // its records
  // Listed and not derived, as its distance from the prompt varies: the prompt on row 17 has the
  // bottom line on row 20, the one on row 19 has it on row 23.
  int bottom_row;
  const char* back;  // what the screen of origin shows again after the key
};

TEST(HelpPages, EachScreenShowsItsRecordsInTheHelpFrame) {
  const std::string help = [] {
    std::ifstream in(kShipped, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
  ASSERT_EQ(help.size(), 206u * 75) << kShipped;
  const Page pages[] = {
      {"F2", 163, 175, 20, " <1> Life Insurance Planner "},
      {"1 F2", 176, 191, 23, "YOUR CURRENT BEFORE TAX INCOME"},
      {"2 F2", 192, 206, 23, " F1 - Add/Edit "},
      {"2 F1 F2", 192, 206, 23, " F1 - Save "},
  };
  for (const Page& p : pages) {
    CavelHarness run;
    run.dir.Write("BB-HELP.DAT", help);
    run.Run(p.keys);
    EXPECT_EQ(run.Row(1).substr(0, 79), TopLine()) << p.keys;
    for (int n = p.first; n <= p.last; ++n) {
      EXPECT_EQ(run.Text(3 + n - p.first, 1, 77), "\xB3 " + Record(help, n)) << p.keys << " record " << n;
    }
    const int prompt_row = 3 + (p.last - p.first) + 2;
    EXPECT_EQ(run.Text(prompt_row, 5, 28), "Push any key to continue... ") << p.keys;
    EXPECT_EQ(run.Text(p.bottom_row, 1, 79), BottomLine()) << p.keys;
    EXPECT_EQ(run.Text(p.bottom_row - 1, 79, 1), "\xB3") << p.keys;
    EXPECT_EQ(run.Row(25), std::string(80, ' ')) << p.keys;
    EXPECT_TRUE(run.screen().cursor_visible());

    run.Run(std::string(p.keys) + " x");
    EXPECT_TRUE(run.Shows(p.back)) << p.keys << ": the screen of origin again";
    EXPECT_FALSE(run.Shows("HELP  SCREEN")) << p.keys;
  }
}

TEST(HelpPages, TheLegendsShowTheHelpKeyAndTheWorksheetKeepsItsValues) {
  CavelHarness run;
  run.Run("");
  EXPECT_EQ(run.Text(25, 2, 11), " F2 - HELP ");
  run.Run("1 50000 Enter F2 x");
  EXPECT_EQ(run.Text(25, 35, 11), " F2 - Help ");
  EXPECT_TRUE(run.Shows("50,000.00")) << "the help keeps what was typed";
  run.Press("F6");
  EXPECT_EQ(run.PrintedLine("CURRENT BEFORE TAX"), "    CURRENT BEFORE TAX YEARLY INCOME: $ 50000.00");
  run.Run("2");
  EXPECT_EQ(run.Text(25, 44, 11), " F2 - Help ");
  run.Run("2 F1");
  EXPECT_EQ(run.Text(25, 40, 11), " F2 - Help ");
}

TEST(HelpPages, TheFrameTakesTheHighlightOnBrightWhite) {
  CavelHarness run;
  std::string colours(126 * 9, '\0');
  console::PutInt16(colours, 126 * 8, 15);
  console::PutInt16(colours, 126 * 8 + 17, 1);
  run.dir.Write("INV-MEM.DAT", colours);
  run.Run("F2");
  EXPECT_EQ(run.CellAt(1, 1).fg, 14);
  EXPECT_EQ(run.CellAt(1, 1).bg, 1);
  EXPECT_EQ(run.CellAt(3, 3).fg, 15) << "the text in the normal colours";
}

TEST(HelpPages, AHelpFileWithoutTheRecordsSaysSo) {
  CavelHarness run;  // CAVEL creates BB-HELP.DAT empty, as before it had help
  run.Run("F2");
  EXPECT_TRUE(run.Shows("No help text: BB-HELP.DAT holds no page for this screen.")) << run.Row(3);
  EXPECT_TRUE(run.Shows("Push any key to continue... "));
}

TEST(HelpFile, TheShippedTextIsCopiedOnlyWhereThereIsNone) {
  std::ifstream in(kShipped, std::ios::binary);
  const std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(shipped.empty());
  for (const std::string& start : {std::string("missing"), std::string("empty"), std::string("the user's")}) {
    testing_support::TempDir dir;
    if (start == "empty") dir.Write("BB-HELP.DAT", "");
    if (start == "the user's") dir.Write("BB-HELP.DAT", std::string(75, 'U'));
    console::PosixFileSystem files(console::FileNaming{dir.str(), {}});
    const mode_t old_umask = ::umask(0002);
    cavel::SeedHelpFile(files, kShipped);
    ::umask(old_umask);
    EXPECT_EQ(dir.Read("BB-HELP.DAT"), start == "the user's" ? std::string(75, 'U') : shipped) << start;
    // The copy is the owner's only, like every file the suite writes,
    // whatever the installed text's mode and the umask.
    struct stat copied{};
    ASSERT_EQ(::stat((dir / "BB-HELP.DAT").c_str(), &copied), 0);
    if (start == "missing") {
      EXPECT_EQ(copied.st_mode & 0777, 0600u);
    }
  }
  // Through the program: its start copies the text, then F2 shows it.
  CavelHarness run;
  run.shipped_help_file = kShipped;
  run.Run("F2");
  EXPECT_EQ(run.Text(3, 3, 36), "THE INSURANCE PLANNER has two parts:");
  EXPECT_EQ(cavel::ShippedHelpFile(BB_BIN_DIR), kShipped);
  EXPECT_EQ(cavel::ShippedHelpFile("/nonexistent"), "");
}

TEST(HelpFile, EveryPageOfTheShippedTextFitsItsRecords) {
  std::ifstream in(kShipped, std::ios::binary);
  const std::string help((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(help.size(), 206u * 75);
  // The three pages adjoin and end with the last record of the file: 13 + 16 + 15 records from 163
  // to 206.
  for (const auto& [first, last] : {std::pair{163, 175}, std::pair{176, 191}, std::pair{192, 206}}) {
    EXPECT_NE(Record(help, first).find_first_not_of(' '), std::string::npos) << "the page starting at " << first;
    for (int n = first; n <= last; ++n) {
      // The cast matters: where char is signed, bytes from 128 up are negative and would fail the
      // comparison. The limit of 32 rules out control characters, line ends among them.
      for (char c : Record(help, n)) EXPECT_GE(static_cast<unsigned char>(c), 32) << "record " << n;
    }
  }
  EXPECT_EQ(Record(help, 1), std::string(75, ' ')) << "records before the pages are blank";
}

}  // namespace
