// Writing a saved entry: the records of entry n by level, each with its
// status and, in the second file, the UPDATED stamp; and for a new entry
// the link to the entry saved before it. KARDO's save and UTILITY's import
// write entries through these, so an imported entry is stored exactly as
// one typed on the new-entry screen.
#pragma once

#include <string>

#include "console/clock.h"
#include "catalog/catalog.h"

namespace catalog {

// The three record buffers of one entry. A record is written from its
// buffer, so the reserved bytes travel with it.
struct EntryRecords {
  std::string main;
  std::string second;
  std::string third;
};

// "MM-DD-YYYY  HH:MM:SS", the UPDATED field.
std::string UpdatedStamp(const console::DateTime& t);

// The entry a new entry `entry` is linked to: the entry saved last (as the
// header's reading gives it, kNoEntry when damaged), when it can be the
// one before `entry`; otherwise `entry` itself.
EntryNumber PreviousInChain(EntryNumber last_saved, EntryNumber entry);

// Links new entry `entry` into the chain: the entry saved last (when it
// can be the one before `entry`; otherwise `entry` starts a chain of its
// own, as the first entry of a catalog does) gets `entry` as its next
// entry, and the header remembers `entry` as saved last. Returns the buffer
// the new main record is built on: that entry's record, pointing back to it
// and forward to `entry` itself.
std::string LinkNewEntry(Catalog& catalog, EntryNumber last_saved, EntryNumber entry);

// Writes entry `entry`'s records, as far as the catalog's files go: the
// main record with status 2, the second with status 2 and UPDATED set to
// `now`, the third with status 2.
void WriteEntryRecords(Catalog& catalog, EntryNumber entry, EntryRecords& records, const console::DateTime& now);

}  // namespace catalog
