#include "utility/command_line.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "console/command_line.h"
#include "console/data_directory.h"
#include "console/program_start.h"
#include "console/system_devices.h"
#include "utility/safekeeping_verbs.h"
#include "utility/utility.h"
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
  std::uint32_t entry = 0;
  std::optional<std::uint32_t> listed_entry;
  std::vector<std::string> attach_files;
  std::string attachment_name;
  std::string paper = "a4";
  bool list = false;
  bool encrypt = false;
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
  const auto entry_range = CLI::Range(std::uint32_t{1}, std::uint32_t{4000000000u});
  CLI::App* attach = app.add_subcommand(
      "attach", "Copies files (photos, receipts) to an entry's attachments, in the folder <catalog>.ATT beside it");
  attach->add_option("ENTRY", c.entry, "The entry's number")->required()->check(entry_range);
  attach->add_option("FILE", c.attach_files, "The files to copy (at most 100 MiB each)")->required();
  CLI::App* listing = app.add_subcommand("attachments", "Lists the attachments of an entry, or of all entries");
  listing->add_option("ENTRY", c.listed_entry, "The entry's number")->check(entry_range);
  CLI::App* detach = app.add_subcommand("detach", "Removes an attachment from an entry (the copy, not the original)");
  detach->add_option("ENTRY", c.entry, "The entry's number")->required()->check(entry_range);
  detach->add_option("NAME", c.attachment_name, "The attachment's name, as attachments lists it")->required();

  CLI::App* report = app.add_subcommand("report", "Makes a report of the catalog: report pdf");
  report->require_subcommand(1);
  CLI::App* report_pdf = report->add_subcommand(
      "pdf", "The claim report: every saved entry by location with its value, the totals by location and owner");
  report_pdf->add_option("--paper", c.paper, "The paper size: a4 (the default) or letter")
      ->transform(CLI::IsMember({"a4", "letter"}, CLI::ignore_case));
  report_pdf->add_option("FILE", c.file, "The PDF file to write")->required();
  CLI::App* backup = app.add_subcommand(
      "backup", "Writes every file of the suite in the data directory into one .tar.gz with a MANIFEST of SHA-256s");
  backup->add_flag("--list", c.list, "Shows what the backup FILE holds, each file checked against the MANIFEST");
  backup->add_flag("--encrypt", c.encrypt,
                   "Encrypts the backup with a passphrase, asked twice on the terminal (or the first line of the file "
                   "BELONGINGSBOOK_PASSPHRASE_FILE names)");
  backup->add_option("FILE", c.file, "The .tar.gz file to write (or with --list to read)")->required();
  CLI::App* restore = app.add_subcommand(
      "restore", "Puts the files of a backup back into the data directory, after checking every one of them; "
                 "the files they replace are moved into BEFORE-RESTORE-<date-time>/");
  restore->add_option("FILE", c.file, "The .tar.gz file to read")->required();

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
  OwnDevices own(files);
  SafekeepingDevices s{own.data, own.outputs, own.guard};
  if (report_pdf->parsed()) return ReportPdfVerb(d, s, c.catalog, c.paper, c.file);
  auto passphrases = attachments::MakePassphraseSource(std::getenv(attachments::kPassphraseFileVariable));
  if (backup->parsed()) {
    return c.list ? BackupListVerb(d, c.file, *passphrases) : BackupVerb(d, s, c.file, c.encrypt, *passphrases);
  }
  if (restore->parsed()) return RestoreVerb(d, s, c.file, *passphrases);
  if (attach->parsed()) return AttachVerb(d, c.catalog, c.entry, c.attach_files);
  if (listing->parsed()) return AttachmentsVerb(d, c.catalog, c.listed_entry);
  if (detach->parsed()) return DetachVerb(d, c.catalog, c.entry, c.attachment_name);
  return kExitError;
}

}  // namespace utility
