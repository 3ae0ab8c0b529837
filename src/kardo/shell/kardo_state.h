// KARDO's program state: one instance for the run of the program, owned by
// the program object. Names follow the program's own vocabulary.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "kardo/storage/header_file.h"

namespace kardo {

struct KardoState {
  // Colours and display.
  std::int16_t fore_colour = 7;
  std::int16_t back_colour = 0;
  std::int16_t arrow_colour = 7;
  bool single_page = false;
  bool first_start = false;

  // The current catalog.
  std::string data_file_name;
  std::string short_name;
  std::string da2_name, da3_name, inv_name;
  bool index_in_use = false;
  bool index_configured = false;
  std::int16_t level = 0;
  std::string level_name;
  double entry_count = 0;
  double current_entry = 1;
  double last_saved_entry = 1;
  Labels labels{};

  // Main menu.
  int menu_item = 1;
  int ScreenMode = 0;

  // Screen state reset by every menu redisplay.
  bool index_search_in_progress = false;
  int current_page = 1;                      // page of the entry screen
  std::array<bool, 4> page_drawn{};          // [1]..[3]: the entry-screen pages drawn
  std::int16_t index_result = 0;             // the shared index result code
  double running_total = 0;                  // running value total of shown entries
  int correction_count = 0;                  // name corrections of the error handler
  double search_start_entry = 1;

  // Set once the program is ending: from then on any failure ends it silently.
  bool ending = false;
};

}  // namespace kardo
