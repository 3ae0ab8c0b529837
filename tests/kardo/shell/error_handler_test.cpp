// The error handler's reactions, with failures injected through the files.
#include <gtest/gtest.h>

#include "console/device_error.h"
#include "support/kardo_harness.h"

namespace {

using testing_support::KardoHarness;

// The failure is raised while the catalog's KARDO.INV is opened, and the empty script leaves the
// program waiting, so the screen still holds the handler's message when it is read.
TEST(ErrorHandler, MessagesAndWhereTheProgramResumes) {
  struct Case {
    int code;
    int row;
    const char* text;
  };
  for (const Case& c : {
           Case{61, 1, " Your disk is full.  If you are using floppies, you should start using"},
           Case{25, 1, "PROBLEM ENCOUNTERED.  Error code 25."},
           Case{70, 8, "THE DISK IS WRITE PROTECTED.  Please remove write protection."},
           Case{72, 8, "DISK MEDIA ERROR.  You may have a bad disk."},
           Case{75, 8, "THE SPECIFIED FILE OR DISK DRIVE DOES NOT EXIST."},
           Case{76, 8, "THE SPECIFIED FILE OR DISK DRIVE DOES NOT EXIST."},
           Case{57, 3, "ERROR CODE:  57 "},
       }) {
    KardoHarness h;
    h.files.FailOpening("KARDO.INV", c.code);
    h.Run("");
    // Only the start of the row is compared, as many characters as the expected text has. A blank
    // at the end of a text therefore counts: "ERROR CODE:  57 " would not match a longer number
    // such as 570.
    EXPECT_EQ(h.Row(c.row).substr(0, std::string(c.text).size()), c.text) << c.code;
  }
}

// These codes share one reaction: a heading on row 1, a prompt on row 16, and a restart at the
// next key.
TEST(ErrorHandler, StartOverWaitsForAKeyAndRestarts) {
  for (int code : {70, 72, 57, 52}) {
    KardoHarness h;
    h.files.FailOpening("KARDO.INV", code);
    h.Run("");
    EXPECT_EQ(h.Row(1).substr(0, 26), "AN ERROR HAS BEEN DETECTED") << code;
    EXPECT_EQ(h.Row(16).substr(0, 30), "Push any key to start over... ") << code;
    // A fresh harness meets the same failure with one key in its script. The injected failure is
    // used up by the first opening, so the restart opens the catalog and reaches the menu.
    KardoHarness after;
    after.files.FailOpening("KARDO.INV", code);
    after.Run("x");
    EXPECT_EQ(after.Text(4, 28, 22), " <1> Make New Entries ") << code;
  }
}

// The disk-full text runs over rows 1 to 3 and has its prompt on row 5, not on row 16 as for the
// codes above.
TEST(ErrorHandler, DiskFullAndDeviceFaultStartOver) {
  KardoHarness full;
  full.files.FailOpening("KARDO.INV", 61);
  full.Run("");
  EXPECT_EQ(full.Row(2).substr(0, 63), "another floppy.  If you are using a hard disk, you will need to");
  EXPECT_EQ(full.Row(3).substr(0, 23), "delete some other files");
  EXPECT_EQ(full.Row(5).substr(0, 30), "Push any key to start over... ");
  KardoHarness fault;
  fault.files.FailOpening("KARDO.INV", 25);
  fault.Run("x");
  EXPECT_EQ(fault.Text(4, 28, 22), " <1> Make New Entries ");
}

TEST(ErrorHandler, DiskNotReadyOffersANewNameOrTheEnd) {
  KardoHarness f1;
  f1.files.FailOpening("KARDO.INV", 71);
  // F1 comes last on purpose: had x or Enter been taken as an answer, the filename screen would
  // not be the one showing.
  f1.Run("x Enter F1");  // other keys are ignored
  EXPECT_EQ(f1.Row(1).substr(0, 18), "Current Filename: ");
  KardoHarness esc;
  esc.files.FailOpening("KARDO.INV", 71);
  esc.Run("Esc");
  EXPECT_TRUE(esc.ended);
  EXPECT_EQ(esc.terminal.closing_line(), "B E L O N G I N G S B O O K   Finished");
}

TEST(ErrorHandler, AMissingFileResetsTheCatalogName) {
  KardoHarness h;
  std::string bms(44, '\0');
  // The catalog name takes 14 bytes from offset 4, filled up with blanks. The replacement has
  // exactly that length, so the settings file keeps its 44 bytes.
  bms.replace(4, 14, "HOUSE.DAT     ");
  h.dir.Write("KARDO.BMS", bms);
  h.files.FailOpening("HOUSE.INV", 53);
  h.Run("");
  // Row 4, just above the message, has to be blank over its full width of 80 columns.
  EXPECT_EQ(h.Row(4), std::string(80, ' '));
  EXPECT_EQ(h.Row(5).substr(0, 51), "Correcting invalid data filename.  Push any key... ");
  KardoHarness after;
  after.dir.Write("KARDO.BMS", bms);
  after.files.FailOpening("HOUSE.INV", 53);
  after.Run("x");
  // The corrected name must reach the settings file as well as the menu, or the next start would
  // read HOUSE.DAT again.
  EXPECT_EQ(after.dir.Read("KARDO.BMS").substr(4, 14), "KARDO.DAT     ");
  EXPECT_EQ(after.Text(12, 28, 30), " <5> File Name [ KARDO      ] ");
}

TEST(ErrorHandler, TheNameCorrectionOnASinglePageDisplaySkipsThePages) {
  KardoHarness h(1);
  std::string bms(44, '\0');
  bms.replace(4, 14, "HOUSE.DAT     ");
  h.dir.Write("KARDO.BMS", bms);
  h.files.FailOpening("HOUSE.INV", 53);
  h.Run("x");
  // On a display with one page a page switch fails with code 5, so its absence shows that the
  // correction made none that was reported.
  EXPECT_FALSE(h.Shows("ERROR CODE:  5 "));
  EXPECT_EQ(h.Text(12, 28, 30), " <5> File Name [ KARDO      ] ");
  EXPECT_TRUE(h.state().display.single_page);
}

TEST(ErrorHandler, ThirteenCorrectionsWithoutTheMenuStartOver) {
  KardoHarness h;
  h.files.FailOpening("KARDO.INV", 53, 13);
  // Twelve keys answer the first twelve corrections. The thirteenth failure finds no key left,
  // which keeps the start-over prompt on the screen and the count at 13.
  h.Run("a b c d e f g h i j k l");
  EXPECT_EQ(h.Row(16).substr(0, 30), "Push any key to start over... ");
  EXPECT_EQ(h.state().correction_count, 13);
}

TEST(ErrorHandler, AProgramThatIsNotThereGoesThroughTheNameCorrection) {
  KardoHarness h;
  h.hand_over.missing = {"CAVEL"};
  // Item 7 asks for the program that is missing, and x answers the correction's prompt.
  h.Run("7 x");
  EXPECT_TRUE(h.hand_over.started.empty());
  EXPECT_EQ(h.dir.Read("KARDO.BMS").substr(4, 14), "KARDO.DAT     ");
  EXPECT_EQ(h.Text(4, 28, 22), " <1> Make New Entries ");
}

TEST(ErrorHandler, SinglePageSwitchedOffOnAOnePageDisplayComesBackOnSilently) {
  KardoHarness h(1);
  h.Run("F6");  // single page off: the next page switch fails and turns it on again
  EXPECT_TRUE(h.state().display.single_page);
  EXPECT_FALSE(h.Shows("AN ERROR HAS BEEN DETECTED"));
  EXPECT_EQ(h.Text(4, 28, 22), " <1> Make New Entries ");
}

// Code 5 passes silently only while turning single page on can cure it. Here the mode is already
// on when KARDO.INV fails, so the code is shown like other errors.
TEST(ErrorHandler, ASecondCodeFiveInSinglePageModeIsReported) {
  KardoHarness h(1);
  h.files.FailOpening("KARDO.INV", 5);
  h.Run("");
  EXPECT_TRUE(h.state().display.single_page);
  EXPECT_EQ(h.Row(3).substr(0, 15), "ERROR CODE:  5 ");
  EXPECT_EQ(h.Row(16).substr(0, 30), "Push any key to start over... ");
}

}  // namespace

