#include "kardo/program.h"

#include "console/device_error.h"
#include "console/step_loop.h"
#include "kardo/entry/entry_screen.h"
#include "kardo/entry/entry_steps.h"
#include "kardo/search/report_output.h"
#include "kardo/search/search_engine.h"
#include "kardo/search/search_steps.h"
#include "kardo/shell/screens.h"

namespace kardo {
namespace {

// The settings reload is the way back to the main menu from everywhere
// (the full restart ends in it too): a search or listing left on the way
// leaves nothing behind.
Step SettingsReloadAfterSearch(Kardo& k) {
  if (!EndSearchOutput(k)) return Step::kFullRestart;
  return SettingsReload(k);
}

// The report file of the last disk report stays open until the program
// hands over to another one or ends. Before a hand-over it is closed first;
// at the end afterwards, when a failure can only end the program silently.
Step HandOverClosingReport(Kardo& k, Step (*hand_over)(Kardo&)) {
  CloseReportFile(k.state.search);
  return hand_over(k);
}

Step EndClosingReport(Kardo& k, Step (*end)(Kardo&)) {
  const Step next = end(k);
  CloseReportFile(k.state.search);
  return next;
}

}  // namespace

KardoProgram::KardoProgram(const Devices& devices) : kardo_(devices) {
  kardo_.printer.SetOutOfPaperHandler([this] { HandleOutOfPaper(kardo_); });
  InstallEntryPageRedraw(kardo_);
}

KardoProgram::~KardoProgram() { kardo_.printer.SetOutOfPaperHandler(nullptr); }

void KardoProgram::Run() {
  console::RunSteps<Step>(Step::kProgramStart, Step::kFinished,
                          {.run = [this](Step at) { return Dispatch(at); },
                           .recover = [this](const console::StepFailure<Step>& failure) { return Recover(failure.code); },
                           .stop = [this](Step) { return Stop(); }});
}

// Asked to end from outside (SIGTERM, SIGHUP), KARDO ends as from the main
// menu: the indexes and files closed, the terminal restored. The request is
// noticed at a key read, so a save in progress has completed.
Step KardoProgram::Stop() const { return kardo_.state.ending ? Step::kFinished : Step::kEndProgram; }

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
    case Step::kProgramStart: return ProgramStart(k.con, k.state.display);
    case Step::kFullRestart: return FullRestart(k.con, k.state.display);
    case Step::kFullRestartVideoPages: return FullRestartVideoPages(k.con, k.state.display);
    case Step::kFullRestartLoading: return FullRestartLoading(k.con, k.state.display);
    case Step::kSettingsReload: return SettingsReloadAfterSearch(k);
    case Step::kMenuRedisplay: return MenuRedisplay(k);
    case Step::kMenuLoop: return MenuLoop(k);
    case Step::kColourToggle: return ColourToggle(k);
    case Step::kFileNameScreen: return FileNameScreen(k);
    case Step::kCatalogLocked: return CatalogLockedScreen(k, k.state.catalog);
    case Step::kLevelScreen: return LevelScreen(k);
    case Step::kUtilitiesHandOver: return HandOverClosingReport(k, UtilitiesHandOver);
    case Step::kPlannerHandOver: return HandOverClosingReport(k, PlannerHandOver);
    case Step::kEndProgram: return EndClosingReport(k, EndProgram);
    case Step::kImmediateEnd: return EndClosingReport(k, ImmediateEnd);
    case Step::kSearchScreen: return EnterSearchScreen(k);

    case Step::kShowPageOneAndType: return ShowPageOneAndType(k);
    case Step::kNumberPageOneAndType: return NumberPageOneAndType(k, k.state.screen);
    case Step::kPageOneKeys: return PageOneKeys(k);
    case Step::kPageTwoKeys: return PageTwoKeys(k);
    case Step::kPageThreeKeys: return PageThreeKeys(k);
    case Step::kLeaveEntryScreen: return LeaveEntryScreen(k);
    case Step::kSaveEntry: return SaveEntry(k, k.open_catalog());

    case Step::kNewEntryStart: return NewEntryStart(k);
    case Step::kNextNewEntry: return NextNewEntry(k, k.open_catalog());
    case Step::kCopyLastEntry: return CopyLastEntry(k, k.open_catalog());
    case Step::kStoreEntryCount: return StoreEntryCount(k, k.open_catalog());

    case Step::kAskEntryToEdit: return AskEntryToEdit(k, k.open_catalog());
    case Step::kPreviousEntry: return PreviousEntry(k, k.open_catalog());
    case Step::kNextEntry: return NextEntry(k, k.open_catalog());
    case Step::kDeleteToggle: return DeleteToggle(k, k.open_catalog());

    case Step::kClearSearchScreen: return ClearSearchScreen(k);
    case Step::kShowSearchKeys: return ShowSearchKeys(k);
    case Step::kToggleOutput: return ToggleOutput(k, k.state.search);
    case Step::kNormalSearch: return NormalSearchStart(k);
    case Step::kNonIndexedSearch: return NonIndexedSearchStart(k);
    case Step::kDeletedSearch: return DeletedSearchStart(k);
    case Step::kStartSequentialScan: return StartSequentialScan(k, k.state.search);
    case Step::kContinueScan: return ContinueScan(k, k.open_catalog());
    case Step::kLookUpInIndex: return LookUpInIndex(k, k.open_catalog());
    case Step::kWalkIndexForward: return WalkIndex(k, k.open_catalog(), IndexDirection::kNext);
    case Step::kWalkIndexBack: return WalkIndex(k, k.open_catalog(), IndexDirection::kPrevious);
    case Step::kNextMatch: return NextMatch(k);
    case Step::kPreviousMatch: return PreviousMatch(k);
    case Step::kShowFoundEntry: return ShowFoundEntry(k, k.open_catalog());
    case Step::kShowSavedMatchAgain: return ShowSavedMatchAgain(k);
    case Step::kShowSearchSummary: return ShowSearchSummary(k);
    case Step::kNewEntryFromCriteria: return NewEntryFromCriteria(k, k.open_catalog());
    case Step::kAskRange: return AskRange(k);
    case Step::kListRange: return ListRange(k, k.open_catalog());
    case Step::kEndOfListing: return EndOfListing(k, k.state.search);
    case Step::kStartSortedListing: return StartSortedListing(k, k.open_catalog());
    case Step::kListSortedEntry: return ListSortedEntry(k, k.open_catalog());
    case Step::kNextSortedKey: return NextSortedKey(k, k.open_catalog());
    case Step::kKeepListedEntrySaved: return KeepListedEntrySaved(k);

    case Step::kFinished: return Step::kFinished;
  }
  return Step::kFinished;
}

}  // namespace kardo
