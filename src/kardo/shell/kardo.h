// The program object of KARDO: the program context (devices, console,
// colour roles), the printer, the program state and the open files of the
// settings and the catalog.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>

#include "console/devices.h"
#include "console/files.h"
#include "console/printer.h"
#include "console/program_context.h"
#include "kardo/shell/kardo_state.h"
#include "kardo/catalog_vocabulary.h"
#include "catalog/entry_indexes.h"
#include "catalog/catalog.h"
#include "catalog/catalog_lock.h"
#include "catalog/settings_file.h"

namespace kardo {

using Devices = console::Devices;

// The three indexes of the current catalog (1 DESCRIPTION, 2 MODEL#,
// 3 ID MARK) and the index search in progress.
struct IndexSet : catalog::EntryIndexes {
  explicit IndexSet(console::FileSystem& files) : EntryIndexes(files) {}

  int lookup_index = 1;                 // the index of the last lookup
  std::string search_text;              // the text of the last lookup
};

struct Kardo : console::ProgramContext {
  explicit Kardo(const Devices& devices)
      : console::ProgramContext(devices), printer(devices.printer), indexes(devices.files) {}

  console::Printer& printer;
  KardoState state;
  std::unique_ptr<SettingsFile> settings;
  std::unique_ptr<Catalog> catalog;  // none until the first settings reload has opened one
  IndexSet indexes;
  CatalogLock catalog_lock;  // held from the settings reload on, while the catalog is in use

  // Redraws the first page of the entry screen from scratch; the entry
  // screen installs it (the error handler uses it after out of paper).
  std::function<void()> redraw_entry_page;

  // The open catalog. Only the settings reload and the file-name and level
  // screens run before one is open (and ask `catalog` whether there is
  // one); every other screen is reached through the menu, which the
  // settings reload shows once it has opened the catalog, and takes it here.
  Catalog& open_catalog() const {
    if (!catalog) throw std::logic_error("KARDO: a screen that needs the catalog ran before it was opened");
    return *catalog;
  }

  // Makes `page` active and visible unless the display has a single page.
  void ShowPage(int page) {
    if (!state.display.single_page) con.screen().SetPages(page, page);
  }
};

}  // namespace kardo
