// CAVEL, the insurance planner: its command line, then the program on the
// real devices.
#include "cavel/cavel_program.h"
#include "cavel/help_file.h"
#include "console/command_line.h"
#include "console/hand_over.h"
#include "console/program_start.h"

int main(int argc, char** argv) {
  CLI::App command_line{"", "cavel"};
  console::AddStandardOptions(command_line, "CAVEL, the life-insurance planner of BelongingsBook.",
                              console::HelpFooter("cavel"));
  if (auto status = console::ReadCommandLine(command_line, argc, argv)) return *status;
  return console::RunOnSystemDevices("cavel", [](console::SystemDevices& real) {
    cavel::CavelProgram program(real.devices(), cavel::ShippedHelpFile(console::ExecHandOver::OwnDirectory()));
    program.Run();
  });
}
