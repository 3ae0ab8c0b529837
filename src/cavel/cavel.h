// What CAVEL's screens work with: the devices it was built with, the
// console, the program state, the open files, and the colour roles.
#pragma once

#include <memory>
#include <string>

#include "cavel/cavel_state.h"
#include "console/clock.h"
#include "console/console.h"
#include "console/devices.h"
#include "console/files.h"
#include "console/hand_over.h"
#include "console/printer.h"

namespace cavel {

using Devices = console::Devices;

struct Cavel {
  explicit Cavel(const Devices& devices)
      : files(devices.files), printer(devices.printer), clock(devices.clock),
        hand_over(devices.hand_over), con(devices.terminal) {}

  console::FileSystem& files;
  console::Printer& printer;
  console::Clock& clock;
  console::HandOver& hand_over;
  console::Console con;
  CavelState state;
  std::unique_ptr<console::RecordFile> colour_file;  // "INV-MEM.DAT", read only
  std::unique_ptr<console::RecordFile> policy_file;  // "CAVEL.DAT"
  std::unique_ptr<console::RecordFile> help_file;    // "BB-HELP.DAT"
  std::string shipped_help_file;  // the installed help text, or empty

  // Colour roles: normal text, reverse video, and the highlight of frames
  // and the total's label (`bright_highlight` on a bright white foreground).
  void NormalColours() { con.Colour(state.fore_colour, state.back_colour); }
  void ReverseColours() { con.Colour(state.back_colour, state.fore_colour); }
  void HighlightColours(int bright_highlight) {
    con.Colour(state.fore_colour == 15 ? bright_highlight : state.fore_colour, state.back_colour);
  }
};

}  // namespace cavel
