/*
 * Turns the command line into one verb's call, or shows the menu when no verb is typed.
 * DeclareCommandLine ties options and arguments to the members of one Choices and keeps a pointer
 * to each verb in Verbs; after the parse RunChosenVerb asks those pointers which verb was typed
 * and passes on the choices it needs. Parsing comes first, then the data directory is prepared,
 * then the devices are made, so a usage error ends the run before the directory is looked at.
 */
#include "utility/command_line.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "console/command_line.h"
#include "console/data_directory.h"
#include "console/hand_over.h"
#include "console/program_start.h"
#include "console/system_devices.h"
#include "claim/claim_details.h"
#include "utility/claim_verbs.h"
#include "utility/safekeeping_verbs.h"
#include "utility/serve_verb.h"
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

// CLI11 writes into these members through the references it was given, so the object must stay
// where it is until the parse is over. Verbs share members, which works because one run parses one
// verb.
struct Choices {
  // Without a value when --catalog is not typed, which differs from an empty name.
  std::optional<std::string> catalog;
  // FILE or DIR of the verb typed, whether it is read or written.
  std::string file;
  bool with_deleted = false;
  exchange::ImportOptions import;
  std::uint32_t entry = 0;
  // Optional, unlike `entry`: attachments without a number lists all entries.
  std::optional<std::uint32_t> listed_entry;
  std::vector<std::string> attach_files;
  std::string attachment_name;
  // Where --paper lands; RunChosenVerb copies it into the claim choices, as it does with --force.
  std::string paper = "a4";
  ClaimReportChoices claim;
  std::string detail_field;
  std::string detail_value;
  bool list = false;
  bool encrypt = false;
  bool force = false;
  bool raw = false;
  ServeChoices serve;

  backup::Overwrite overwrite() const { return force ? backup::Overwrite::kReplace : backup::Overwrite::kRefuse; }
};

// --force on every verb that writes a file.
void AddForce(CLI::App& verb, Choices& c) {
  verb.add_flag("--force", c.force, "Replaces FILE when it exists (never a file of the suite)");
}

// The verbs as CLI11 holds them: the one chosen is the one parsed.
struct Verbs {
  // The App objects belong to `app`, so these pointers hold only as long as it lives.
  // DeclareCommandLine sets every one, which RunChosenVerb relies on when it asks each in turn
  // without a null check.
  CLI::App* check = nullptr;
  CLI::App* rebuild = nullptr;
  CLI::App* export_csv = nullptr;
  CLI::App* export_dbf = nullptr;
  CLI::App* import_csv = nullptr;
  CLI::App* attach = nullptr;
  CLI::App* listing = nullptr;
  CLI::App* detach = nullptr;
  CLI::App* report_pdf = nullptr;
  CLI::App* report_xlsx = nullptr;
  CLI::App* report_folder = nullptr;
  CLI::App* claim_set = nullptr;
  CLI::App* claim_show = nullptr;
  CLI::App* backup = nullptr;
  CLI::App* restore = nullptr;
  CLI::App* serve = nullptr;
};

void AddIndexVerbs(CLI::App& app, Verbs& v) {
  v.check = app.add_subcommand("check", "Compares the three index files with the catalog: exit 0 when they "
                                        "match, 1 when they differ (the differences on stdout)");
  v.rebuild = app.add_subcommand("rebuild", "Builds the three index files again from the catalog");
}

