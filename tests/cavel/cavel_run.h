// One run of CAVEL in a test: a terminal driven by keys, the files of a fresh
// temporary directory, a capturing printer and a recording hand-over.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "cavel/cavel_program.h"
#include "console/scripted_terminal.h"
#include "support/driven_terminal.h"
#include "support/capturing_printer.h"
#include "support/screen_text.h"
#include "support/temp_dir.h"

namespace cavel_testing {

enum class RunEnd { kScriptUsedUp, kHandedOver, kProgramEnded };

class CavelRun {
 public:
  explicit CavelRun(console::FileSystem* files = nullptr) : files_(files ? files : &own_files_) {}
  CavelRun(const CavelRun&) = delete;
  CavelRun& operator=(const CavelRun&) = delete;
  ~CavelRun() { Stop(); }

  // Runs a new CAVEL on the files of this run, on a terminal of its own,
  // and presses `keys`: returns once it waits for the next key, has handed
  // over or has ended.
  RunEnd Run(std::string_view keys) {
    Stop();
    program_.reset();
    terminal_ = std::make_unique<testing_support::DrivenTerminal>();
    terminal_->Start([this] {
      program_ = std::make_unique<cavel::CavelProgram>(
          cavel::Devices{*terminal_, *files_, printer, clock_, hand_over});
      program_->Run();
    });
    return Press(keys);
  }
  // The person goes on pressing `keys` wherever the program waits.
  RunEnd Press(std::string_view keys) {
    switch (terminal_->Press(keys)) {
      case testing_support::RunState::kEnded: return RunEnd::kProgramEnded;
      case testing_support::RunState::kHandedOver: return RunEnd::kHandedOver;
      default: return RunEnd::kScriptUsedUp;
    }
  }

  const console::Screen& screen() const { return program_->cavel().con.screen(); }
  std::string Row(int row) const { return testing_support::RowText(screen(), row); }
  std::string Text(int row, int col, int length) const { return testing_support::TextAt(screen(), row, col, length); }
  bool Shows(const std::string& text) const { return testing_support::ScreenShows(screen(), text); }
  const console::Cell& CellAt(int row, int col) const {
    return screen().CellAt(screen().visible_page(), row, col);
  }
  const console::Palette& colours() const { return program_->cavel().colours; }
  cavel::CavelState& state() { return program_->cavel().state; }
  cavel::WorksheetState& worksheet() { return state().worksheet; }

  testing_support::TempDir dir;
  testing_support::CapturingPrinter printer;
  console::RecordingHandOver hand_over;

 private:
  console::PosixFileSystem own_files_{console::FileNaming{dir.str(), {}}};
  console::FileSystem* files_;
  console::FixedClock clock_;
  // The program waiting for a key goes before its devices.
  void Stop() {
    if (terminal_) terminal_->Stop();
  }

  std::unique_ptr<testing_support::DrivenTerminal> terminal_;
  std::unique_ptr<cavel::CavelProgram> program_;
};

}  // namespace cavel_testing
