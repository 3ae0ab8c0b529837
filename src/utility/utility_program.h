// UTILITY as a whole: the program object and its dispatch loop.
#pragma once

#include "utility/step.h"
#include "utility/utility.h"

namespace utility {

class UtilityProgram {
 public:
  explicit UtilityProgram(const Devices& devices) : utility_(devices) {}

  // Runs from the start until the user leaves: the hand-back to KARDO (which
  // replaces the process, or throws for a recording hand-over) or the end.
  // Every screen returns the step to jump to, so the call stack stays flat.
  void Run();

  Utility& utility() { return utility_; }

 private:
  Step Dispatch(Step step);
  // A failure answered by the error screen: the step to go on at.
  Step Recover(Step failed, int code);
  Step Stop();

  Utility utility_;
};

}  // namespace utility
