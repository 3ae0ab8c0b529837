// The screens of KARDO's shell. Each runs until it must jump and returns
// the step to jump to.
#pragma once

#include <cstdint>

#include "kardo/shell/function_keys.h"
#include "kardo/shell/index_operations.h"
#include "kardo/shell/kardo.h"
#include "kardo/shell/step.h"

namespace kardo {

// Start-up and the three re-entry points.
Step ProgramStart(console::Console& con, DisplayState& display);
Step FullRestart(console::Console& con, DisplayState& display);
Step FullRestartVideoPages(console::Console& con, DisplayState& display);
Step FullRestartLoading(console::Console& con, DisplayState& display);
Step SettingsReload(Kardo& k);

// The main menu.
Step MenuRedisplay(Kardo& k);
Step MenuLoop(Kardo& k);
Step ColourToggle(Kardo& k);
Step UtilitiesHandOver(Kardo& k);
Step PlannerHandOver(Kardo& k);
Step EndProgram(Kardo& k);
Step ImmediateEnd(Kardo& k);

// Choice of catalog and level.
Step FileNameScreen(Kardo& k);
// The catalog is held by another program: ESC ends, F1 the file-name screen.
Step CatalogLockedScreen(console::ProgramContext& program, const CatalogState& open_catalog);
Step LevelScreen(Kardo& k);
// Whether the open catalog is the one the program state names.
bool CatalogOpenAsNamed(const Kardo& k);
// When the catalog named could not be opened: the catalog open before, else
// the default one, becomes the current catalog again (stored in the
// settings file) and the program restarts on it.
Step BringBackUsableCatalog(Kardo& k);

// The error handler: tells the user what failed with `code`, repairs what
// it can and returns the step to resume at.
Step HandleDeviceError(Kardo& k, int code);
// Out of paper: called in place by the printer; returns when the user has
// loaded paper, and the output goes on with its next line.
void HandleOutOfPaper(Kardo& k);

}  // namespace kardo
