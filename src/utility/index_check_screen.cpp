// Function 3: compares each index file with the main file and tells, in
// plain words, what is wrong; offers the rebuild when anything is.
#include <new>
#include <string>
#include <vector>

#include "console/screen.h"
#include "catalog/record_fields.h"
#include "attachments/catalog_attachments.h"
#include "catalog/maintenance/catalog_facts.h"
#include "catalog/maintenance/index_check.h"
#include "utility/screen_parts.h"
#include "utility/screens.h"

namespace utility {
namespace {

constexpr int kReadingRow = 5;
constexpr int kFirstFindingRow = 7;

// Writes the findings of the three indexes from kFirstFindingRow; returns
// the row after them.
int ShowFindings(Utility& u, const catalog::IndexFindings& findings) {
  const auto targets = catalog::IndexTargetsOf(u.state.names.data_file_name);
  int row = kFirstFindingRow;
  for (std::size_t i = 0; i < 3; ++i) {
    const catalog::IndexFinding& f = findings[i];
    row = ShowWrapped(
        u, row,
        catalog::TrimRight(targets[i].file_name) + " (" + targets[i].caption + "): " + catalog::FindingSummary(f), 4);
    for (const std::string& example : f.examples) row = ShowWrapped(u, row, "    " + example, 8);
  }
  return row;
}

// Attachment folders of entries that do not exist, from `row`: a few of
// them, then how many more the command line's check lists. The row after.
int ShowOrphanAttachments(Utility& u, int row) {
  constexpr std::size_t kShown = 3;
  const std::vector<std::string> lines = attachments::OrphanAttachmentLines(u.files, u.state.names);
  for (std::size_t i = 0; i < lines.size() && i < kShown; ++i) row = ShowWrapped(u, row, lines[i], 4);
  if (lines.size() > kShown) {
    row = ShowWrapped(u, row, "... and " + std::to_string(lines.size() - kShown) + " more (utility check lists them all)", 4);
  }
  return row;
}

// The legend row goes once the check has ended: ESC stops nothing more.
void ClearLegend(Utility& u) { u.con.Blank(25, 1, 80); }

// A check that gives no findings ends with one line and a key.
Step EndWithoutFindings(Utility& u, const std::string& line) {
  u.con.At(kFirstFindingRow, 1, line);
  PushAnyKey(u, kFirstFindingRow + 2);
  return Step::kMenu;
}

// Shows how far the reading got and lets a key stop it.
catalog::Progress ReadingOnScreen(Utility& u) {
  catalog::Progress progress;
  progress.step = [&u](std::uint64_t done, std::uint64_t total) {
    u.con.Blank(kReadingRow, 1, 79);
    u.con.At(kReadingRow, 3,
             "Reading the catalog: " + std::to_string(done) + " of " + std::to_string(total) + " entries");
  };
  progress.stop_requested = [&u] { return IsLeaveKey(u.con.keys().Poll().text); };
  return progress;
}

// The findings, then the rebuild offered when any index is wrong.
Step ShowResult(Utility& u, const catalog::IndexFindings& findings) {
  const int row = ShowOrphanAttachments(u, ShowFindings(u, findings)) + 1;
  const bool all_ok = findings[0].ok() && findings[1].ok() && findings[2].ok();
  if (all_ok) {
    u.con.At(row, 1, "The three index files match the catalog.");
    PushAnyKey(u, row + 2);
    return Step::kMenu;
  }
  if (AskYesNo(u, row, "Rebuild the three index files now? (Y/N) ")) return Step::kRebuild;
  return Step::kMenu;
}

}  // namespace

Step CheckIndexesScreen(Utility& u) {
  DrawScreen(u, " CHECK INDEXES ");
  u.con.HideCursor();
  const catalog::CatalogFacts facts = catalog::ReadCatalogFacts(u.files, u.state.names);
  if (const auto refusal = catalog::IndexingRefusal(facts, u.state.names); !refusal.empty()) {
    ShowLinesAndWait(u, kFirstFindingRow, refusal);
    return Step::kMenu;
  }
  const std::uint32_t count = catalog::EntriesToIndex(facts);
  if (const std::string uncounted = catalog::UncountedEntriesLine(facts); !uncounted.empty()) {
    u.con.At(kReadingRow + 1, 1, uncounted);
  }
  DrawLegend(u, {{1, " ESC - STOP "}});
  const catalog::Progress progress = ReadingOnScreen(u);
  progress.Tell(0, count);

  catalog::IndexFindings findings;
  bool checked = false;
  try {
    checked = catalog::CheckIndexes(u.files, u.state.names, count, progress, findings);
  } catch (const std::bad_alloc&) {
    ClearLegend(u);
    return EndWithoutFindings(u, "There is not enough memory to check the indexes of this catalog.");
  }
  ClearLegend(u);
  if (!checked) return EndWithoutFindings(u, "The check was stopped.");
  return ShowResult(u, findings);
}

}  // namespace utility
