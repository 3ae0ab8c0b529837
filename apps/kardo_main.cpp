// KARDO, the inventory program: its command line, then the program on the
// real devices.
#include "console/command_line.h"
#include "console/program_start.h"
#include "kardo/program.h"

int main(int argc, char** argv) {
  CLI::App command_line{"", "kardo"};
  console::AddStandardOptions(command_line, "KARDO, the household inventory of BelongingsBook.",
                              console::HelpFooter("kardo"));
  if (auto status = console::ReadCommandLine(command_line, argc, argv)) return *status;
  return console::RunOnSystemDevices("kardo", [](console::SystemDevices& real) {
    kardo::KardoProgram program(real.devices());
    program.Run();
  });
}
