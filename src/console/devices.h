// The devices a program is built with: the terminal, the files, the
// printer, the clock and the hand-over to another program. Tests hand in
// scripted ones.
#pragma once

#include "console/clock.h"
#include "console/files.h"
#include "console/hand_over.h"
#include "console/printer.h"
#include "console/terminal.h"

namespace console {

struct Devices {
  Terminal& terminal;
  FileSystem& files;
  Printer& printer;
  Clock& clock;
  HandOver& hand_over;
};

}  // namespace console