void AddExchangeVerbs(CLI::App& app, Choices& c, Verbs& v) {
  CLI::App* exporting = app.add_subcommand("export", "Writes the catalog as a table: export csv, export dbf");
  // Plain "export" is a usage error: one of the tables has to follow. Only the verbs below it are
  // kept in Verbs, since the word itself does nothing.
  exporting->require_subcommand(1);
  v.export_csv = exporting->add_subcommand("csv", "A CSV file (UTF-8) of the saved entries; - for stdout");
  v.export_csv->add_flag("--deleted", c.with_deleted, "Also the entries marked deleted");
  v.export_csv->add_flag("--raw", c.raw,
                         "Texts starting with = + - @ as they are, without the ' that keeps a spreadsheet from "
                         "running them as formulas");
  AddForce(*v.export_csv, c);
  v.export_csv->add_option("FILE", c.file, "The file to write, - for stdout")->required();
  v.export_dbf = exporting->add_subcommand("dbf", "A dBASE III table that the catalog's index files index");
  v.export_dbf->add_option("FILE", c.file, "The .DBF file to write")->required();
  AddForce(*v.export_dbf, c);
  CLI::App* importing = app.add_subcommand("import", "Appends the rows of a table as new entries: import csv");
  importing->require_subcommand(1);
  v.import_csv = importing->add_subcommand(
      "csv", "A CSV file: an export of UTILITY, of Homebox, or any CSV headed by the catalog's captions");
  v.import_csv->add_flag("--dry-run", c.import.dry_run, "Checks the file and tells what would be saved; changes nothing");
  v.import_csv->add_flag("--again", c.import.again,
                         "Imports a file again whose bytes (by their SHA-256) this catalog has imported before; "
                         "without it such a file is refused");
  v.import_csv->add_option("FILE", c.file, "The file to read, - for stdin")->required();
}

std::string EntryRange() { return "1 to " + catalog::kLargestRecord.ToString(); }

// The number without its leading zeros when `typed` is decimal digits
// naming an entry (1 to the largest record), otherwise "".
std::string EntryDigits(const std::string& typed) {
  if (typed.empty() || typed.find_first_not_of("0123456789") != std::string::npos) return {};
  // "007" becomes "7"; "000" has no other digit and gives "", since entries start at 1.
  const std::size_t first = typed.find_first_not_of('0');
  if (first == std::string::npos) return {};
  std::string digits = typed.substr(first);
  const std::size_t largest = catalog::kLargestRecord.ToString().size();
  // The length is compared first: a number with more digits than the largest is out already, so
  // stoull does not meet one too long to convert, on which it would throw. Those of equal or
  // shorter length are compared by value.
  if (digits.size() > largest || std::stoull(digits) > catalog::kLargestRecord.value()) return {};
  return digits;
}

// An entry number is decimal digits and nothing else; leading zeros are
// read as decimal, as the menu's entry prompt reads them. CLI11 itself
// would take "010" as octal, "0x10" as hex and "+5" or " 5" as 5, so the
// number reaches it without its leading zeros or not at all.
CLI::Validator EntryNumberRule() {
  // CLI11 takes an empty result as accepted and any other text as the error to show. The argument
  // is a reference, so the callable can also replace what was typed.
  return CLI::Validator(
      [](std::string& typed) -> std::string {
        std::string digits = EntryDigits(typed);
        if (digits.empty()) {
          return "\"" + typed + "\" is not an entry number; entries are numbered " + EntryRange() +
                 " in decimal digits";
        }
        // From here on "010" is "10", which CLI11 converts as decimal.
        typed = std::move(digits);
        return {};
      },
      "");
}

void AddAttachmentVerbs(CLI::App& app, Choices& c, Verbs& v) {
  const CLI::Validator entry_number = EntryNumberRule();
  const std::string entry_help = "The entry's number, " + EntryRange();
  v.attach = app.add_subcommand(
      "attach", "Copies files (photos, receipts) to an entry's attachments, in the folder <catalog>.ATT beside it");
  // transform, not check: a check gets only a copy of the text, and the zeros taken off would come
  // back.
  v.attach->add_option("ENTRY", c.entry, entry_help)->required()->transform(entry_number);
  // Being a vector, it takes every argument after the entry's number, and at least one because it
  // is required.
  v.attach->add_option("FILE", c.attach_files, "The files to copy (at most 100 MiB each)")->required();
  v.listing = app.add_subcommand("attachments", "Lists the attachments of an entry, or of all entries");
  // Not required, so the member stays empty when no number is typed.
  v.listing->add_option("ENTRY", c.listed_entry, entry_help)->transform(entry_number);
  v.detach = app.add_subcommand("detach", "Removes an attachment from an entry (the copy, not the original)");
  v.detach->add_option("ENTRY", c.entry, entry_help)->required()->transform(entry_number);
  v.detach->add_option("NAME", c.attachment_name, "The attachment's name, as attachments lists it")->required();
}

