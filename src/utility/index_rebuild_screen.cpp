// Function 1: builds the three index files at once, showing how far it
// got; ESC stops it with the old files left as they were.
#include <new>
#include <optional>

#include "console/device_error.h"
#include "catalog/record_fields.h"
#include "catalog/maintenance/catalog_facts.h"
#include "catalog/maintenance/device_failure.h"
#include "catalog/maintenance/index_rebuild.h"
#include "utility/screen_parts.h"
#include "utility/screens.h"
#include "utility/settings_access.h"

namespace utility {
namespace {

constexpr int kReadingRow = 8;
constexpr int kFirstIndexRow = 10;
// The report may take rows 15 to 18, well above the key prompt on row 22.
constexpr int kResultRow = 15;

// An empty total counts as finished, which also avoids a division by zero. The share is rounded
// down: 4096 of 5000 gives 81, and 100 appears only when everything is done.
int Percent(std::uint64_t done, std::uint64_t total) {
  return total == 0 ? 100 : static_cast<int>(done * 100 / total);
}

void ShowReading(Utility& u, std::uint64_t done, std::uint64_t total) {
  u.con.Blank(kReadingRow, 1, 79);
  u.con.At(kReadingRow, 3,
           "Reading the catalog: " + std::to_string(done) + " of " + std::to_string(total) + " entries");
}

// The label is padded or cut to exactly 30 characters, so the state behind it starts at column 33
// on all three rows.
std::string IndexLabel(const catalog::IndexTarget& target) {
  std::string label = catalog::TrimRight(target.file_name) + " (" + target.caption + ")";
  label.resize(30, ' ');
  return label;
}

// `index` counts from 1, so the indexes stand on rows 10, 11 and 12. The row is blanked first
// because a new state can be shorter than the old one: "9 keys" would leave the end of "writing
// 81%" standing.
void ShowIndexLine(Utility& u, int index, const catalog::IndexTarget& target, const std::string& state) {
  const int row = kFirstIndexRow + index - 1;
  u.con.Blank(row, 1, 79);
  u.con.At(row, 3, IndexLabel(target) + state);
}

// Polls the keyboard: ESC or F10 asks the rebuild to stop. The poll also
// lets the terminal show the progress.
bool StopWanted(Utility& u) { return IsLeaveKey(u.con.keys().Poll().text); }

// A device code other than 0 is the more telling cause and goes first; otherwise only the index
// builder's own result number is left to show.
std::string FailureReason(const catalog::RebuildResult& result) {
  if (result.device_code != 0) {
    return catalog::DeviceFailureText(result.device_code) + "  Error code " + std::to_string(result.device_code) + ".";
  }
  return "Index error code " + std::to_string(ndx::ResultNumber(result.code)) + ".";
}

void ReportBuilt(Utility& u, const catalog::RebuildResult& result, std::uint32_t count, bool switch_on_after) {
  u.con.At(kResultRow, 1,
           "The three index files are built: " + std::to_string(result.keys[0]) + ", " +
               std::to_string(result.keys[1]) + " and " + std::to_string(result.keys[2]) + " keys.");
  int row = kResultRow + 1;
  if (count == 0) {
    u.con.At(row++, 1, "The catalog has no entries yet, so the files hold no keys; KARDO adds the");
    u.con.At(row++, 1, "keys of the entries saved while indexing is ON.");
  }
  // The flag is set before the line below reads u.state.index_on, so that line tells the state
  // after the switch. Only a finished build comes here: a stopped or failed one leaves the flag
  // alone.
  if (switch_on_after) SetIndexFlag(u, true);
  u.con.At(row, 1, u.state.index_on ? "Indexing is ON."
                                    : "Indexing is OFF: function 2 switches it ON.");
}

// The legend row goes once the rebuild has ended: ESC stops nothing more.
void ClearLegend(Utility& u) { u.con.Blank(25, 1, 80); }

void ShowIndexesWaiting(Utility& u, const std::array<catalog::IndexTarget, 3>& targets, std::uint32_t count) {
  DrawLegend(u, {{1, " ESC - STOP "}});
  ShowReading(u, 0, count);
  for (int i = 1; i <= 3; ++i) ShowIndexLine(u, i, targets[static_cast<std::size_t>(i - 1)], "waiting");
}

// An index's line while it is written: sorting until the first keys are
// written, then the share written, then its keys.
std::string WritingState(std::uint64_t done, std::uint64_t total) {
  // The finished case is tested first, so an index without keys, 0 of 0, reads "0 keys" and not
  // "sorting". With 5000 keys the line goes from "sorting" at 0 to "writing 81%" at 4096 and "5000
  // keys" at the end.
  return done == total ? std::to_string(total) + " keys"
         : done == 0   ? "sorting"
                       : "writing " + std::to_string(Percent(done, total)) + "%";
}

// Shows the rebuild's progress on the screen and lets a key stop it.
catalog::RebuildProgress ProgressOnScreen(Utility& u, const std::array<catalog::IndexTarget, 3>& targets) {
  catalog::RebuildProgress progress;
  progress.step = [&u, &targets](catalog::RebuildPhase phase, std::uint64_t done, std::uint64_t total) {
    if (phase == catalog::RebuildPhase::kReading) {
      ShowReading(u, done, total);
      return;
    }
    // The phase's number serves as the index number, so the three writing phases must have the
    // values 1 to 3 in the order of the targets. Reading has returned above and never gets here.
    const int index = static_cast<int>(phase);
    ShowIndexLine(u, index, targets[static_cast<std::size_t>(index - 1)], WritingState(done, total));
  };
  progress.stop_requested = [&u] { return StopWanted(u); };
  return progress;
}

// Runs the rebuild; a disk failure or a lack of memory is told on the
// screen and gives no result.
std::optional<catalog::RebuildResult> RebuildOrTellFailure(Utility& u, std::uint32_t count,
                                                           const catalog::RebuildProgress& progress) {
  try {
    return catalog::RebuildIndexes(u.files, u.state.names, count, progress);
  } catch (const console::DeviceError& error) {
    ClearLegend(u);
    ShowLines(u, kResultRow, {"The rebuild could not go on.", "The index files are as they were."});
    ShowDeviceFailure(u, error.code());
  } catch (const std::bad_alloc&) {
    ClearLegend(u);
    ShowLines(u, kResultRow, {"There is not enough memory to sort the keys of this catalog.",
                              "The index files are as they were."});
    PushAnyKey(u, 22);
  }
  return std::nullopt;
}

// Stopping and an index failure come back as outcomes and are told here, while device errors and
// lack of memory arrive as exceptions and were told before. failed_index counts from 1, hence the
// subtraction when its target is looked up.
void ReportOutcome(Utility& u, const catalog::RebuildResult& result, const std::array<catalog::IndexTarget, 3>& targets,
                   std::uint32_t count, bool switch_on_after) {
  switch (result.outcome) {
    case catalog::RebuildResult::Outcome::kBuilt:
      ReportBuilt(u, result, count, switch_on_after);
      break;
    case catalog::RebuildResult::Outcome::kStopped:
      ShowLines(u, kResultRow, {"The rebuild was stopped. The index files are as they were."});
      break;
    case catalog::RebuildResult::Outcome::kIndexFailure:
      ShowLines(u, kResultRow,
                {catalog::TrimRight(targets[static_cast<std::size_t>(result.failed_index - 1)].file_name) +
                     " could not be written. " + FailureReason(result),
                 "The index files are as they were."});
      break;
  }
}

}  // namespace

Step RebuildScreen(Utility& u, bool switch_on_after) {
  DrawScreen(u, " BUILD / REBUILD INDEXES ");
  u.con.HideCursor();
  const catalog::CatalogFacts facts = catalog::ReadCatalogFacts(u.files, u.state.names);
  u.con.At(5, 3, "Catalog " + catalog::TrimRight(u.state.names.data_file_name));
  // A refused catalog leaves before the legend is drawn and the rebuild is called, so
  // switch_on_after has no effect on it.
  if (const auto refusal = catalog::IndexingRefusal(facts, u.state.names); !refusal.empty()) {
    ShowLinesAndWait(u, kReadingRow, refusal);
    return Step::kMenu;
  }
  const std::uint32_t count = catalog::EntriesToIndex(facts);
  if (const std::string uncounted = catalog::UncountedEntriesLine(facts); !uncounted.empty()) u.con.At(6, 1, uncounted);
  // The same targets serve the waiting lines, the progress and the report, so a row and a failed
  // index number mean the same file throughout.
  const auto targets = catalog::IndexTargetsOf(u.state.names.data_file_name);
  ShowIndexesWaiting(u, targets, count);

  const catalog::RebuildProgress progress = ProgressOnScreen(u, targets);
  const std::optional<catalog::RebuildResult> result = RebuildOrTellFailure(u, count, progress);
  if (!result) return Step::kMenu;
  ClearLegend(u);
  ReportOutcome(u, *result, targets, count, switch_on_after);
  PushAnyKey(u, 22);
  return Step::kMenu;
}

}  // namespace utility
