#include "kardo/program.h"

#include "console/device_error.h"
#include "kardo/entry/entry_screen.h"
#include "kardo/entry/entry_steps.h"
#include "kardo/shell/screens.h"

namespace kardo {
namespace {

// Stands in for the print/search screen and the search, which this build
// does not have yet: back to the main menu through the settings reload.
Step SearchNotBuiltYet(Kardo&) { return Step::kSettingsReload; }

}  // namespace

KardoProgram::KardoProgram(const Devices& devices) : kardo_(devices) {
  kardo_.printer.SetOutOfPaperHandler([this] { HandleOutOfPaper(kardo_); });
  InstallEntryPageRedraw(kardo_);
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
    case Step::kSearchScreen: return ScreenNotBuiltYet(k);

    case Step::kShowAndLoop: return ShowAndLoop(k);
    case Step::kNumberAndLoop: return NumberAndLoop(k);
    case Step::kPage1Loop: return Page1Loop(k);
    case Step::kPage2Loop: return Page2Loop(k);
    case Step::kPage3Loop: return Page3Loop(k);
    case Step::kLeaveEntryScreen: return LeaveEntryScreen(k);
    case Step::kSaveEntry: return SaveEntry(k);

    case Step::kNewEntryStart: return NewEntryStart(k);
    case Step::kNewEntryNextNumber: return NewEntryNextNumber(k);
    case Step::kCopyLastEntry: return CopyLastEntry(k);
    case Step::kStoreEntryCount: return StoreEntryCount(k);

    case Step::kEditStart: return EditStart(k);
    case Step::kPreviousEntry: return PreviousEntry(k);
    case Step::kNextEntry: return NextEntry(k);
    case Step::kDeleteToggle: return DeleteToggle(k);

    case Step::kClearSearchScreen:
    case Step::kSearchHelp:
    case Step::kToggleOutput:
    case Step::kRangeListing:
    case Step::kSortedListing:
    case Step::kNormalSearch:
    case Step::kDeletedSearch:
    case Step::kNonIndexedSearch:
    case Step::kNextMatch:
    case Step::kPreviousMatch:
    case Step::kSearchContinuation:
    case Step::kShowMatch:
    case Step::kEndOfListing: return SearchNotBuiltYet(k);

    case Step::kFinished: return Step::kFinished;
  }
  return Step::kFinished;
}

}  // namespace kardo