// --location and --entries of the report verbs: the part of the household.
void AddPartOptions(CLI::App* verb, Choices& c) {
  // The three report verbs bind the same two members, which stay without a value when the options
  // are not typed; ReadClaimRequest makes the part from them.
  verb->add_option("--location", c.claim.location,
                   "Only the entries whose LOCATION is TEXT (compared without case and surrounding blanks)");
  verb->add_option("--entries", c.claim.entries, "Only the entries listed, as 3,7-12 (each must be saved)");
}

void AddReportVerb(CLI::App& app, Choices& c, Verbs& v) {
  CLI::App* report =
      app.add_subcommand("report", "Makes a report of the catalog: report pdf, report xlsx, report folder");
  report->require_subcommand(1);
  v.report_pdf = report->add_subcommand(
      "pdf", "The claim report: every saved entry by location with its value, the totals by location and owner");
  // As a transform the listed spelling replaces the typed one, so "Letter" arrives as "letter",
  // the text ReadClaimRequest compares with.
  v.report_pdf->add_option("--paper", c.paper, "The paper size: a4 (the default) or letter")
      ->transform(CLI::IsMember({"a4", "letter"}, CLI::ignore_case));
  AddPartOptions(v.report_pdf, c);
  v.report_pdf->add_flag("--thumbnails-only", c.claim.thumbnails_only,
                         "The compact report: thumbnails under the entries, no appendix of photos and receipts");
  v.report_pdf->add_option("FILE", c.file, "The PDF file to write")->required();
  AddForce(*v.report_pdf, c);
  v.report_xlsx = report->add_subcommand(
      "xlsx", "The contents inventory insurers ask for, as a spreadsheet: a row per entry, totals, the claim details");
  AddPartOptions(v.report_xlsx, c);
  v.report_xlsx->add_option("FILE", c.file, "The .xlsx file to write")->required();
  AddForce(*v.report_xlsx, c);
  v.report_folder = report->add_subcommand(
      "folder", "A claim folder: the PDF, the spreadsheet and a copy of every attachment, for an insurer's portal");
  v.report_folder->add_option("--paper", c.paper, "The paper size of the PDF: a4 (the default) or letter")
      ->transform(CLI::IsMember({"a4", "letter"}, CLI::ignore_case));
  AddPartOptions(v.report_folder, c);
  v.report_folder->add_flag("--thumbnails-only", c.claim.thumbnails_only, "The PDF without its appendix");
  // The folder goes into the same member as a FILE. No AddForce here: a folder is not replaced.
  v.report_folder->add_option("DIR", c.file, "The folder to write: new, or empty")->required();
}

void AddClaimVerbs(CLI::App& app, Choices& c, Verbs& v) {
  CLI::App* claim = app.add_subcommand("claim", "The claim details the reports open with: claim set, claim show");
  claim->require_subcommand(1);
  std::vector<std::string> fields;
  // The accepted names come from DetailFields, the list ClaimShowVerb prints; the help text below
  // spells them out by hand and has to be kept in step.
  for (const auto& f : claim::DetailFields()) fields.push_back(f.name);
  v.claim_set = claim->add_subcommand("set", "Sets one field of the claim details; an empty VALUE clears it");
  v.claim_set->add_option("FIELD", c.detail_field, "holder, address, phone, email, insurer, policy, claim, "
                                                     "loss-date (YYYY-MM-DD), cause or description")
      ->required()
      ->check(CLI::IsMember(fields));
  // Required but allowed to be empty: `claim set phone ""` passes an empty text, which clears the
  // field.
  v.claim_set->add_option("VALUE", c.detail_value, "The text, in UTF-8")->required();
  v.claim_show = claim->add_subcommand("show", "Shows the claim details, one field: value line each");
}

