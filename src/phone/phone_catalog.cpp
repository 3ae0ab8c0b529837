/*
 * Reads entries for the phone's pages and saves new ones into the catalog's files. Read, ReadEntry
 * and SaveNewEntry run inside WithCatalog, which lets one of them work at a time and tries for the
 * catalog's lock; reading goes on without the lock, saving does not. Each call opens the files
 * afresh through OpenCatalog, so no record is cached between requests. A save checks the typed
 * texts and the indexes first, then writes the records, the index keys and the count as one
 * CatalogSave.
 */
#include "phone/phone_catalog.h"

#include <sstream>

#include "attachments/attachment_store.h"
#include "console/device_error.h"
#include "console/numbers.h"
#include "catalog/catalog.h"
#include "catalog/catalog_lock.h"
#include "catalog/catalog_reader.h"
#include "catalog/entry_indexes.h"
#include "catalog/entry_writing.h"
#include "catalog/field_table.h"
#include "catalog/record_fields.h"
#include "catalog/save_recovery.h"
#include "catalog/settings_file.h"
#include "phone/catalog_texts.h"

namespace phone {
namespace {

namespace m = catalog::main_record;
namespace s2 = catalog::second_record;
namespace s3 = catalog::third_record;

// A record too short for the field, such as the empty string used for a file the level lacks,
// gives an empty text; substr would throw when the offset lies past the end.
std::string Field(const std::string& record, catalog::FieldPlace place) {
  if (record.size() < place.offset + place.width) return {};
  return record.substr(place.offset, place.width);
}

// A deleted entry still counts as held: the pages show it with a mark. A record with any other
// status is passed over.
bool HoldsEntry(std::int16_t status) { return status == catalog::kStatusSaved || status == catalog::kStatusDeleted; }

// A catalog opened for one request, at the level its header names.
struct OpenCatalog {
  // Must stay declared before `level`, whose initializer reads the header through it.
  catalog::Catalog files;
  catalog::Level level;
  OpenCatalog(console::FileSystem& fs, const catalog::CatalogNames& names)
      : files(fs, names, catalog::CatalogWrites::kThroughRedoLog), level(catalog::LevelAsNamed(files.header().ReadLevel())) {
    files.OpenEntryFiles(level);
  }
  catalog::EntryNumber count() { return files.header().EntryCount(files.MainRecordCount()); }
};

std::string Caption(const catalog::FieldSlot& slot, const catalog::Labels& labels) {
  return catalog::TrimRight(catalog::CaptionOf(slot, labels));
}

// The phone's form fields, where they are stored and what they are called.
struct FormField {
  // A pointer to member lets one table serve both the typed and the stored texts: typed.*text is
  // read and stored.*text written.
  std::string NewEntryTexts::*text;
  catalog::EntryRecord record;
  catalog::FieldPlace place;
  const char* caption;  // fixed caption, or nullptr for label `label`
  int label;
};

// The order decides which refusal the user sees, as StoreTypedTexts stops at the first bad field.
// TextOfSlot finds a field here by its record and offset, so those must match the catalog's field
// table.
constexpr FormField kFormFields[] = {
    {&NewEntryTexts::description, catalog::EntryRecord::kMain, m::kDescription, "DESCRIPTION", 0},
    {&NewEntryTexts::model, catalog::EntryRecord::kMain, m::kModel, "MODEL#", 0},
    {&NewEntryTexts::id_mark, catalog::EntryRecord::kMain, m::kIdMark, "ID MARK", 0},
    {&NewEntryTexts::serial, catalog::EntryRecord::kMain, m::kSerial, "SERIAL NUM.", 0},
    {&NewEntryTexts::value, catalog::EntryRecord::kMain, m::kValue, "VALUE", 0},
    {&NewEntryTexts::owner, catalog::EntryRecord::kSecond, s2::kLabel2Field, nullptr, 2},
    {&NewEntryTexts::location, catalog::EntryRecord::kSecond, s2::kLabel3Field, nullptr, 3},
};

// A stream's default format keeps six significant digits, so 1234567 is shown as 1.23457e+06 and
// 12.50 as 12.5.
std::string ShownNumber(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// The typed texts as the catalog stores them, one per form field, or the
// refusal that names the field. Fields the level does not keep are not
// offered, and whatever a request sends for them is left out.
std::optional<std::string> StoreTypedTexts(const NewEntryTexts& typed, catalog::Level level, const catalog::Labels& labels,
                                           NewEntryTexts& stored, std::vector<std::string>& warnings) {
  for (const FormField& field : kFormFields) {
    if (!catalog::LevelHasRecord(level, field.record)) continue;
    const std::string caption = field.caption ? field.caption : catalog::TrimRight(labels[field.label]);
    std::string refused;
    const std::optional<std::string> text = StoredText(typed.*field.text, refused);
    if (!text) return caption + ": " + refused + " cannot be stored (the catalog keeps code page 437); nothing was saved";
    // The width is compared with the converted text, which is what fills the record, not with the
    // UTF-8 typed: a character of two UTF-8 bytes takes one in code page 437.
    if (text->size() > field.place.width) {
      return caption + " holds at most " + std::to_string(field.place.width) + " characters (" +
             std::to_string(text->size()) + " typed); nothing was saved";
    }
    stored.*field.text = *text;
  }
  // An odd value is no reason to refuse. The text is stored unchanged, and the warning tells which
  // number will be read from it.
  if (!ReadsWhole(stored.value)) {
    warnings.push_back("VALUE \"" + typed.value + "\" was kept as typed; searches and totals read it as " +
                       ShownNumber(console::NumericValue(stored.value)));
  }
  return std::nullopt;
}

// What the entry screen's field `slot` holds when the phone's texts are
// typed into it: the form's text for its fields, blanks for the others.
std::string TextOfSlot(const catalog::FieldSlot& slot, const NewEntryTexts& stored) {
  for (const FormField& field : kFormFields)
    if (field.record == slot.record && field.place.offset == slot.place.offset) return stored.*field.text;
  return {};
}

// The typed fields of the level into their record buffers, blank-padded,
// as KARDO's save puts each page's fields.
void PutFields(const NewEntryTexts& stored, catalog::Level level, catalog::EntryRecords& records) {
  // Goes through the catalog's typed fields, not the form's, so that fields the phone does not
  // offer are filled with blanks instead of keeping what the buffer held.
  for (const catalog::FieldSlot& slot : catalog::AllFields()) {
    if (!slot.typed || !catalog::LevelKeeps(level, slot)) continue;
    std::string& buffer = slot.record == catalog::EntryRecord::kMain     ? records.main
                          : slot.record == catalog::EntryRecord::kSecond ? records.second
                                                                         : records.third;
    catalog::PutText(buffer, slot.place.offset, slot.place.width, TextOfSlot(slot, stored));
  }
}

// Without a settings file there is no index to maintain; Exists is asked first so that the file is
// not opened for nothing.
bool IndexOn(console::FileSystem& files) {
  return files.Exists(catalog::kSettingsFileName) && catalog::SettingsFile(files).Read(2).index_flag() == 1;
}

}  // namespace

PhoneCatalog::PhoneCatalog(console::FileSystem& files, catalog::CatalogNames names, console::Clock& clock)
    : files_(files), names_(std::move(names)), clock_(clock) {}

// turn_ orders the threads of this process, the CatalogLock keeps other users of the files apart.
// Recovery changes the files, so it runs only with the lock held and before `work` opens them.
// Both locks last until `work` has returned. `work` is told whether the lock was taken and must
// not write without it. The return type is deduced, so this definition has to stand above its
// callers.
template <typename Work> auto PhoneCatalog::WithCatalog(Work&& work) {
  std::lock_guard turn(turn_);
  catalog::CatalogLock lock;
  const bool locked = lock.Take(files_, names_.data_file_name);
  if (locked) {
    catalog::RecoverCatalog(files_, names_);
  }
  return work(locked);
}

std::string PhoneCatalog::AttachmentRoot() const {
  return attachments::AttachmentRoot(files_.PathOf(names_.data_file_name));
}

CatalogView PhoneCatalog::Read() {
  return WithCatalog([&](bool) {
    OpenCatalog open(files_, names_);
    CatalogView view;
    view.level = open.level;
    view.labels = open.files.header().LoadLabels();
    const catalog::EntryNumber count = open.count();
    std::string main, second;
    // Entry numbers start at 1 and the count itself is included. Numbers whose record holds no
    // entry are skipped, so the list can have gaps, as 1, 2, 4.
    for (catalog::EntryNumber n{1}; n <= count; n = n.Next()) {
      open.files.ReadMain(n, main);
      const std::int16_t status = console::GetInt16(main, m::kStatus);
      if (!HoldsEntry(status)) continue;
      EntrySummary e;
      e.number = n.value();
      e.deleted = status == catalog::kStatusDeleted;
      e.description = Field(main, m::kDescription);
      e.model = Field(main, m::kModel);
      e.id_mark = Field(main, m::kIdMark);
      e.serial = Field(main, m::kSerial);
      e.value = Field(main, m::kValue);
      // At a level without the second file, owner and location stay empty.
      if (open.files.has_second()) {
        open.files.ReadSecond(n, second);
        e.owner = Field(second, s2::kLabel2Field);
        e.location = Field(second, s2::kLabel3Field);
      }
      view.entries.push_back(std::move(e));
    }
    return view;
  });
}

std::optional<EntryDetail> PhoneCatalog::ReadEntry(std::uint32_t number) {
  const catalog::EntryNumber entry{number};
  // The number comes from outside and is bounded before any file is opened or a record position is
  // worked out from it.
  if (entry == catalog::kNoEntry || entry > catalog::kLargestRecord) return std::nullopt;
  return WithCatalog([&](bool) -> std::optional<EntryDetail> {
    OpenCatalog open(files_, names_);
    const std::string main = open.files.ReadMain(entry);
    const std::int16_t status = console::GetInt16(main, m::kStatus);
    if (!HoldsEntry(status)) return std::nullopt;
    const catalog::Labels labels = open.files.header().LoadLabels();
    const std::string second = open.files.has_second() ? open.files.ReadSecond(entry) : std::string();
    const std::string third = open.files.has_third() ? open.files.ReadThird(entry) : std::string();
    EntryDetail detail;
    detail.number = entry.value();
    detail.deleted = status == catalog::kStatusDeleted;
    for (const catalog::FieldSlot& slot : catalog::AllFields()) {
      if (!catalog::LevelKeeps(open.level, slot)) continue;
      // The level test above keeps a slot from being read out of a record that the level does not
      // have.
      const std::string& record = slot.record == catalog::EntryRecord::kMain     ? main
                                  : slot.record == catalog::EntryRecord::kSecond ? second
                                                                                 : third;
      detail.fields.push_back({Caption(slot, labels), Field(record, slot.place)});
    }
    return detail;
  });
}

// Does not go through WithCatalog: it waits for no turn, takes no lock and runs no recovery. The
// main record's status is all it needs, so it opens a reader instead of the whole catalog.
bool PhoneCatalog::Holds(std::uint32_t number) {
  const catalog::EntryNumber entry{number};
  if (entry == catalog::kNoEntry || entry > catalog::kLargestRecord) return false;
  catalog::CatalogReader main(files_, names_, catalog::Level::kInsurance);
  std::string record;
  main.ReadMain(entry, record);
  return HoldsEntry(console::GetInt16(record, m::kStatus));
}

// The steps that can refuse come before the first write, so a refusal leaves the entry files as
// they were. `outcome` is declared outside the try so that the handler can fill it in too.
SaveOutcome PhoneCatalog::SaveNewEntry(const NewEntryTexts& typed) {
  SaveOutcome outcome;
  try {
    return WithCatalog([&](bool locked) {
      if (!locked) {
        outcome.kind = SaveOutcome::Kind::kCatalogInUse;
        outcome.message = "KARDO has the catalog open; close it to add entries";
        return outcome;
      }
      OpenCatalog open(files_, names_);
      NewEntryTexts stored;
      std::vector<std::string> warnings;
      if (auto refusal = StoreTypedTexts(typed, open.level, open.files.header().LoadLabels(), stored, warnings)) {
        outcome.kind = SaveOutcome::Kind::kRefused;
        outcome.message = *refusal;
        return outcome;
      }
      catalog::EntryIndexes indexes(files_);
      const bool keys = IndexOn(files_);
      // With the index switched on, an entry saved without keys would be missing from it, so files
      // that do not open refuse the save.
      if (keys && indexes.Open(names_.data_file_name).outcome != catalog::IndexOpening::kOpen) {
        outcome.kind = SaveOutcome::Kind::kRefused;
        outcome.message = "the catalog's index files cannot be opened (utility rebuild builds them); nothing was saved";
        return outcome;
      }
      // The search is given the number after the count: with 12 entries it gets 13.
      const catalog::EntryNumber entry = catalog::FirstFreeEntry(open.files, open.count().Next());
      const catalog::EntryNumber last_saved = open.files.header().LastSavedEntry();
      // Set up before LinkNewEntry and the writes below, and confirmed after the count is written,
      // so that all of them belong to one save. It gets the indexes only when they are in use.
      catalog::CatalogSave save(open.files, keys ? &indexes : nullptr);
      // The buffers as KARDO's new-entry screen has them: the main record
      // built on the entry saved last, the others empty.
      catalog::EntryRecords records{catalog::LinkNewEntry(open.files, last_saved, entry),
                                    std::string(s2::kLength, '\0'), std::string(s3::kLength, '\0')};
      PutFields(stored, open.level, records);
      catalog::WriteEntryRecords(open.files, entry, records, clock_.Now());
      // The keys are made from the main record read back after the write, so this must follow
      // WriteEntryRecords.
      ndx::Result failed = keys ? indexes.AddKeys(open.files.ReadMain(entry), entry) : ndx::kDone;
      // The count with the entry, in the same frame of the redo log.
      open.files.header().WriteEntryCount(entry);
      // Confirm stands first in the condition so that it runs even when adding keys failed. An
      // earlier index code is kept, as it tells more than the general kIoError.
      if (!save.Confirm() && failed == ndx::kDone) failed = ndx::kIoError;
      if (failed != ndx::kDone) {
        warnings.push_back("the entry's index keys could not all be added (index code " +
                           std::to_string(ndx::ResultNumber(failed)) +
                           "); utility rebuild builds the indexes again");
      }
      // Trouble with the keys still counts as saved: the entry is in the files, and the warning
      // names the way to rebuild the indexes.
      outcome.kind = SaveOutcome::Kind::kSaved;
      outcome.entry = entry.value();
      outcome.warnings = std::move(warnings);
      return outcome;
    });
  } catch (const console::DeviceError& error) {
    // Device errors from anywhere in the work, opening and recovery included, end here as an
    // outcome; other exceptions pass on to the caller.
    outcome.kind = SaveOutcome::Kind::kFailed;
    outcome.message = "the catalog's files refused the save (code " + std::to_string(error.code()) +
                      "); nothing was saved";
    return outcome;
  }
}

}  // namespace phone
