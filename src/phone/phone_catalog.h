// The catalog as the phone's pages see it. Nothing is kept open between
// requests: each call opens the files, does its work and closes them, so
// that KARDO or another UTILITY can take the catalog between two requests.
//
// Sharing with KARDO: each call first tries the catalog's lock. When it is
// free it is taken for the call alone, a save or import a stop cut off is
// undone first (as every program that opens the catalog does), and the
// lock is given back at the end. When another program holds it, reading
// (search, an entry, its photos) goes on without it, and a new entry is
// refused: only the program holding the lock may write the catalog's files.
// Photos touch only the attachment folder and never need the lock; see
// phone/photo_upload.h for why a KARDO deleting the same entry is safe.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "attachments/attachment_store.h"
#include "console/clock.h"
#include "console/files.h"
#include "catalog/catalog_names.h"
#include "catalog/header_file.h"
#include "catalog/level.h"

namespace phone {

// One entry as the search lists it; texts as stored (code page 437),
// trailing blanks kept.
struct EntrySummary {
  std::uint32_t number = 0;
  bool deleted = false;
  std::string description, model, id_mark, serial, value, owner, location;
};

// A caption and its text, as the entry page shows them.
struct ShownField {
  std::string caption;  // as the entry screen shows it, trailing blanks taken off
  std::string text;     // as stored
};

struct EntryDetail {
  std::uint32_t number = 0;
  bool deleted = false;
  std::vector<ShownField> fields;  // the fields of the catalog's level, in the entry screen's order
};

struct CatalogView {
  catalog::Level level = catalog::Level::kInsurance;
  catalog::Labels labels;
  std::vector<EntrySummary> entries;  // the saved and deleted entries, by number
};

// What the new-entry form sends, as typed (UTF-8).
struct NewEntryTexts {
  std::string description, model, serial, id_mark, value, owner, location;
};

struct SaveOutcome {
  enum class Kind {
    kSaved,      // `entry` holds it
    kCatalogInUse,  // another program holds the catalog: nothing saved
    kRefused,    // a text cannot be stored (`message` names the field): nothing saved
    kFailed,     // the disk refused (`message`): the save is absent
  };
  Kind kind = Kind::kFailed;
  std::uint32_t entry = 0;
  std::string message;
  std::vector<std::string> warnings;  // saved as typed, but worth a word (a VALUE that does not read whole)
};

class PhoneCatalog {
 public:
  PhoneCatalog(console::FileSystem& files, catalog::CatalogNames names, console::Clock& clock);

  const catalog::CatalogNames& names() const { return names_; }

  CatalogView Read();
  std::optional<EntryDetail> ReadEntry(std::uint32_t entry);
  // Saves a new entry as KARDO's new-entry screen does; see SaveOutcome.
  SaveOutcome SaveNewEntry(const NewEntryTexts& typed);
  // Whether the number holds a saved or deleted entry now (read from the
  // main file, without the lock).
  bool Holds(std::uint32_t entry);
  // The attachment folder of the catalog.
  std::string AttachmentRoot() const;

 private:
  // Runs `work` with the lock taken when it can be (true) or not (false),
  // after undoing a cut-off save when it was.
  template <typename Work> auto WithCatalog(Work&& work);

  console::FileSystem& files_;
  catalog::CatalogNames names_;
  console::Clock& clock_;
  // The lock is one per process and file: requests take turns at it.
  std::mutex turn_;
};

}  // namespace phone
