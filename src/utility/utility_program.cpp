#include "utility/utility_program.h"

#include "console/step_loop.h"
#include "utility/screen_parts.h"
#include "utility/screens.h"

namespace utility {

namespace {

bool WorksOnTheCatalog(Step step) {
  switch (step) {
    case Step::kRebuild:
    case Step::kBuildThenSwitchOn:
    case Step::kSwitchIndexing:
    case Step::kCheckIndexes:
    case Step::kCaptions:
      return true;
    default:
      return false;
  }
}

}  // namespace

Step UtilityProgram::Dispatch(Step step) {
  Utility& u = utility_;
  if (WorksOnTheCatalog(step) && !HoldCatalog(u)) return Step::kCatalogLocked;
  switch (step) {
    case Step::kStartUp: return StartUp(u);
    case Step::kMenu: return MenuScreen(u);
    case Step::kCatalogLocked: return CatalogLockedScreen(u);
    case Step::kRebuild: return RebuildScreen(u, false);
    case Step::kBuildThenSwitchOn: return RebuildScreen(u, true);
    case Step::kSwitchIndexing: return SwitchIndexingScreen(u);
    case Step::kCheckIndexes: return CheckIndexesScreen(u);
    case Step::kCaptions: return CaptionsScreen(u);
    case Step::kPlannerColours: return PlannerColoursScreen(u);
    case Step::kExchange: return ExchangeScreen(u);
    case Step::kSafekeeping: return SafekeepingScreen(u);
    case Step::kClaimReport: return ClaimReportScreen(u);
    case Step::kBackup: return BackupScreen(u);
    case Step::kRestore: return RestoreScreen(u);
    case Step::kMenuHelp:
    case Step::kSafekeepingHelp: return HelpScreen(u, step);
    case Step::kAttachments: return AttachmentsScreen(u);
    case Step::kClaimSpreadsheet: return ClaimSpreadsheetScreen(u);
    case Step::kClaimFolder: return ClaimFolderScreen(u);
    case Step::kClaimDetails: return ClaimDetailsScreen(u);
    case Step::kClaimPart: return ClaimPartScreen(u);
    case Step::kPhone: return PhoneScreen(u);
    case Step::kLeave: return Leave(u);
    case Step::kEnd: break;
  }
  return Step::kEnd;
}

// A failed function goes back to the menu; when the start, the menu itself
// or the hand-back fails there is nothing to go back to, and UTILITY leaves
// (or ends).
Step UtilityProgram::Recover(Step failed, int code) {
  ShowDeviceFailure(utility_, code);
  switch (failed) {
    case Step::kMenu: return Step::kLeave;
    case Step::kStartUp:
    case Step::kLeave:
      utility_.con.terminal().Restore();
      return Step::kEnd;
    default: return Step::kMenu;
  }
}

// Asked to end from outside (SIGTERM, SIGHUP), UTILITY closes its files and
// ends where it stands; it does not hand back to KARDO.
Step UtilityProgram::Stop() {
  utility_.settings.reset();
  utility_.con.terminal().Restore();
  return Step::kEnd;
}

void UtilityProgram::Run() {
  console::RunSteps<Step>(
      Step::kStartUp, Step::kEnd,
      {.run = [this](Step at) { return Dispatch(at); },
       .recover = [this](const console::StepFailure<Step>& failure) { return Recover(failure.failed, failure.code); },
       .stop = [this](Step) { return Stop(); }});
}

}  // namespace utility
