// The entry points of KARDO. Every screen runs until it must jump and
// returns the step to jump to; the dispatch loop runs the step's screen.
#pragma once

namespace kardo {

enum class Step {
  kProgramStart,
  kFullRestart,            // the full restart, then the settings reload
  kFullRestartVideoPages,  // resume inside the full restart at its video pages
  kFullRestartLoading,     // resume inside the full restart after its video pages
  kSettingsReload,         // the settings reload, then the menu redisplay
  kMenuRedisplay,          // draws the main menu, then the menu loop
  kMenuLoop,
  kColourToggle,
  kFileNameScreen,
  kLevelScreen,
  kUtilitiesHandOver,
  kPlannerHandOver,
  kEndProgram,             // the closing message, then the program ends
  kImmediateEnd,           // the program ends at once, without a message
  kNewEntryStart,          // main-menu item 1
  kEditStart,              // main-menu item 2
  kSearchScreen,           // main-menu item 3
  kFinished,               // the dispatch loop stops
};

}  // namespace kardo
