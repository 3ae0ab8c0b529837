/*
 * Stores an entry's records and ties a new entry to the one saved before it. LinkNewEntry updates
 * the earlier record and the header, then hands back a buffer for the new main record;
 * WriteEntryRecords stamps the status into the caller's buffers and writes those the level has.
 */
#include "catalog/entry_writing.h"

#include <cstdio>

#include "console/numbers.h"
#include "catalog/catalog_records.h"
#include "catalog/record_fields.h"

namespace catalog {

EntryNumber PreviousInChain(EntryNumber last_saved, EntryNumber entry) {
  // For entry 8, a last saved entry 7 gives 7, while 12 or kNoEntry gives 8, a link to itself.
  return last_saved != kNoEntry && last_saved <= entry ? last_saved : entry;
}

std::string UpdatedStamp(const console::DateTime& t) {
  char text[32];
  // The remainders bound the digits of each part; the 20 characters fill UPDATED exactly.
  std::snprintf(text, sizeof text, "%02d-%02d-%04d  %02d:%02d:%02d", t.month % 100, t.day % 100, t.year % 10000,
                t.hour % 100, t.minute % 100, t.second % 100);
  return text;
}

std::string LinkNewEntry(Catalog& catalog, EntryNumber last_saved, EntryNumber entry) {
  const EntryNumber previous = PreviousInChain(last_saved, entry);
  std::string buffer = catalog.ReadMain(previous);
  console::PutSingle(buffer, main_record::kNextLink, ToStoredSingle(entry));
  catalog.WriteMain(previous, buffer);
  catalog.header().WriteLastSavedEntry(entry);
  // The earlier record is already written, so the buffer can now be turned into the new one. It
  // still holds that entry's texts, which the caller must replace.
  console::PutSingle(buffer, main_record::kPreviousLink, ToStoredSingle(previous));
  console::PutSingle(buffer, main_record::kNextLink, ToStoredSingle(entry));
  return buffer;
}

void WriteEntryRecords(Catalog& catalog, EntryNumber entry, EntryRecords& records, const console::DateTime& now) {
  console::PutInt16(records.main, main_record::kStatus, kStatusSaved);
  catalog.WriteMain(entry, records.main);
  if (catalog.has_second()) {
    PutText(records.second, second_record::kUpdated.offset, second_record::kUpdated.width, UpdatedStamp(now));
    console::PutInt16(records.second, second_record::kStatus, kStatusSaved);
    catalog.WriteSecond(entry, records.second);
  }
  if (catalog.has_third()) {
    console::PutInt16(records.third, third_record::kStatus, kStatusSaved);
    catalog.WriteThird(entry, records.third);
  }
}

}  // namespace catalog
