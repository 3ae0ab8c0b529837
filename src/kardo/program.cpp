#include "kardo/program.h"

#include "console/device_error.h"
#include "kardo/shell/screens.h"

namespace kardo {

KardoProgram::KardoProgram(const Devices& devices) : kardo_(devices) {
  kardo_.printer.SetOutOfPaperHandler([this] { HandleOutOfPaper(kardo_); });
}

void KardoProgram::Run() { RunFrom(Step::kProgramStart); }

void KardoProgram::RunFrom(Step step) {
  while (step != Step::kFinished) {
    try {
      step = Dispatch(step);
    } catch (const console::DeviceError& error) {
      step = Recover(error.code());
    }
  }
}

Step KardoProgram::Recover(int code) {
  // While the program is ending, any failure ends it silently.
  if (kardo_.state.ending) {
    kardo_.con.terminal().Restore();
    return Step::kFinished;
  }
  try {
    return HandleDeviceError(kardo_, code);
  } catch (const console::DeviceError&) {
    // The handler's own output failed: nothing more can be told.
    return Step::kImmediateEnd;
  }
}

Step KardoProgram::Dispatch(Step step) {
  Kardo& k = kardo_;
  switch (step) {
    case Step::kProgramStart: return ProgramStart(k);
    case Step::kFullRestart: return FullRestart(k);
    case Step::kFullRestartVideoPages: return FullRestartVideoPages(k);
    case Step::kFullRestartLoading: return FullRestartLoading(k);
    case Step::kSettingsReload: return SettingsReload(k);
    case Step::kMenuRedisplay: return MenuRedisplay(k);
    case Step::kMenuLoop: return MenuLoop(k);
    case Step::kColourToggle: return ColourToggle(k);
    case Step::kFileNameScreen: return FileNameScreen(k);
    case Step::kLevelScreen: return LevelScreen(k);
    case Step::kUtilitiesHandOver: return UtilitiesHandOver(k);
    case Step::kPlannerHandOver: return PlannerHandOver(k);
    case Step::kEndProgram: return EndProgram(k);
    case Step::kImmediateEnd: return ImmediateEnd(k);
    case Step::kNewEntryStart:
    case Step::kEditStart:
    case Step::kSearchScreen: return ScreenNotBuiltYet(k);
    case Step::kFinished: return Step::kFinished;
  }
  return Step::kFinished;
}

}  // namespace kardo
