#include "cavel/cavel_program.h"

#include "cavel/device_failure.h"
#include "cavel/screens.h"
#include "console/device_error.h"
#include "console/stop_signals.h"

namespace cavel {

CavelProgram::CavelProgram(const Devices& devices) : cavel_(devices) {
  cavel_.printer.SetOutOfPaperHandler([this] { OutOfPaper(); });
}

CavelProgram::~CavelProgram() { cavel_.printer.SetOutOfPaperHandler(nullptr); }

// Out of paper is told in place; when the user has pressed a key the
// printing goes on with the next line.
void CavelProgram::OutOfPaper() { ShowDeviceFailure(cavel_, console::error_code::kOutOfPaper); }

Step CavelProgram::RunStep(Step step) {
  switch (step) {
    case Step::kStartUp:
      return StartUp(cavel_);
    case Step::kPlannerMenu:
      return PlannerMenu(cavel_);
    case Step::kWorksheet:
      return WorksheetScreen(cavel_);
    case Step::kInsuranceReport:
      return InsuranceReport(cavel_);
    case Step::kPolicyList:
      return PolicyList(cavel_);
    case Step::kPolicyEditing:
      return PolicyEditing(cavel_, false);
    case Step::kPolicyEditingResume:
      return PolicyEditing(cavel_, true);
    case Step::kPolicyPrint:
      return PolicyPrint(cavel_);
    case Step::kHandBack:
      return HandBack(cavel_);
    case Step::kEnd:
      break;
  }
  return Step::kEnd;
}

void CavelProgram::run() {
  Step step = Step::kStartUp;
  Step before = Step::kStartUp;
  try {
    while (step != Step::kEnd) {
      try {
        const Step next = RunStep(step);
        before = step;
        step = next;
      } catch (const console::DeviceError& error) {
        ShowDeviceFailure(cavel_, error.code());
        const Step resume = ResumeAfterFailure(step, before);
        before = step;
        step = resume;
      }
    }
  } catch (const console::StopRequested&) {
    // Asked to end from outside (SIGTERM, SIGHUP): CAVEL closes its files
    // and ends where it stands, without handing back to KARDO.
    CloseFiles();
  }
  cavel_.con.terminal().Restore();
}

void CavelProgram::CloseFiles() {
  cavel_.colour_file.reset();
  cavel_.policy_file.reset();
  cavel_.help_file.reset();
}

}  // namespace cavel
