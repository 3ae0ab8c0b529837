// The program object of CAVEL: built with its devices, it runs the dispatch
// loop from start-up until the hand-back to KARDO.
#pragma once

#include <string>

#include "cavel/cavel.h"
#include "cavel/step.h"

namespace cavel {

class CavelProgram {
 public:
  // `shipped_help_file`: the help text installed with the programs, copied
  // into a data directory that has none (empty: none is copied).
  explicit CavelProgram(const Devices& devices, std::string shipped_help_file = {});
  ~CavelProgram();
  CavelProgram(const CavelProgram&) = delete;
  CavelProgram& operator=(const CavelProgram&) = delete;

  // Runs the screens until CAVEL hands over to KARDO (which ends the
  // process, or throws for a recording hand-over) or can go nowhere.
  void Run();

  Cavel& cavel() { return cavel_; }
  const Cavel& cavel() const { return cavel_; }

 private:
  Step RunStep(Step step);
  void OutOfPaper();
  void CloseFiles();

  Cavel cavel_;
};

}  // namespace cavel
