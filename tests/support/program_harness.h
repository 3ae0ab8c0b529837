// A program of the suite on scripted devices in a temporary directory: a
// scenario test starts it, presses keys as a person would, and looks at the
// screen, the files and what was printed whenever it waits for its next
// key. One template for the three programs; each program's harness header
// says how its program is built (HarnessedProgram) and adds what a person
// tells from that program's screens.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "console/clock.h"
#include "console/console.h"
#include "console/devices.h"
#include "console/files.h"
#include "console/hand_over.h"
#include "support/capturing_printer.h"
#include "support/driven_terminal.h"
#include "support/fault_files.h"
#include "support/screen_text.h"
#include "support/temp_dir.h"

namespace testing_support {

// How a harness builds `Program` from its devices and where the program's
// console is: specialised beside each program's harness.
template <class Program>
struct HarnessedProgram;

template <class Program>
class ProgramHarness {
 public:
  // On the real files of the harness's own directory, through `files`.
  explicit ProgramHarness(int pages = 4, console::FileNaming naming = {})
      : terminal(pages), files(WithBase(std::move(naming), dir.str())), used_files_(&files) {}
  // On the files of another device (the directory of the harness stays
  // empty unless the test uses it).
  explicit ProgramHarness(console::FileSystem& other_files)
      : files(console::FileNaming{dir.str(), {}}), used_files_(&other_files) {}
  ProgramHarness(const ProgramHarness&) = delete;
  ProgramHarness& operator=(const ProgramHarness&) = delete;
  // The program waiting for a key is stopped before its devices go.
  virtual ~ProgramHarness() { terminal.Stop(); }

  // Starts the program anew (one still running is stopped first) and
  // presses the keys of `script`.
  RunState Run(std::string_view script) {
    terminal.Start([this] {
      program = MakeProgram(console::Devices{terminal, *used_files_, printer, clock, hand_over});
      program->Run();
    });
    return Press(script);
  }
  // The person goes on pressing `keys` wherever the program waits.
  RunState Press(std::string_view keys) { return Noted(terminal.Press(keys)); }
  RunState PressChar(std::uint8_t ch, bool typed_ahead = false) { return Noted(terminal.PressChar(ch, typed_ahead)); }
  // The run ends where the program waits, as when its terminal closes,
  // and the program is gone with what it held.
  void End() {
    terminal.Stop();
    program.reset();
  }

  const console::Screen& screen() const { return HarnessedProgram<Program>::ConsoleOf(*program).screen(); }
  std::string Row(int row) const { return RowText(screen(), row); }
  std::string Text(int row, int col, int length) const { return TextAt(screen(), row, col, length); }
  bool Shows(const std::string& text) const { return ScreenShows(screen(), text); }
  const console::Cell& CellAt(int row, int col) const { return screen().CellAt(screen().visible_page(), row, col); }
  std::string Dump() const { return ScreenDump(screen()); }
  // Whether row `row` is `text` (all 80 characters), with the screen in
  // the message when it is not.
  ::testing::AssertionResult RowIs(int row, const std::string& text) const {
    if (Row(row) == text) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "row " << row << " is \"" << Row(row) << "\", not \"" << text
                                         << "\"\n" << Dump();
  }

  TempDir dir;
  DrivenTerminal terminal;
  FaultFileSystem files;  // the directory's files, failing as a test asks
  CapturingPrinter printer;
  console::FixedClock clock{console::DateTime{1989, 6, 15, 14, 3, 27}};
  console::RecordingHandOver hand_over;
  std::unique_ptr<Program> program;
  bool ended = false;  // the program ended by itself

 protected:
  // The program of each run, built on the program's thread.
  virtual std::unique_ptr<Program> MakeProgram(const console::Devices& devices) {
    return HarnessedProgram<Program>::Make(devices);
  }

 private:
  RunState Noted(RunState state) {
    ended = state == RunState::kEnded;
    return state;
  }
  static console::FileNaming WithBase(console::FileNaming naming, const std::string& base) {
    naming.base_directory = base;
    return naming;
  }

  console::FileSystem* used_files_;
};

}  // namespace testing_support
