// One run of CAVEL in a test: a scripted terminal, the files of a fresh
// temporary directory, a capturing printer and a recording hand-over.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "cavel/cavel_program.h"
#include "console/scripted_terminal.h"
#include "support/capturing_printer.h"
#include "support/screen_text.h"
#include "support/temp_dir.h"

namespace cavel_testing {

enum class RunEnd { kScriptUsedUp, kHandedOver, kProgramEnded };

class CavelRun {
 public:
  explicit CavelRun(console::FileSystem* files = nullptr) : files_(files ? files : &own_files_) {}

  // Runs a new CAVEL on the files of this run until the keys are used up.
  RunEnd Run(std::string_view keys) {
    terminal_ = std::make_unique<console::ScriptedTerminal>();
    terminal_->Type(keys);
    program_ = std::make_unique<cavel::CavelProgram>(
        cavel::Devices{*terminal_, *files_, printer, clock_, hand_over});
    try {
      program_->Run();
      return RunEnd::kProgramEnded;
    } catch (const console::ScriptEnded&) {
      return RunEnd::kScriptUsedUp;
    } catch (const console::RecordingHandOver::Started&) {
      return RunEnd::kHandedOver;
    }
  }

  const console::Screen& screen() const { return program_->cavel().con.screen(); }
  std::string Row(int row) const { return testing_support::RowText(screen(), row); }
  std::string Text(int row, int col, int length) const { return testing_support::TextAt(screen(), row, col, length); }
  bool Shows(const std::string& text) const { return testing_support::ScreenShows(screen(), text); }
  const console::Cell& CellAt(int row, int col) const {
    return screen().CellAt(screen().visible_page(), row, col);
  }
  cavel::CavelState& state() { return program_->cavel().state; }
  const console::Palette& colours() const { return program_->cavel().colours; }
  cavel::WorksheetState& worksheet() { return state().worksheet; }

  testing_support::TempDir dir;
  testing_support::CapturingPrinter printer;
  console::RecordingHandOver hand_over;

 private:
  console::PosixFileSystem own_files_{console::FileNaming{dir.str(), {}}};
  console::FileSystem* files_;
  console::FixedClock clock_;
  std::unique_ptr<console::ScriptedTerminal> terminal_;
  std::unique_ptr<cavel::CavelProgram> program_;
};

}  // namespace cavel_testing
