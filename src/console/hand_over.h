// Program hand-over: the running program ends and another one starts by
// its name ("KARDO" is the executable kardo, and so on).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/terminal.h"

namespace console {

// The executable a program is started by, built and installed: "KARDO" is
// kardo, "CAVEL" cavel, "UTILITY" kardo-utility (a name of its own, which
// the build sets).
std::string ExecutableName(std::string_view program);

class HandOver {
 public:
  virtual ~HandOver() = default;
  // Ends this program and starts `program`. Returns only by throwing: a
  // program that cannot be found is DeviceError 53.
  virtual void Start(std::string_view program) = 0;
};

// Replaces the process with the named program, found in the directory of
// the running executable, else on PATH. The terminal is restored first.
class ExecHandOver : public HandOver {
 public:
  ExecHandOver(Terminal& terminal, std::string own_directory)
      : terminal_(terminal), own_directory_(std::move(own_directory)) {}
  void Start(std::string_view program) override;

  // The directory of the running executable (/proc/self/exe).
  static std::string OwnDirectory();

 private:
  Terminal& terminal_;
  std::string own_directory_;
};

// Remembers the programs asked for; tests use it.
class RecordingHandOver : public HandOver {
 public:
  struct Started {};  // thrown to end the run once the hand-over is made
  void Start(std::string_view program) override;
  std::vector<std::string> started;
  std::vector<std::string> missing;  // programs that are not there: code 53
};

}  // namespace console
