// The new-entry workflow: page 1 for the next free entry number, the copy
// of an earlier entry, and storing the count when the workflow is left.
#include <cmath>

#include "console/numbers.h"
#include "console/templates.h"
#include "kardo/entry/entry_screen.h"
#include "kardo/entry/entry_screen_areas.h"
#include "kardo/entry/entry_steps.h"

namespace kardo {
namespace {

bool IsWholeNumber(double v) { return v == std::floor(v); }

}  // namespace

// Records past the stored count that are already in use (saved in a run
// left without storing the count) are passed over, so that the new entry
// cannot overwrite one.
void SkipEntriesInUse(Kardo& k, Catalog& catalog) {
  KardoState& s = k.state;
  s.screen.current_entry = FirstFreeEntry(catalog, s.screen.current_entry, [&] {
    k.con.At(10, 50, console::FormatTemplate("SEARCHING #########, ... ", s.catalog.entry_count.value()));
    s.catalog.entry_count = s.catalog.entry_count.Next();
  });
  k.con.Blank(10, 50, 29);
}

Step NewEntryStart(Kardo& k) {
  KardoState& s = k.state;
  s.screen_mode = ScreenMode::kNewEntry;
  s.screen.title = " INFORMATION ENTRY SCREEN ";
  for (int page = 1; page <= kPageCount; ++page) ClearCells(k.state.screen.cells, page);
  return Step::kNextNewEntry;
}

Step NextNewEntry(Kardo& k, OpenCatalog& open) {
  k.NormalColours();
  DrawPage(k, 1);
  SkipEntriesInUse(k, open.catalog());
  return Step::kShowPageOneAndType;
}

// F3: loads an earlier entry's fields as the start of the new one. The
// prompt offers the entry copied last, or the entry just before the new
// one; the number of the new entry itself is refused.
Step CopyLastEntry(Kardo& k, OpenCatalog& open) {
  KardoState& s = k.state;
  const EntryNumber m = s.screen.current_entry;
  if (m <= EntryNumber{1}) {
    // The first entry of a catalog has nothing before it to copy.
    k.con.Beep();
    return Step::kPageOneKeys;
  }
  if (s.screen.entry_to_copy == kNoEntry || s.screen.entry_to_copy >= m) s.screen.entry_to_copy = m.Previous();

  k.con.Blank(23, 1, 79);
  k.ReverseColours();
  k.con.At(23, 10,
           console::FormatTemplate(" ENTRY TO COPY: ########,  TO CHANGE ENTER NEW NUMBER: ", s.screen.entry_to_copy.value()));
  const std::string line = k.con.LineInput();

  EntryNumber copied = s.screen.entry_to_copy;
  if (!line.empty()) {
    const double v = console::NumericValue(line);
    if (v > m.value() - 1.0 && v <= m.value()) {
      k.con.At(23, 10, "THE NUMBER YOU ENTERED IS GREATER THAN THE TOTAL ENTRIES.      ");
      k.NormalColours();
      return Step::kPageOneKeys;
    }
    if (v > m.value() || v <= 0 || !IsWholeNumber(v)) {
      copied = m.Previous();
    } else {
      copied = ToEntryNumber(v);
    }
    s.screen.entry_to_copy = copied;
  }
  k.NormalColours();
  k.con.Blank(23, 1, 78);

  ShowEntry(k, open.catalog(), copied);
  k.con.keys().DiscardOne();
  s.screen.current_entry = m;
  k.con.At(kTitleRow, kScanNumberColumn, console::FormatTemplate("#########, ", m.value()));
  s.screen.current_page = 1;
  if (HasPageTwo(s.catalog)) {
    k.ShowPage(1);
    if (s.screen.entry_to_copy == m.Previous()) s.screen.entry_to_copy = kNoEntry;
  }
  k.NormalColours();
  return Step::kPageOneKeys;
}

Step StoreEntryCount(Kardo& k, OpenCatalog& open) {
  open.catalog().header().WriteEntryCount(k.state.screen.current_entry.Previous());
  return Step::kSettingsReload;
}

}  // namespace kardo
