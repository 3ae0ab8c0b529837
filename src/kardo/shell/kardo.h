// The program object of KARDO: the program context (devices, console,
// colour roles), the printer, the program state, the open settings file and
// the open catalog.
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
#include "kardo/shell/open_catalog.h"
#include "kardo/catalog_vocabulary.h"
#include "catalog/settings_file.h"

namespace kardo {

using Devices = console::Devices;

struct Kardo : console::ProgramContext {
  explicit Kardo(const Devices& devices)
      : console::ProgramContext(devices), printer(devices.printer) {}

  console::Printer& printer;
  KardoState state;
  std::unique_ptr<SettingsFile> settings;

  // Redraws the first page of the entry screen from scratch; the entry
  // screen installs it (the error handler uses it after out of paper).
  std::function<void()> redraw_entry_page;

  // The open catalog. Only the settings reload, the file-name and level
  // screens, the error handler and the program's end run before one is
  // open (and ask `catalog_if_open`); every other screen is reached through
  // the menu, which the settings reload shows once it has opened the
  // catalog, and takes it here at its start.
  OpenCatalog& open_catalog() const {
    if (!open_catalog_) throw std::logic_error("KARDO: a screen that needs the catalog ran before it was opened");
    return *open_catalog_;
  }
  OpenCatalog* catalog_if_open() const { return open_catalog_.get(); }
  // The catalog the settings reload has opened whole replaces the one open
  // before, which lets go of its files, indexes and lock only now.
  void ReplaceOpenCatalog(std::unique_ptr<OpenCatalog> opened) { open_catalog_ = std::move(opened); }

  // Makes `page` active and visible unless the display has a single page.
  void ShowPage(int page) {
    if (!state.display.single_page) con.screen().SetPages(page, page);
  }

 private:
  std::unique_ptr<OpenCatalog> open_catalog_;  // none until the first settings reload has opened one
};

}  // namespace kardo
