// What UTILITY's screens work with: the program context (devices, console,
// colour roles), its report and backup devices, the program state and the
// open settings file.
#pragma once

#include <memory>

#include "console/clock.h"
#include "console/files.h"
#include "console/hand_over.h"
#include "console/program_context.h"
#include "catalog/catalog_lock.h"
#include "catalog/settings_file.h"
#include "backup/backup.h"
#include "backup/catalog_locks.h"
#include "backup/data_folder.h"
#include "console/output_file.h"
#include "utility/utility_state.h"

namespace utility {

// The devices UTILITY is built with. The report and backup devices may be
// left out: the real ones are then used (the data directory is the folder
// of the settings file's path).
struct Devices {
  console::Terminal& terminal;
  console::FileSystem& files;
  console::Clock& clock;
  console::HandOver& hand_over;
  console::OutputFiles* outputs = nullptr;
  backup::DataFolder* data = nullptr;
  backup::CatalogGuard* guard = nullptr;
};

// The real report and backup devices, for those a program was not given.
struct OwnDevices {
  explicit OwnDevices(console::FileSystem& files);
  console::PosixOutputFiles outputs;
  backup::PosixDataFolder data;
  backup::CatalogLocks guard;
};

struct Utility : console::ProgramContext {
  explicit Utility(const Devices& devices)
      : console::ProgramContext(devices.terminal, devices.files, devices.clock, devices.hand_over), own(files),
        outputs(devices.outputs ? *devices.outputs : own.outputs), data(devices.data ? *devices.data : own.data),
        guard(devices.guard ? *devices.guard : own.guard) {}

  OwnDevices own;
  console::OutputFiles& outputs;
  backup::DataFolder& data;
  backup::CatalogGuard& guard;
  UtilityState state;
  std::unique_ptr<catalog::SettingsFile> settings;  // "KARDO.BMS", opened at start-up
  catalog::CatalogLock catalog_lock;                // the current catalog, held from start-up on
};

}  // namespace utility