namespace {

// A write-protected directory fails at every start over: the second time,
// before the menu was reached, the screen names ESC and F1 on its last row.
TEST(ErrorHandler, AStartOverThatFailsAgainOffersAWayOut) {
  const std::string legend = " F1 - ENTER A NEW DRIVE AND FILENAME ";
  KardoHarness once;
  once.files.FailOpening("KARDO.INV", 70, 1);
  once.Run("x");
  EXPECT_TRUE(once.Shows("<1> Make New Entries")) << "one failure: the start over reached the menu";

  KardoHarness twice;
  // A count of 100 is far more than the openings these short scripts cause, so each start over
  // fails again.
  twice.files.FailOpening("KARDO.INV", 70, 100);
  twice.Run("x");
  EXPECT_EQ(twice.Text(16, 1, 30), "Push any key to start over... ");
  EXPECT_EQ(twice.Text(25, 1, static_cast<int>(legend.size())), legend);
  EXPECT_EQ(twice.Text(25, 69, 12), " ESC - EXIT ");
  EXPECT_EQ(twice.CellAt(25, 69).bg, 7) << "in reverse colours";

  for (const char* keys : {"x Esc", "x F10"}) {
    KardoHarness ended;
    ended.files.FailOpening("KARDO.INV", 70, 100);
    ended.Run(keys);
    EXPECT_TRUE(ended.ended) << keys;
    EXPECT_EQ(ended.terminal.closing_line(), "B E L O N G I N G S B O O K   Finished") << keys;
  }

  KardoHarness renamed;
  renamed.files.FailOpening("KARDO.INV", 70, 100);
  // Only KARDO.INV is set to fail, so the new name opens normally and the menu shows it.
  renamed.Run("x F1 HOUSE Enter");
  EXPECT_TRUE(renamed.Shows("<5> File Name [ HOUSE      ]"));

  KardoHarness again;
  again.files.FailOpening("KARDO.INV", 70, 100);
  again.Run("x y");
  EXPECT_EQ(again.Text(25, 69, 12), " ESC - EXIT ") << "any other key starts over once more";
}

}  // namespace

namespace {

// The printer is the devices', and outlives the program that used it: a
// printer that runs out of paper afterwards must not call into the program
// gone (the sanitizer build tells such a call).
TEST(ErrorHandler, APrinterThatOutlivesTheProgramNoLongerCallsIntoIt) {
  KardoHarness h;
  h.Run("");
  h.terminal.Stop();
  // The program is destroyed while the harness keeps the printer, so a paper-out callback still
  // registered there would point at a dead object.
  h.program.reset();
  // The first line printed meets the paper-out and is lost; the second one is recorded, so the
  // list holds "next line" alone.
  h.printer.out_of_paper_at = 1;
  h.printer.PrintLine("after the program");
  h.printer.PrintLine("next line");
  EXPECT_EQ(h.printer.lines, std::vector<std::string>{"next line"});
}

}  // namespace
