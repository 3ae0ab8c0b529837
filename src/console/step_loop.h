// The dispatch loop of every program: each step runs its screen and
// returns the next step, so the call stack stays flat however long the
// program runs. A device failure goes to the program's recovery hook, a
// request to end from outside (SIGTERM, SIGHUP, a terminal that hung up)
// to its stop hook; both return the step to go on at.
#pragma once

#include <functional>

#include "console/device_error.h"
#include "console/stop_signals.h"

namespace console {

// A step that failed: the step, the step run before it (the screen it was
// reached from) and the failure's code.
template <class Step>
struct StepFailure {
  Step failed;
  Step previous;
  int code;
};

template <class Step>
struct StepHooks {
  std::function<Step(Step)> run;                         // one step's screen
  std::function<Step(const StepFailure<Step>&)> recover;  // after a DeviceError
  std::function<Step(Step)> stop;                         // after StopRequested, given the step it came in
};

// Runs steps from `first` until `finished`. A failure of the recovery hook
// itself is not caught again (the hook decides what its own failure
// means); a request to end while it runs goes to the stop hook.
template <class Step>
void RunSteps(Step first, Step finished, const StepHooks<Step>& hooks) {
  Step step = first;
  Step previous = first;
  while (step != finished) {
    try {
      Step next;
      try {
        next = hooks.run(step);
      } catch (const DeviceError& error) {
        next = hooks.recover(StepFailure<Step>{step, previous, error.code()});
      }
      previous = step;
      step = next;
    } catch (const StopRequested&) {
      step = hooks.stop(step);
    }
  }
}

}  // namespace console