void AddSafekeepingVerbs(CLI::App& app, Choices& c, Verbs& v) {
  v.backup = app.add_subcommand(
      "backup", "Writes every file of the suite in the data directory into one .tar.gz with a MANIFEST of SHA-256s");
  // Turns FILE from the target into the source: RunChosenVerb then calls BackupListVerb, which
  // gets neither the overwrite nor the encryption choice.
  v.backup->add_flag("--list", c.list, "Shows what the backup FILE holds, each file checked against the MANIFEST");
  v.backup->add_flag("--encrypt", c.encrypt,
                     "Encrypts the backup with a passphrase, asked twice on the terminal (or the first line of the "
                     "file BELONGINGSBOOK_PASSPHRASE_FILE names)");
  v.backup->add_option("FILE", c.file, "The .tar.gz file to write (or with --list to read)")->required();
  AddForce(*v.backup, c);
  v.restore = app.add_subcommand(
      "restore", "Puts the files of a backup back into the data directory, after checking every one of them; "
                 "the files they replace are moved into BEFORE-RESTORE-<date-time>/");
  v.restore->add_option("FILE", c.file, "The .tar.gz file to read")->required();
}

void AddServeVerb(CLI::App& app, Choices& c, Verbs& v) {
  v.serve = app.add_subcommand(
      "serve", "Serves pages for a phone on the home network (pair it by the address and code shown): search, "
               "photograph belongings into their attachments, add entries");
  v.serve->add_option("--listen", c.serve.listen,
                      "ADDRESS:PORT to listen on; 127.0.0.1 and a free port unless given (0.0.0.0:8080 for a phone "
                      "on the network)");
  // At least a minute, at most 24 * 60 = 1440, a whole day; anything else is a usage error.
  v.serve->add_option("--idle-minutes", c.serve.idle_minutes, "Ends after this many minutes without a request (30)")
      ->check(CLI::Range(1, 24 * 60));
  v.serve->add_flag("--tls", c.serve.tls,
                    "HTTPS with a self-signed certificate made on first use and kept in the data directory");
}

// The options and verbs in the order --help lists them; what is typed
// goes into `c`.
Verbs DeclareCommandLine(CLI::App& app, Choices& c) {
  console::AddStandardOptions(app, "UTILITY, catalog maintenance of BelongingsBook. Without a verb it shows its menu.",
                              console::HelpFooter(console::ExecutableName("UTILITY")));
  // Lets an option the verb does not know go up to the app, so `utility check --catalog HOUSE`
  // works as well as --catalog first. Subcommands inherit this when they are created, so it has to
  // precede the Add calls below.
  app.fallthrough();
  // None is allowed, for the menu; two verbs in one run are not.
  app.require_subcommand(0, 1);
  app.add_option("--catalog", c.catalog,
                 "The catalog to work on, as typed on KARDO's file-name screen (B:HOUSE); "
                 "the current catalog of KARDO.BMS when not given");
  Verbs v;
  AddIndexVerbs(app, v);
  AddExchangeVerbs(app, c, v);
  AddAttachmentVerbs(app, c, v);
  AddReportVerb(app, c, v);
  AddClaimVerbs(app, c, v);
  AddSafekeepingVerbs(app, c, v);
  AddServeVerb(app, c, v);
  return v;
}

