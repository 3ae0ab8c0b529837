// The program object of KARDO: the devices it was built with, the console,
// the program state and the open files of the settings and the catalog.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "console/clock.h"
#include "console/console.h"
#include "console/devices.h"
#include "console/files.h"
#include "console/hand_over.h"
#include "console/printer.h"
#include "kardo/shell/kardo_state.h"
#include "kardo/catalog_vocabulary.h"
#include "catalog/ndx/ndx_kit.h"
#include "catalog/catalog.h"
#include "catalog/catalog_lock.h"
#include "catalog/settings_file.h"

namespace kardo {

using Devices = console::Devices;

// The three indexes of the current catalog (1 DESCRIPTION, 2 MODEL#,
// 3 ID MARK) and the index search in progress.
struct IndexSet {
  explicit IndexSet(console::FileSystem& files) : kit(files) {}

  ndx::Kit kit;  // its files go through the program's file device
  NumberedArray<ndx::Handle, 3> handle{};  // indexes 1..3; 0: not open
  int lookup_index = 1;                 // the index of the last lookup
  std::string search_text;              // the text of the last lookup
};

struct Kardo {
  explicit Kardo(const Devices& devices)
      : files(devices.files), printer(devices.printer), clock(devices.clock),
        hand_over(devices.hand_over), con(devices.terminal), indexes(devices.files) {}

  console::FileSystem& files;
  console::Printer& printer;
  console::Clock& clock;
  console::HandOver& hand_over;
  console::Console con;
  KardoState state;
  std::unique_ptr<SettingsFile> settings;
  std::unique_ptr<Catalog> catalog;
  IndexSet indexes;
  CatalogLock catalog_lock;  // held from the settings reload on, while the catalog is in use

  // Redraws the first page of the entry screen from scratch; the entry
  // screen installs it (the error handler uses it after out of paper).
  std::function<void()> redraw_entry_page;

  // Colour roles.
  void NormalColours() { con.Colour(state.display.fore_colour, state.display.back_colour); }
  void ReverseColours() { con.Colour(state.display.back_colour, state.display.fore_colour); }
  // Makes `page` active and visible unless the display has a single page.
  void ShowPage(int page) {
    if (!state.display.single_page) con.screen().SetPages(page, page);
  }
};

}  // namespace kardo
