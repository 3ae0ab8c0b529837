/*
 * Runs the report, backup and restore verbs from start to end: it reads the arguments with CLI11,
 * does the work and tells the result on the given output stream. HasVerb lets a caller find out
 * beforehand whether there is a verb to run; RunVerbs then parses into local variables and passes
 * them to Report, Backup, List or Restore. Those four return 0 or throw, and RunVerbs turns a
 * refused archive or a device error into a message and exit status 1.
 */
#include "utility/command_line/verbs.h"

#include <CLI/CLI.hpp>
#include <string_view>

#include "console/device_error.h"
#include "kardo/storage/catalog_names.h"
#include "kardo/storage/settings_file.h"
#include "utility/backup/backup.h"
#include "utility/claim_report/claim_data.h"
#include "utility/claim_report/claim_report.h"
#include "utility/claim_report/money.h"

namespace utility {
namespace {

struct ReportArguments {
  std::string catalog;
  std::string paper = "a4";
  std::string file;
};

// The catalog a report is about: the one named, else the current one of the
// settings file (read without creating it).
kardo::CatalogNames CatalogToReport(VerbDevices& d, const std::string& named) {
  // A name without a dot gets .DAT, so B:HOUSE becomes B:HOUSE.DAT, 11 characters long and within
  // the limit of 14; a name with a dot is taken as typed.
  if (!named.empty()) {
    const std::string stored = named.find('.') == std::string::npos ? named + ".DAT" : named;
    if (!kardo::IsUsableDataFileName(stored) || stored.size() > 14) {
      throw console::DeviceError(console::error_code::kBadFileName, "\"" + named + "\" is not a catalog name");
    }
    const kardo::CatalogNames names = kardo::DeriveCatalogNames(stored);
    // The catalog counts as missing only when neither its data file nor its inv_name file exists.
    if (!d.files.Exists(names.data_file_name) && !d.files.Exists(names.inv_name)) {
      throw console::DeviceError(console::error_code::kFileNotFound, "there is no catalog " + names.short_name);
    }
    return names;
  }
  std::string stored = kardo::kDefaultDataFileName;
  if (d.files.Exists(kardo::kSettingsFileName)) stored = kardo::SettingsFile(d.files).Read(1).data_file_name();
  return kardo::DeriveCatalogNames(stored);
}

int Report(VerbDevices& d, const ReportArguments& a) {
  const claim::ClaimData data = claim::ReadClaimData(d.files, CatalogToReport(d, a.catalog));
  claim::ReportOptions options;
  // Compares with the lower-case word, which RunVerbs makes sure of; any other spelling would give
  // A4.
  options.paper = a.paper == "letter" ? claim::Paper::kLetter : claim::Paper::kA4;
  options.date = d.clock.Now();
  const int pages = claim::WriteClaimReport(data, options, d.outputs, a.file);
  d.out << "Wrote " << a.file << ": the catalog " << data.catalog_name << ", " << claim::Count(data.entries.size())
        << (data.entries.size() == 1 ? " entry" : " entries") << ", total value " << claim::Money(data.total) << ", "
        << pages << (pages == 1 ? " page" : " pages") << ".\n";
  return 0;
}

int Backup(VerbDevices& d, const std::string& file) {
  const auto manifest = backup::WriteBackup(d.data, d.guard, d.outputs, file, d.clock.Now());
  std::uint64_t bytes = 0;
  // Adds up the sizes in the manifest, so the message tells the size of the files backed up, not
  // of the .tar.gz.
  for (const auto& line : manifest) bytes += line.size;
  d.out << "Wrote " << file << ": " << manifest.size() << (manifest.size() == 1 ? " file" : " files") << " of "
        << d.data.path() << ", " << bytes << " bytes.\n";
  return 0;
}

int List(VerbDevices& d, const std::string& file) {
  // The archive is read and checked before the first line is printed, so one that is refused here
  // leaves no partial list.
  const backup::CheckedArchive archive = backup::ReadCheckedArchive(file);
  for (const auto& line : archive.manifest) {
    std::string size = std::to_string(line.size);
    // Right-aligns the sizes: 1234 gets eight blanks in front, and a number of more than 12 digits
    // is printed whole.
    if (size.size() < 12) size.insert(0, 12 - size.size(), ' ');
    d.out << size << "  " << line.name << "  " << line.sha256 << "\n";
  }
  d.out << archive.manifest.size() << (archive.manifest.size() == 1 ? " file" : " files")
        << ", each matching its size and SHA-256 in the MANIFEST.\n";
  return 0;
}

int Restore(VerbDevices& d, const std::string& file) {
  // Has to come before RestoreArchive: an archive that is refused throws here, with the data
  // directory still untouched.
  const backup::CheckedArchive archive = backup::ReadCheckedArchive(file);
  const backup::RestoreResult result = backup::RestoreArchive(d.data, d.guard, archive, d.clock.Now());
  d.out << "Restored " << result.restored.size() << (result.restored.size() == 1 ? " file" : " files") << " from "
        << file << " into " << d.data.path() << ".\n";
  if (!result.saved_folder.empty()) {
    d.out << "The " << result.moved.size() << (result.moved.size() == 1 ? " file" : " files") << " it replaced are in "
          << d.data.path() << "/" << result.saved_folder << "/.\n";
  }
  return 0;
}

}  // namespace

bool HasVerb(int argc, const char* const* argv) {
  // The program's name is argv[0], so the verb is looked for in argv[1] and has to match exactly.
  if (argc < 2) return false;
  const std::string_view first = argv[1];
  return first == "report" || first == "backup" || first == "restore";
}

int RunVerbs(int argc, const char* const* argv, VerbDevices& d) {
  CLI::App app{"UTILITY, the catalog maintenance program of BelongingsBook", "utility"};
  app.require_subcommand(1);

  ReportArguments report;
  CLI::App* report_cmd = app.add_subcommand("report", "Make a report of a catalog");
  report_cmd->require_subcommand(1);
  CLI::App* pdf = report_cmd->add_subcommand("pdf", "The claim-ready inventory report as a PDF");
  pdf->add_option("--catalog", report.catalog, "The catalog (default: the current one)");
  // A check tests the word but leaves it as typed, so Letter passes here and is made lower-case
  // after parsing.
  pdf->add_option("--paper", report.paper, "Paper size")->check(CLI::IsMember({"a4", "letter"}, CLI::ignore_case));
  pdf->add_option("FILE", report.file, "The PDF to write")->required();

  std::string backup_file;
  bool list = false;
  CLI::App* backup_cmd = app.add_subcommand("backup", "Back up the suite's files of the data directory (.tar.gz)");
  backup_cmd->add_flag("--list", list, "Show what the archive FILE holds, checked against its MANIFEST");
  backup_cmd->add_option("FILE", backup_file, "The archive")->required();

  std::string restore_file;
  CLI::App* restore_cmd = app.add_subcommand("restore", "Restore the data directory's files from a backup");
  restore_cmd->add_option("FILE", restore_file, "The archive")->required();

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // CLI11 reports --help through the same exception, with status 0; its various error codes all
    // become 2.
    const int status = app.exit(error, d.out, d.err);
    return status == 0 ? 0 : 2;
  }
  for (auto& c : report.paper) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  try {
    if (*pdf) return Report(d, report);
    if (*backup_cmd) return list ? List(d, backup_file) : Backup(d, backup_file);
    if (*restore_cmd) return Restore(d, restore_file);
  } catch (const backup::ArchiveRefused& refused) {
    d.err << "utility: " << refused.what() << "\n";
    return 1;
  } catch (const console::DeviceError& error) {
    d.err << "utility: " << error.what() << "\n";
    return 1;
  }
  // With require_subcommand on both levels, one of the tests above holds once parsing has
  // succeeded.
  return 2;
}

}  // namespace utility
