#include "cavel/cavel_program.h"

#include "cavel/device_failure.h"
#include "cavel/screens.h"
#include "console/device_error.h"
#include "console/step_loop.h"

namespace cavel {

CavelProgram::CavelProgram(const Devices& devices, std::string shipped_help_file) : cavel_(devices) {
  cavel_.shipped_help_file = std::move(shipped_help_file);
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
    case Step::kMenuHelp:
    case Step::kWorksheetHelp:
    case Step::kPolicyListHelp:
    case Step::kPolicyEditingHelp:
      return HelpScreen(cavel_, step);
    case Step::kHandBack:
      return HandBack(cavel_);
    case Step::kEnd:
      break;
  }
  return Step::kEnd;
}

// A failure is told and the screen it came from (or the one before) shown
// again. Asked to end from outside (SIGTERM, SIGHUP), CAVEL closes its
// files and ends where it stands, without handing back to KARDO.
void CavelProgram::Run() {
  console::RunSteps<Step>(Step::kStartUp, Step::kEnd,
                          {.run = [this](Step step) { return RunStep(step); },
                           .recover =
                               [this](const console::StepFailure<Step>& failure) {
                                 ShowDeviceFailure(cavel_, failure.code);
                                 return ResumeAfterFailure(failure.failed, failure.previous);
                               },
                           .stop =
                               [this](Step) {
                                 CloseFiles();
                                 return Step::kEnd;
                               }});
  cavel_.con.terminal().Restore();
}

void CavelProgram::CloseFiles() {
  cavel_.colour_file.reset();
  cavel_.policy_file.reset();
  cavel_.help_file.reset();
}

}  // namespace cavel
