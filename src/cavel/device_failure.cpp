/*
 * Words CAVEL's disk and printer failures and decides where the program goes on after one.
 * CavelProgram::Run shows the message first and then asks ResumeAfterFailure for the next step,
 * while its out-of-paper handler only shows the message and lets the printing continue.
 */
#include "cavel/device_failure.h"

#include "cavel/help_file.h"
#include "cavel/screen_areas.h"

#include "console/device_error.h"
#include "console/failure_screen.h"
#include "console/screen_parts.h"
#include "console/templates.h"

namespace cavel {
namespace {

namespace ec = console::error_code;

constexpr console::FailureText kNamedFailures[] = {
    {ec::kDeviceFault, "PRINTER IS NOT ANSWERING"},
    {ec::kOutOfPaper, "PRINTER IS OUT OF PAPER"},
    {ec::kFileNotFound, "FILE OR PROGRAM NOT FOUND"},
    {ec::kDiskFull, "DISK IS FULL"},
    {ec::kBadFileName, "BAD FILE NAME"},
    {ec::kPermissionDenied, "DISK IS WRITE PROTECTED"},
    {ec::kDiskNotReady, "DISK IS NOT READY"},
    {ec::kDiskMediaError, "DISK MEDIA ERROR"},
    {ec::kPathFileAccess, "FILE ACCESS ERROR"},
    {ec::kPathNotFound, "PATH NOT FOUND"},
};
constexpr console::FailureTable kFailures{kNamedFailures, "DISK OR PRINTER ERROR"};

std::string WithCodeAndPrompt(std::string_view text, int code) {
  return std::string(text) + " - ERROR CODE:" + console::RunningNumber(code) + " " + std::string(console::kPushAnyKey);
}

// On row 24 across the screen, cleared again after the key.
constexpr console::FailureScreen kFailureScreen{kFailures, WithCodeAndPrompt, console::FailureLook::kReverseBar, kMessageRow};

}  // namespace

std::string DeviceFailureMessage(int code) { return kFailureScreen.MessageFor(code); }

void ShowDeviceFailure(Cavel& cavel, int code) { console::ShowFailure(cavel, kFailureScreen, code); }

// Steps back where repeating the failed step could meet the same fault at once: a failed
// kPolicyPrint leads to kPolicyList, and if that fails as well, to kPlannerMenu. `before` counts
// only when the hand-back itself failed.
Step ResumeAfterFailure(Step failed, Step before) {
  switch (failed) {
    case Step::kStartUp:
      return Step::kHandBack;  // without its files CAVEL cannot go on
    case Step::kInsuranceReport:
      return Step::kWorksheet;
    case Step::kPolicyPrint:
      return Step::kPolicyList;
    case Step::kPolicyList:
      return Step::kPlannerMenu;  // the file cannot be read: back where the user came from
    case Step::kMenuHelp:
    case Step::kWorksheetHelp:
    case Step::kPolicyListHelp:
    case Step::kPolicyEditingHelp:
      return HelpOrigin(failed);
    case Step::kPolicyEditing:
    case Step::kPolicyEditingResume:
      // Also chosen when the first kPolicyEditing failed, since RunStep passes true to
      // PolicyEditing only for the resume step.
      return Step::kPolicyEditingResume;  // the unsaved table is kept
    case Step::kHandBack:
      // A failed start-up leads to kHandBack; should that fail too, `before` is kStartUp and the
      // run ends, as going back would send the two round in a circle.
      switch (before) {
        case Step::kStartUp:
        case Step::kHandBack:
          return Step::kEnd;  // nowhere left to go back to
        case Step::kPolicyEditing:
        case Step::kPolicyEditingResume:
          return Step::kPolicyEditingResume;
        default:
          return before;
      }
    // The planner menu and the worksheet have no case of their own and are simply run again.
    default:
      return failed;
  }
}

}  // namespace cavel
