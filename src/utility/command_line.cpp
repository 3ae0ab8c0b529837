#include "utility/command_line.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "console/command_line.h"
#include "console/data_directory.h"
#include "console/program_start.h"
#include "console/system_devices.h"
#include "utility/utility_program.h"
#include "utility/verbs.h"

namespace utility {
namespace {

// The menu on the terminal, as when KARDO starts UTILITY.
int RunMenu() {
  return console::RunOnSystemDevices("utility", [](console::SystemDevices& real) {
    UtilityProgram program({real.terminal, real.files, real.clock, real.hand_over});
    program.Run();
  });
}

struct Choices {
  std::optional<std::string> catalog;
  std::string file;
  bool with_deleted = false;
  bool dry_run = false;
};

}  // namespace

int RunUtility(int argc, char** argv) {
  CLI::App app{"", "utility"};
  console::AddStandardOptions(app, "UTILITY, catalog maintenance of BelongingsBook. Without a verb it shows its menu.",
                              "Files are kept in $BELONGINGSBOOK_DATA, or the current directory; see utility(1).");
  app.fallthrough();
  app.require_subcommand(0, 1);
  Choices c;
  app.add_option("--catalog", c.catalog,
                 "The catalog to work on, as typed on KARDO's file-name screen (B:HOUSE); "
                 "the current catalog of KARDO.BMS when not given");

  CLI::App* check = app.add_subcommand("check", "Compares the three index files with the catalog: exit 0 when they "
                                                "match, 1 when they differ (the differences on stdout)");
  CLI::App* rebuild = app.add_subcommand("rebuild", "Builds the three index files again from the catalog");
  CLI::App* exporting = app.add_subcommand("export", "Writes the catalog as a table: export csv, export dbf");
  exporting->require_subcommand(1);
  CLI::App* export_csv = exporting->add_subcommand("csv", "A CSV file (UTF-8) of the saved entries; - for stdout");
  export_csv->add_flag("--deleted", c.with_deleted, "Also the entries marked deleted");
  export_csv->add_option("FILE", c.file, "The file to write, - for stdout")->required();
  CLI::App* export_dbf = exporting->add_subcommand("dbf", "A dBASE III table that the catalog's index files index");
  export_dbf->add_option("FILE", c.file, "The .DBF file to write")->required();
  CLI::App* importing = app.add_subcommand("import", "Appends the rows of a table as new entries: import csv");
  importing->require_subcommand(1);
  CLI::App* import_csv = importing->add_subcommand(
      "csv", "A CSV file: an export of UTILITY, of Homebox, or any CSV headed by the catalog's captions");
  import_csv->add_flag("--dry-run", c.dry_run, "Checks the file and tells what would be saved; changes nothing");
  import_csv->add_option("FILE", c.file, "The file to read, - for stdin")->required();

  if (auto status =
          console::ReadCommandLine(app, argc, argv, std::cout, std::cerr, console::UsageOnError::kOneLine)) {
    return *status;
  }

  if (app.get_subcommands().empty()) return RunMenu();
  const std::string data_directory = console::DataDirectoryFromEnvironment();
  if (const std::string reason = console::PrepareDataDirectory(data_directory); !reason.empty()) {
    std::cerr << "utility: cannot use the data directory " << data_directory << " (BELONGINGSBOOK_DATA): " << reason
              << "\n";
    return kExitError;
  }
  console::PosixFileSystem files(console::FileNaming::FromEnvironment());
  console::SystemClock clock;
  VerbDevices d{files, clock, std::cin, std::cout, std::cerr};
  if (check->parsed()) return CheckVerb(d, c.catalog);
  if (rebuild->parsed()) return RebuildVerb(d, c.catalog);
  if (export_csv->parsed()) return ExportCsvVerb(d, c.catalog, c.with_deleted, c.file);
  if (export_dbf->parsed()) return ExportDbfVerb(d, c.catalog, c.file);
  if (import_csv->parsed()) return ImportCsvVerb(d, c.catalog, c.dry_run, c.file);
  return kExitError;
}

}  // namespace utility
