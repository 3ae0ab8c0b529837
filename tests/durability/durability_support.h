// KARDO and UTILITY run on the files of a directory until their keys are
// used up or the file device stops them, and the checks of a catalog after
// the next start: its main and header files as expected, its three
// indexes holding exactly the keys its entries give them (UTILITY's own
// check), each index sound for our strict tree check and read by Perl's
// XBase reader with the same keys.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "console/clock.h"
#include "console/hand_over.h"
#include "console/scripted_terminal.h"
#include "kardo/program.h"
#include "catalog/catalog_names.h"
#include "catalog/ndx/ndx_check.h"
#include "catalog/ndx/ndx_file.h"
#include "catalog/ndx/ndx_kit.h"
#include "catalog/ndx/ndx_test_support.h"
#include "support/capturing_printer.h"
#include "support/screen_text.h"
#include "support/fault_files.h"
#include "support/temp_dir.h"
#include "catalog/maintenance/catalog_facts.h"
#include "catalog/maintenance/index_check.h"
#include "utility/utility_program.h"
#include "utility/verbs.h"

namespace durability {

enum class RunEnd { kKeysUsedUp, kStopped, kEnded };

template <class Run>
RunEnd RunUntilEnd(Run run) {
  try {
    run();
    return RunEnd::kEnded;
  } catch (const console::ScriptEnded&) {
    return RunEnd::kKeysUsedUp;
  } catch (const console::RecordingHandOver::Started&) {
    return RunEnd::kEnded;
  } catch (const testing_support::ProgramStopped&) {
    return RunEnd::kStopped;
  }
}

// One run of KARDO; `screen` (when given) receives what it showed last.
inline RunEnd RunKardo(console::FileSystem& files, const std::string& keys, std::string* screen = nullptr) {
  console::ScriptedTerminal terminal;
  terminal.Type(keys);
  testing_support::CapturingPrinter printer;
  console::FixedClock clock{console::DateTime{1989, 6, 15, 14, 3, 27}};
  console::RecordingHandOver hand_over;
  auto program = std::make_unique<kardo::KardoProgram>(kardo::Devices{terminal, files, printer, clock, hand_over});
  const RunEnd end = RunUntilEnd([&] { program->Run(); });
  if (screen != nullptr) *screen = testing_support::ScreenDump(program->kardo().con.screen());
  return end;
}

inline RunEnd RunUtility(console::FileSystem& files, const std::string& keys, std::string* screen = nullptr) {
  console::ScriptedTerminal terminal;
  terminal.Type(keys);
  console::RecordingHandOver hand_over;
  console::FixedClock clock{console::DateTime{1989, 6, 15, 14, 3, 27}};
  auto program = std::make_unique<utility::UtilityProgram>(utility::Devices{terminal, files, clock, hand_over});
  const RunEnd end = RunUntilEnd([&] { program->Run(); });
  if (screen != nullptr) *screen = testing_support::ScreenDump(program->utility().con.screen());
  return end;
}

// UTILITY's verb `import csv` of the CSV file at `csv_path` into the
// current catalog of `files`, as the command line runs it: its exit
// status, what it wrote on stderr in `err`. A stop of the device passes
// out of it as ProgramStopped.
inline int RunImportVerb(console::FileSystem& files, const std::string& csv_path, std::string* err = nullptr,
                         const exchange::ImportOptions& options = {}) {
  std::istringstream in;
  std::ostringstream out, errors;
  console::FixedClock clock{console::DateTime{1989, 6, 15, 14, 3, 27}};
  utility::VerbDevices d{files, clock, in, out, errors};
  const int status = utility::ImportCsvVerb(d, std::nullopt, options, csv_path);
  if (err != nullptr) *err = errors.str();
  return status;
}

// Copies catalog-2000 into `dir` and runs `run(files)` on a device that
// stops the program at the k-th change; true when it did stop there.
template <class Run>
bool StopFixtureRunAt(const testing_support::TempDir& dir, long k, Run run) {
  dir.CopyFrom(BB_FIXTURES_DIR "/catalog-2000");
  testing_support::FaultFileSystem stopping(console::FileNaming{dir.str(), {}});
  stopping.StopAt(k);
  // The last changes of a run are made while the program closes its files
  // (journals removed): the run then ends as usual, stopped all the same.
  run(stopping);
  return stopping.stopped();
}

// The catalog KARDO of `dir` agrees with its indexes: UTILITY's check finds
// nothing (entries saved past the count included), and each index file
// passes the strict tree check and reads the same in Perl's XBase.
inline void ExpectIndexesAgree(const testing_support::TempDir& dir, const std::string& where) {
  console::PosixFileSystem files(console::FileNaming{dir.str(), {}});
  const catalog::CatalogNames names = catalog::DeriveCatalogNames("KARDO.DAT");
  const catalog::CatalogFacts facts = catalog::ReadCatalogFacts(files, names);
  catalog::IndexFindings findings;
  ASSERT_TRUE(catalog::CheckIndexes(files, names, catalog::EntriesToIndex(facts), {}, findings));
  const bool perl = ndx_test::HavePerlReader();
  for (int i = 0; i < 3; ++i) {
    const std::string name = "KARDOX0" + std::to_string(i + 1) + ".NDX";
    const auto& f = findings[static_cast<std::size_t>(i)];
    EXPECT_TRUE(f.ok()) << where << " " << name << ": missing " << f.missing << ", extra " << f.extra
                        << ", out of order " << f.out_of_order << ", code " << ndx::ResultNumber(f.code) << " " << f.damage
                        << (f.examples.empty() ? "" : " e.g. " + f.examples[0]);
    std::unique_ptr<ndx::NdxFile> file;
    ASSERT_EQ(ndx::NdxFile::Open((dir / name).string(), {}, file), ndx::kDone) << where << " " << name;
    ndx::TreeReport report;
    EXPECT_EQ(ndx::CheckTree(*file, report), ndx::kDone) << where << " " << name << ": " << report.problem;
    EXPECT_EQ(report.inexact_separators, 0u) << where << " " << name;
    file.reset();
    ndx::Kit kit;
    ndx::Handle handle = 0;
    ASSERT_EQ(kit.Open((dir / name).string(), 40, handle), ndx::kDone);
    const ndx_test::Entries ours = ndx_test::WalkAll(kit, handle);
    if (!perl) continue;
    const auto theirs = ndx_test::PerlDump((dir / name).string());
    ASSERT_TRUE(theirs.has_value()) << where << " " << name << ": index_dump refused the file";
    EXPECT_EQ(*theirs, ours) << where << " " << name;
  }
}

}  // namespace durability
