// What every program's screens work with: the devices it was built with,
// the console, and the colour roles drawn from the user's colours. Each
// program's own object derives from it and adds its state and files.
#pragma once

#include <cstdint>

#include "console/clock.h"
#include "console/console.h"
#include "console/devices.h"
#include "console/files.h"
#include "console/hand_over.h"
#include "console/terminal.h"

namespace console {

// The user's colours: text in `fore` on `back`; arrow marks (and the
// highlight of frames) in `arrow`.
struct Palette {
  std::int16_t fore = 7;
  std::int16_t back = 0;
  std::int16_t arrow = 7;
  bool operator==(const Palette&) const = default;
};

// The colours of the settings file as they can be shown: a foreground
// above 30, below 0 or equal to the background becomes 7, a background
// above 30 or below 0 becomes 0; arrows are yellow (14) on bright white
// text, else in the text's colour.
Palette PaletteFromSettings(std::int16_t fore, std::int16_t back);

struct ProgramContext {
  ProgramContext(Terminal& terminal, FileSystem& files, Clock& clock, HandOver& hand_over)
      : files(files), clock(clock), hand_over(hand_over), con(terminal) {}
  explicit ProgramContext(const Devices& devices)
      : ProgramContext(devices.terminal, devices.files, devices.clock, devices.hand_over) {}

  FileSystem& files;
  Clock& clock;
  HandOver& hand_over;
  Console con;
  Palette colours;

  // Colour roles.
  void NormalColours() { con.Colour(colours.fore, colours.back); }
  void ReverseColours() { con.Colour(colours.back, colours.fore); }
  void ArrowColours() { con.Colour(colours.arrow, colours.back); }
  // `bright_highlight` on a bright white foreground, else the text's colour.
  void HighlightColours(int bright_highlight) {
    con.Colour(colours.fore == 15 ? bright_highlight : colours.fore, colours.back);
  }
};

}  // namespace console
