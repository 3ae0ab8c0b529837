// KARDO as a whole: the program object and its dispatch loop.
#pragma once

#include "kardo/shell/kardo.h"
#include "kardo/shell/step.h"

namespace kardo {

class KardoProgram {
 public:
  explicit KardoProgram(const Devices& devices);
  // The printer outlives the program: its out-of-paper handler, which
  // reaches into this object, goes with it.
  ~KardoProgram();
  KardoProgram(const KardoProgram&) = delete;
  KardoProgram& operator=(const KardoProgram&) = delete;

  // Runs the program from its start until it ends. Every screen returns the
  // step to jump to, so the call stack stays flat however long it runs.
  void Run();

  Kardo& kardo() { return kardo_; }

 private:
  Step Dispatch(Step step);
  // A device failure answered by the error handler: the step to go on at.
  Step Recover(int code);
  Step Stop() const;

  Kardo kardo_;
};

}  // namespace kardo
