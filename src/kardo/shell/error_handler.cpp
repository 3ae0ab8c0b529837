// The error handler: one for the whole program. It tells the user in plain
// words what failed, repairs what it can and names the step to resume at.
#include "console/device_error.h"
#include "console/screen_parts.h"
#include "kardo/shell/screens.h"
#include "kardo/shell/shell_screen_areas.h"

namespace kardo {
namespace {

namespace code = console::error_code;

// The out-of-paper message ends its sentence in this prompt, so it starts
// in lower case, unlike the kit's "Push any key" prompts.
constexpr const char* kLoadPaperPrompt = "push any key to continue... ";

// The start over after "Push any key to start over... ". When it already
// failed with the same `code` before the menu was reached, starting over
// cannot help by itself: the screen also offers the end of the program
// (ESC) and the file-name screen (F1), named on its last row.
Step StartOverAfterKey(console::ProgramContext& program, int& start_over_code, int code) {
  // The stored code is compared before it is overwritten, so only equal failures in a row count.
  // With 0 stored, a first error 25 stores 25 and restarts on any key; a second 25 before the menu
  // has reset the code reaches the choices below. A different code in between counts as a first
  // failure again.
  const bool failed_again = start_over_code == code;
  start_over_code = code;
  if (!failed_again) {
    program.con.WaitForKey();
    return Step::kFullRestart;
  }
  console::DrawLegend(program, {{1, " F1 - ENTER A NEW DRIVE AND FILENAME "}, {69, " ESC - EXIT "}});
  // Keys other than ESC and F1 still restart, as every key, ESC included, does after a first
  // failure.
  const console::Key key = program.con.keys().Read();
  if (IsEscKey(key)) return Step::kEndProgram;
  if (IsFunctionKey(key, 1)) return Step::kFileNameScreen;
  return Step::kFullRestart;
}

Step StartOver(console::ProgramContext& program, int& start_over_code, int code) {
  program.con.At(kStartOverPrompt.row, kStartOverPrompt.column, console::PushAnyKeyPrompt("to start over"));
  return StartOverAfterKey(program, start_over_code, code);
}

// Ends each line, the last one too: an empty string gives a blank row, and the caller's prompt
// lands below the text.
void WriteLines(console::Console& con, std::initializer_list<const char*> lines) {
  for (const char* line : lines) {
    con.Write(line);
    con.NewLine();
  }
}

Step DiskFull(console::ProgramContext& program, int& start_over_code) {
  console::Console& con = program.con;
  // Blanks just the area the text needs instead of clearing the screen, so what stood elsewhere
  // stays visible.
  for (int row = 1; row <= kDiskFullLastRow; ++row) con.Blank(row, 1, kDiskFullWidth);
  con.Locate(kDiskFullText.row, kDiskFullText.column);
  WriteLines(con, {"Your disk is full.  If you are using floppies, you should start using",
                   "another floppy.  If you are using a hard disk, you will need to", "delete some other files", ""});
  con.Write(console::PushAnyKeyPrompt("to start over"));
  return StartOverAfterKey(program, start_over_code, code::kDiskFull);
}

Step DeviceFault(console::ProgramContext& program, int& start_over_code) {
  console::Console& con = program.con;
  con.Clear();
  WriteLines(con, {"PROBLEM ENCOUNTERED.  Error code 25.", "", "BE SURE YOUR PRINTER IS TURNED ON.",
                   "THIS ERROR COULD ALSO BE CAUSED BY NOT HAVING A FILES=20 (or greater) LINE",
                   "IN YOUR CONFIG.SYS FILE.", ""});
  con.Write(console::PushAnyKeyPrompt("to start over"));
  return StartOverAfterKey(program, start_over_code, code::kDeviceFault);
}

// Leaves only by ESC or F1 and ignores other keys, so the same disk is not tried again from here.
// It neither reads nor changes the start-over code.
Step DiskNotReady(console::Console& con) {
  con.Clear();
  WriteLines(con, {"DATA DISK NOT READY.", "", "", "Push F1 to enter a new drive and filename.", ""});
  con.Write("Push ESC to exit.");
  for (;;) {
    const console::Key key = con.keys().Read();
    if (IsEscKey(key)) return Step::kEndProgram;
    if (IsFunctionKey(key, 1)) return Step::kFileNameScreen;
  }
}

Step NoSuchFileOrDrive(console::ProgramContext& program) {
  program.con.At(kErrorMessage.row, kErrorMessage.column, "THE SPECIFIED FILE OR DISK DRIVE DOES NOT EXIST.");
  program.con.NewLine();
  program.con.NewLine();
  program.con.Write(console::PushAnyKeyPrompt("to change filename"));
  // A single key decides: ESC ends through kImmediateEnd, not the kEndProgram of the other error
  // screens, and any other key leads to the file-name screen.
  return IsEscKey(program.con.keys().Read()) ? Step::kImmediateEnd : Step::kFileNameScreen;
}

Step NameCorrection(Kardo& k) {
  KardoState& s = k.state;
  ++s.correction_count;
  // Stops the cycle of correcting and restarting when the default file is not found either.
  // Corrections 1 to 12 go on below; the 13th starts over on any key. The count stays above 12
  // until the menu resets it, so a 14th comes here again and, with kFileNotFound already stored,
  // offers ESC and F1.
  if (s.correction_count > 12) return StartOver(k, s.start_over_code, code::kFileNotFound);
  s.catalog.names.data_file_name = kDefaultDataFileName;
  // Below the code: an empty line, then the notice.
  k.con.NewLine();
  k.con.NewLine();
  k.con.Write("Correcting invalid data filename.  " + console::PushAnyKeyPrompt());
  k.con.WaitForKey();
  // The error can arrive before the settings file has been opened, so it is opened here if needed.
  // The record is read before it is written so that its fields other than the name keep their
  // values.
  if (!k.settings) k.settings = std::make_unique<SettingsFile>(k.files);
  SettingsRecord record = k.settings->Read(1);
  record.set_data_file_name(kDefaultDataFileName);
  k.settings->Write(1, record);
  return Step::kFullRestartVideoPages;
}

}  // namespace

// Returns the step to resume at, after the user has answered the message; only the switch to a
// single page returns without showing anything. Pending keystrokes are discarded first, since one
// typed before the failure could otherwise answer the prompt.
Step HandleDeviceError(Kardo& k, int error) {
  k.con.keys().DiscardOne();
  k.con.keys().DiscardOne();
  k.NormalColours();
  // An illegal call while several video pages are in use is taken as a display without them: from
  // then on ShowPage selects no page. The flag lets this happen once; with single_page already
  // set, the same error falls through to the default case and is shown with its number.
  if (error == code::kIllegalCall && !k.state.display.single_page) {
    k.state.display.single_page = true;
    return Step::kFullRestartLoading;
  }
  // These two lay out their own screens, so they must branch off before the common heading clears
  // everything.
  if (error == code::kDiskFull) return DiskFull(k, k.state.start_over_code);
  if (error == code::kDeviceFault) return DeviceFault(k, k.state.start_over_code);

  k.con.Clear();
  k.con.Write("AN ERROR HAS BEEN DETECTED");
  k.con.NewLine();
  k.con.NewLine();
  k.con.Write("ERROR CODE: ");
  k.con.screen().WriteNumber(error);
  switch (error) {
    case code::kPermissionDenied:
      k.con.At(kErrorMessage.row, kErrorMessage.column, "THE DISK IS WRITE PROTECTED.  Please remove write protection.");
      return StartOver(k, k.state.start_over_code, error);
    case code::kDiskMediaError:
      k.con.At(kErrorMessage.row, kErrorMessage.column, "DISK MEDIA ERROR.  You may have a bad disk.");
      return StartOver(k, k.state.start_over_code, error);
    case code::kDiskNotReady:
      return DiskNotReady(k.con);
    case code::kBadFileName:
    case code::kPathFileAccess:
    case code::kPathNotFound:
      return NoSuchFileOrDrive(k);
    case code::kFileNotFound:
      return NameCorrection(k);
    default:
      return StartOver(k, k.state.start_over_code, error);
  }
}

// Returns no step, unlike HandleDeviceError: after the key, control goes back to the caller and no
// restart is asked for.
void HandleOutOfPaper(Kardo& k) {
  k.con.keys().DiscardOne();
  k.con.keys().DiscardOne();
  k.NormalColours();
  k.con.Clear();
  k.con.Write("AN ERROR HAS BEEN DETECTED");
  k.con.NewLine();
  k.con.NewLine();
  k.con.Write("ERROR CODE: ");
  k.con.screen().WriteNumber(console::error_code::kOutOfPaper);
  k.con.At(kErrorMessage.row, kErrorMessage.column, "PRINTER OUT OF PAPER.  LOAD MORE PAPER and");
  k.con.NewLine();
  k.con.NewLine();
  k.con.Write(kLoadPaperPrompt);
  k.con.WaitForKey();
  // The message has wiped the screen, so the entry page is drawn again. Until the entry screen has
  // installed its function there is none, and calling an empty std::function would throw.
  if (k.redraw_entry_page) k.redraw_entry_page();
}

}  // namespace kardo
