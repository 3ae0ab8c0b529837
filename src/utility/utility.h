// What UTILITY's screens work with: the devices it was built with, the
// console, the program state and the open settings file.
#pragma once

#include <memory>

#include "console/clock.h"
#include "console/console.h"
#include "console/files.h"
#include "console/hand_over.h"
#include "kardo/storage/catalog_lock.h"
#include "kardo/storage/settings_file.h"
#include "utility/utility_state.h"

namespace utility {

struct Devices {
  console::Terminal& terminal;
  console::FileSystem& files;
  console::Clock& clock;
  console::HandOver& hand_over;
};

struct Utility {
  explicit Utility(const Devices& devices)
      : files(devices.files), clock(devices.clock), hand_over(devices.hand_over), con(devices.terminal) {}

  console::FileSystem& files;
  console::Clock& clock;
  console::HandOver& hand_over;
  console::Console con;
  UtilityState state;
  std::unique_ptr<kardo::SettingsFile> settings;  // "KARDO.BMS", opened at start-up
  kardo::CatalogLock catalog_lock;                // the current catalog, held from start-up on

  // Colour roles, as in the other two programs.
  void NormalColours() { con.Colour(state.fore_colour, state.back_colour); }
  void ReverseColours() { con.Colour(state.back_colour, state.fore_colour); }
  void ArrowColours() { con.Colour(state.arrow_colour, state.back_colour); }
};

}  // namespace utility