// The report and safekeeping verbs work with the data directory's own
// devices too; those are made only when no index or table verb was chosen.
int RunChosenVerb(const Verbs& v, const Choices& c, VerbDevices& d, console::FileSystem& files) {
  if (v.check->parsed()) return CheckVerb(d, c.catalog);
  if (v.rebuild->parsed()) return RebuildVerb(d, c.catalog);
  if (v.export_csv->parsed()) {
    return ExportCsvVerb(d, c.catalog, c.with_deleted,
                         c.raw ? exchange::FormulaText::kRaw : exchange::FormulaText::kMarked, c.file, c.overwrite());
  }
  if (v.export_dbf->parsed()) return ExportDbfVerb(d, c.catalog, c.file, c.overwrite());
  if (v.import_csv->parsed()) return ImportCsvVerb(d, c.catalog, c.import, c.file);
  if (v.serve->parsed()) return ServeVerb(d, c.catalog, c.serve);
  OwnDevices own(files);
  SafekeepingDevices s{own.data, own.outputs, own.guard};
  // A copy, since `c` is const: --paper and --force were parsed into Choices itself and are filled
  // in here. Without these lines `--paper letter` would still give A4, and an existing FILE would
  // be refused in spite of --force.
  ClaimReportChoices claim = c.claim;
  claim.paper = c.paper;
  claim.overwrite = c.overwrite();
  if (v.report_pdf->parsed()) return ReportPdfVerb(d, s, c.catalog, claim, c.file);
  if (v.report_xlsx->parsed()) return ReportXlsxVerb(d, s, c.catalog, claim, c.file);
  if (v.report_folder->parsed()) return ReportFolderVerb(d, s, c.catalog, claim, c.file);
  if (v.claim_set->parsed()) return ClaimSetVerb(d, s, c.detail_field, c.detail_value);
  if (v.claim_show->parsed()) return ClaimShowVerb(d, s);
  // getenv gives null when the variable is not set, and that is passed on as it is. The source is
  // made here because none of the verbs above takes a passphrase.
  auto passphrases = backup::MakePassphraseSource(std::getenv(backup::kPassphraseFileVariable));
  if (v.backup->parsed()) {
    return c.list ? BackupListVerb(d, c.file, *passphrases)
                  : BackupVerb(d, s, c.file, c.overwrite(), c.encrypt, *passphrases);
  }
  if (v.restore->parsed()) return RestoreVerb(d, s, c.file, *passphrases);
  if (v.attach->parsed()) return AttachVerb(d, c.catalog, c.entry, c.attach_files);
  if (v.listing->parsed()) return AttachmentsVerb(d, c.catalog, c.listed_entry);
  if (v.detach->parsed()) return DetachVerb(d, c.catalog, c.entry, c.attachment_name);
  // Reached when a verb was declared but has no line above, so a new verb needs both.
  return kExitError;
}

// A verb works in the data directory: one that cannot be used ends the
// run with the reason on one line.
int RunVerbInDataDirectory(const Verbs& v, const Choices& c) {
  const std::string data_directory = console::DataDirectoryFromEnvironment();
  // A reason means the directory cannot be used; it goes to stderr, and no device is made.
  if (const auto reason = console::PrepareDataDirectory(data_directory)) {
    std::cerr << console::DataDirectoryRefusal("utility", data_directory, *reason) << "\n";
    return kExitError;
  }
  console::PosixFileSystem files(console::FileNaming::FromEnvironment());
  console::SystemClock clock;
  VerbDevices d{files, clock, std::cin, std::cout, std::cerr};
  return RunChosenVerb(v, c, d, files);
}

}  // namespace

// `app` and `c` live until the verb has returned: the parse writes into `c`, and the pointers in
// `verbs` lead into `app`.
int RunUtility(int argc, char** argv) {
  CLI::App app{"", "utility"};
  Choices c;
  const Verbs verbs = DeclareCommandLine(app, c);
  // A status means the run is over, be it for --help or a usage error; without one the parse has
  // filled `c`.
  if (auto status =
          console::ReadCommandLine(app, argc, argv, std::cout, std::cerr, console::UsageOnError::kOneLine)) {
    return *status;
  }
  if (app.get_subcommands().empty()) return RunMenu();
  return RunVerbInDataDirectory(verbs, c);
}

}  // namespace utility
