#include "cavel/device_failure.h"

#include "cavel/help_file.h"

#include "console/device_error.h"
#include "console/templates.h"

namespace cavel {
namespace {

constexpr int kMessageRow = 24;

const char* FailureText(int code) {
  namespace ec = console::error_code;
  switch (code) {
    case ec::kDeviceFault:
      return "PRINTER IS NOT ANSWERING";
    case ec::kOutOfPaper:
      return "PRINTER IS OUT OF PAPER";
    case ec::kFileNotFound:
      return "FILE OR PROGRAM NOT FOUND";
    case ec::kDiskFull:
      return "DISK IS FULL";
    case ec::kBadFileName:
      return "BAD FILE NAME";
    case ec::kPermissionDenied:
      return "DISK IS WRITE PROTECTED";
    case ec::kDiskNotReady:
      return "DISK IS NOT READY";
    case ec::kDiskMediaError:
      return "DISK MEDIA ERROR";
    case ec::kPathFileAccess:
      return "FILE ACCESS ERROR";
    case ec::kPathNotFound:
      return "PATH NOT FOUND";
    default:
      return "DISK OR PRINTER ERROR";
  }
}

}  // namespace

std::string DeviceFailureMessage(int code) {
  return std::string(FailureText(code)) + " - ERROR CODE:" + console::RunningNumber(code) + " Push any key...";
}

void ShowDeviceFailure(Cavel& cavel, int code) {
  cavel.ReverseColours();
  cavel.con.HideCursor();
  std::string message = DeviceFailureMessage(code);
  message.resize(79, ' ');
  cavel.con.At(kMessageRow, 1, message);
  cavel.con.WaitForKey();
  cavel.NormalColours();
  cavel.con.Blank(kMessageRow, 1, 79);
}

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
      return Step::kPolicyEditingResume;  // the unsaved table is kept
    case Step::kHandBack:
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
    default:
      return failed;
  }
}

}  // namespace cavel
