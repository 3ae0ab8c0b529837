// What CAVEL's screens work with: the program context (devices, console,
// colour roles), the printer, the program state and the open files.
#pragma once

#include <memory>
#include <string>

#include "cavel/cavel_state.h"
#include "console/devices.h"
#include "console/files.h"
#include "console/printer.h"
#include "console/program_context.h"

namespace cavel {

using Devices = console::Devices;

struct Cavel : console::ProgramContext {
  explicit Cavel(const Devices& devices) : console::ProgramContext(devices), printer(devices.printer) {}

  console::Printer& printer;
  CavelState state;
  std::unique_ptr<console::RecordFile> colour_file;  // "INV-MEM.DAT", read only
  std::unique_ptr<console::RecordFile> policy_file;  // "CAVEL.DAT"
  std::unique_ptr<console::RecordFile> help_file;    // "BB-HELP.DAT"
  std::string shipped_help_file;  // the installed help text, or empty
};

}  // namespace cavel
