// UTILITY, the catalog maintenance program: its command line, then the
// program on the real devices.
#include "console/command_line.h"
#include "console/program_start.h"
#include "utility/utility_program.h"

namespace {

// UTILITY's command line. Without arguments it runs its menu on the
// terminal; whatever it learns to do from the command line is declared here.
void DescribeCommandLine(CLI::App& command_line) {
  console::AddStandardOptions(command_line, "UTILITY, the catalog maintenance program of BelongingsBook.",
                              "Files are kept in $BELONGINGSBOOK_DATA, or the current directory; see utility(1).");
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App command_line{"", "utility"};
  DescribeCommandLine(command_line);
  if (auto status = console::ReadCommandLine(command_line, argc, argv)) return *status;
  return console::RunOnSystemDevices("utility", [](console::SystemDevices& real) {
    utility::UtilityProgram program({real.terminal, real.files, real.hand_over});
    program.Run();
  });
}
