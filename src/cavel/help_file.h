// CAVEL's help: the pages of "BB-HELP.DAT" (75-byte lines; records 163 to
// 175 for the planner menu, 176 to 191 for the worksheet, 192 to 206 for
// the policy screen), the screen each help step comes back to, and the
// copy of the installed help text into a data directory that has none.
#pragma once

#include <cstdint>
#include <string>

#include "cavel/step.h"
#include "console/files.h"

namespace cavel {

struct HelpPage {
  std::uint32_t first_record;
  std::uint32_t last_record;
  int text_rows;        // rows of the frame for text, from row 3
  bool cleared_screen;  // the menu's page; the others are drawn over their screen
};

HelpPage HelpPageOf(Step help);
// The screen a help step was asked for from, drawn again after it.
Step HelpOrigin(Step help);

// The help text installed with the programs: beside them (the build) or in
// the installation's share/belongingsbook/; empty when there is none.
std::string ShippedHelpFile(const std::string& program_directory);

// Copies the help text at `shipped` (when readable) into "BB-HELP.DAT" of
// the data directory when that file is missing or empty; a help file with
// anything in it is the user's and stays as it is.
void SeedHelpFile(console::FileSystem& files, const std::string& shipped);

}  // namespace cavel
