/*
 * Imports a CSV table in two passes over the same stream. The first converts and counts the rows,
 * gives the notices and takes a digest of the bytes, but writes nothing; the second converts them
 * again in silence, saves them, and refuses if the rows or the digest differ. Between them come
 * the refusal of a repeat, the check of the index files and the choice of entry numbers, where a
 * dry run ends. The writing is journalled: begin, entries, index keys, record of the imported
 * file, confirm; a failure on the way is undone.
 */
#include "exchange/csv_import.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <sstream>

#include "console/concat.h"
#include "console/device_error.h"
#include "console/numbers.h"
#include "console/sha256.h"
#include "console/terminal_text.h"
#include "catalog/catalog.h"
#include "catalog/catalog_reader.h"
#include "catalog/catalog_records.h"
#include "catalog/entry_writing.h"
#include "catalog/entry_indexes.h"
#include "catalog/header_file.h"
#include "catalog/import_journal.h"
#include "catalog/ndx/ndx_kit.h"
#include "catalog/record_fields.h"
#include "console/cp437_text.h"
#include "exchange/csv_reader.h"
#include "exchange/exchange_columns.h"
#include "console/user_error.h"
#include "exchange/import_columns.h"
#include "exchange/import_values.h"
#include "catalog/maintenance/catalog_facts.h"
#include "catalog/maintenance/index_check.h"
#include "catalog/maintenance/index_files.h"
#include "catalog/maintenance/device_failure.h"
#include "exchange/imported_files.h"
#include "catalog/maintenance/index_rebuild.h"
#include "exchange/write_behind_files.h"

namespace exchange {
namespace {

constexpr std::uint64_t kNoticesShown = 100;
// The length of ImportRow's array, which IndexOf indexes by place in the field table, so it must
// not be less than the number of fields in that table.
constexpr std::size_t kFieldCount = 21;
// ReadNotes stores its pieces without the cut that Put makes, so this is the width it asks
// SplitAtBlanks for.
constexpr std::size_t kNotesWidth = 60;

namespace m = catalog::main_record;
namespace s2 = catalog::second_record;
namespace s3 = catalog::third_record;

// The index is the distance from the start of the table, so `slot` must refer to an element of the
// table itself; a copy of one would give a meaningless number.
std::size_t IndexOf(const catalog::FieldSlot& slot) {
  return static_cast<std::size_t>(&slot - catalog::AllFields().data());
}
const catalog::FieldSlot& Slot(catalog::EntryRecord record, std::size_t offset) { return FieldSlotOf(record, offset); }

// One row made ready to be saved: the texts of the fields in the order of
// the field table, in code page 437.
struct ImportRow {
  // A field that no column fills stays empty, and PutRow still hands it on as an empty text.
  std::array<std::string, kFieldCount> texts;
  bool deleted = false;
};

// A refusal of the import: its file's name and cells come from outside, so
// the line is shown with their control characters escaped.
console::UserError ImportRefusal(const std::string& line) {
  // The whole line is escaped here, so callers pass raw text. A part escaped beforehand would have
  // its backslashes doubled: \x1B would be shown as \\x1B.
  return console::UserError(console::TerminalSafe(line));
}

// Notices about the rows, one line each; after the first hundred only
// counted.
class Notices {
 public:
  Notices(std::ostream& out, std::string file) : out_(out), file_(std::move(file)) {}
  void Tell(const std::string& where, const std::string& what) {
    // A muted notice is not counted either.
    if (muted_) return;
    // The file's name and its cells come from outside: their control
    // characters are shown escaped.
    if (++count_ <= kNoticesShown) out_ << console::TerminalSafe("utility: " + file_ + ": " + where + what) << "\n";
  }
  void Finish() {
    // With 103 notices the first 100 have been shown, and this line tells of 3 more.
    if (count_ > kNoticesShown) {
      out_ << console::TerminalSafe("utility: " + file_ + ": ") << (count_ - kNoticesShown) << " more notices like these\n";
    }
  }
  // Includes the notices that were counted but not shown.
  std::uint64_t count() const { return count_; }
  void Mute() { muted_ = true; }
  bool muted() const { return muted_; }

 private:
  std::ostream& out_;
  std::string file_;
  std::uint64_t count_ = 0;
  bool muted_ = false;
};

// Turns one CSV row into an ImportRow. Convert goes through the cells and notes where it is, Read
// chooses the treatment by the column's use, and the methods below it store the texts. Fail throws
// and so ends the import, while Notice only reports and lets the row go on. The columns, the
// catalog, the file name and the notices are held by reference and must outlive the reader.
class RowReader {
 public:
  RowReader(const std::vector<ImportColumn>& columns, const catalog::VerbCatalog& catalog, const std::string& file,
            Notices& notices)
      : columns_(columns), catalog_(catalog), file_(file), notices_(notices) {}

  // False for a row with nothing in it, which is passed over.
  bool Convert(const std::vector<std::string>& fields, std::size_t row, ImportRow& out) {
    // A row may be shorter than the header, its missing fields then staying empty, but not longer.
    // With 5 columns and 7 fields the refusal points at column 6, the first one too many. This
    // comes before the test for an empty row, so surplus empty fields are refused too.
    if (fields.size() > columns_.size()) {
      Fail(row, columns_.size() + 1, "", "more fields than the header's " + std::to_string(columns_.size()) + " columns");
    }
    bool any = false;
    for (const std::string& field : fields) any = any || !field.empty();
    if (!any) return false;
    // The caller uses one ImportRow for the whole pass; without this reset, a cell missing here
    // would keep the text of the row before.
    out = ImportRow{};
    row_ = row;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      // Fail and Notice take their position from `row_` and `column_`, so both are set before the
      // cell is read. Columns are counted from 1.
      column_ = i + 1;
      Read(columns_[i], CellText(columns_[i], fields[i]), out);
    }
    return true;
  }

 private:
  // Takes the position as arguments because the refusal of a row that is too long comes before
  // `row_` is set and has no heading to name.
  [[noreturn]] void Fail(std::size_t row, std::size_t column, const std::string& heading, const std::string& what) {
    std::string where = file_ + ": row " + std::to_string(row) + ", column " + std::to_string(column);
    if (!heading.empty()) where += " (" + heading + ")";
    throw ImportRefusal(where + ": " + what);
  }
  [[noreturn]] void Fail(const ImportColumn& column, const std::string& what) { Fail(row_, column_, column.heading, what); }

  void Notice(const ImportColumn& column, const std::string& what) {
    // Tell would drop a muted notice anyway; leaving here saves putting its text together for the
    // second pass.
    if (notices_.muted()) return;
    notices_.Tell("row " + std::to_string(row_) + ", column " + std::to_string(column_) + " (" + column.heading + "): ",
                  what);
  }

  std::string Name(const catalog::FieldSlot& slot) const { return FieldName(slot, catalog_.labels); }

  std::string Cp437(const ImportColumn& column, const std::string& value) {
    // Bytes that are not UTF-8 refuse the import, whereas a valid character that code page 437
    // lacks costs only a notice and becomes "?".
    if (const std::size_t bad = console::FirstBadUtf8(value); bad != std::string::npos) {
      char byte[8];
      std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(value[bad])));
      Fail(column, std::string("not UTF-8 text (byte ") + byte + ")");
    }
    console::Cp437Text text = console::Utf8ToCp437(value);
    if (text.replaced > 0) {
      Notice(column, std::to_string(text.replaced) + (text.replaced == 1 ? " character" : " characters") +
                         " without a code page 437 character written as \"?\"");
    }
    // A member of a local is not moved by a plain return, so the move is spelled out to save a
    // copy.
    return std::move(text.bytes);
  }

  // Expects code page 437 bytes, where one byte is one character, so that the length can be held
  // against the field's width. A text already in the field is replaced.
  void Put(const ImportColumn& column, const catalog::FieldSlot& slot, std::string bytes, ImportRow& out) {
    const auto width = static_cast<std::size_t>(slot.place.width);
    // Blanks beyond the width are dropped without a notice: "abc" followed by ten blanks loses
    // nothing in a field of 5.
    if (catalog::TrimRight(bytes).size() > width) {
      Notice(column, "text of " + std::to_string(bytes.size()) + " characters cut to the " + std::to_string(width) +
                         " of " + Name(slot));
    }
    // Taking the smaller length keeps a short text short; resizing straight to the width would
    // fill it up with zero bytes.
    bytes.resize(std::min(bytes.size(), width));
    out.texts[IndexOf(slot)] = std::move(bytes);
  }

  // An amount is never cut as a text is, since a lost digit would make it another number. Either
  // AmountText finds a form that fits, with a notice if it had to round, or the import is refused.
  void PutAmount(const ImportColumn& column, const catalog::FieldSlot& slot, double amount, ImportRow& out) {
    bool rounded = false;
    const auto width = static_cast<std::size_t>(slot.place.width);
    const std::optional<std::string> text = AmountText(amount, width, rounded);
    if (!text) Fail(column, "the amount does not fit " + Name(slot) + " (" + std::to_string(width) + " characters)");
    if (rounded) Notice(column, "amount rounded to " + *text + " to fit " + Name(slot));
    out.texts[IndexOf(slot)] = *text;
  }

  void Read(const ImportColumn& column, const std::string& value, ImportRow& out) {
    switch (column.use) {
      case ColumnUse::kNotRead:
      case ColumnUse::kUnknown:
      // Cells of columns that are not used leave before Cp437 is called, so neither its refusal
      // nor its notice can come from them.
      case ColumnUse::kOutsideLevel: return;
      case ColumnUse::kText: return Put(column, *column.slot, Cp437(column, value), out);
      case ColumnUse::kTypedAmount: return ReadTypedAmount(column, Cp437(column, value), out);
      case ColumnUse::kStatus: return ReadStatus(column, value, out);
      case ColumnUse::kPrice: return ReadPrice(column, value, out);
      case ColumnUse::kDate: return ReadDate(column, Cp437(column, value), out);
      case ColumnUse::kNotes: return ReadNotes(column, Cp437(column, value), out);
      case ColumnUse::kArchived: {
        const std::optional<bool> archived = YesNo(value);
        if (!archived) Fail(column, "\"" + value + "\" is neither true nor false");
        // The mark is only ever added: a status column in the same row may have set it already,
        // and a "false" here must not take it off again.
        out.deleted = out.deleted || *archived;
        return;
      }
    }
  }

  // As typed, while it fits; a longer plain number is written as an amount.
  void ReadTypedAmount(const ImportColumn& column, std::string bytes, ImportRow& out) {
    const std::optional<double> number = PlainNumber(bytes);
    // In a field of 8 characters, "1234.50000" has 10, so if PlainNumber reads it, it goes to
    // PutAmount to be refitted. A text of that length which is no number goes to Put and is cut
    // with a notice.
    if (catalog::TrimRight(bytes).size() > static_cast<std::size_t>(column.slot->place.width) && number) {
      return PutAmount(column, *column.slot, *number, out);
    }
    Put(column, *column.slot, std::move(bytes), out);
  }

  void ReadStatus(const ImportColumn& column, const std::string& value, ImportRow& out) {
    std::string status = catalog::TrimRight(value);
    // Without the cast to unsigned char, a byte from 0x80 up could reach tolower as a negative
    // value, for which its behaviour is undefined.
    for (char& c : status) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (status == "deleted") {
      // " Deleted" differs from "deleted" by more than case, since only the right end is trimmed.
      // An empty status counts as saved, and "saved" does not clear a mark set by another column.
      out.deleted = true;
    } else if (!status.empty() && status != "saved") {
      Fail(column, "a status is saved or deleted, not \"" + value + "\"");
    }
  }

  void ReadPrice(const ImportColumn& column, const std::string& value, ImportRow& out) {
    // An empty price is no error and leaves the amount fields as they are.
    if (catalog::TrimRight(value).empty()) return;
    const std::optional<double> amount = PlainNumber(value);
    if (!amount) Fail(column, "\"" + value + "\" is not an amount");
    PutAmount(column, Slot(catalog::EntryRecord::kMain, m::kValue.offset), *amount, out);
    // At a level with a third file the price is the original cost as well. Each field has its own
    // width, so the amount is fitted, and if need be rounded or refused, for each on its own.
    if (catalog::HasThirdFile(catalog_.level)) {
      PutAmount(column, Slot(catalog::EntryRecord::kThird, s3::kOriginalCost.offset), *amount, out);
    }
  }

  void ReadDate(const ImportColumn& column, std::string bytes, ImportRow& out) {
    const std::optional<std::string> date = ShortDate(bytes);
    if (date) return Put(column, *column.slot, *date, out);
    // A text that is no date does not stop the import: it is kept as it came and, like other
    // texts, cut if it is too long for the field.
    Notice(column, console::Concat({"\"", catalog::TrimRight(bytes), "\" is not a date; kept as text"}));
    Put(column, *column.slot, std::move(bytes), out);
  }

  void ReadNotes(const ImportColumn& column, const std::string& bytes, ImportRow& out) {
    // Relies on four pieces coming back: one for each of the three notes and, at index 3, whatever
    // is left over.
    const std::vector<std::string> pieces = SplitAtBlanks(bytes, kNotesWidth, 3);
    const std::size_t offsets[3] = {s2::kLabel8Field.offset, s2::kLabel9Field.offset, s2::kLabel10Field.offset};
    // All three fields are set even when their pieces are empty, so text that an earlier column
    // put there is replaced.
    for (std::size_t i = 0; i < 3; ++i) {
      out.texts[IndexOf(Slot(catalog::EntryRecord::kSecond, offsets[i]))] = pieces[i];
    }
    if (!pieces[3].empty()) {
      Notice(column, "notes of " + std::to_string(bytes.size()) + " characters cut to the three notes of 60");
    }
  }

  const std::vector<ImportColumn>& columns_;
  const catalog::VerbCatalog& catalog_;
  const std::string& file_;
  Notices& notices_;
  std::size_t row_ = 0;
  std::size_t column_ = 0;
};

// Reads the first row and decides what each column is used for. It runs in both passes, so the
// second converts the cells by a mapping it has made afresh from the file.
std::vector<ImportColumn> ReadHeader(CsvReader& reader, const catalog::VerbCatalog& catalog, const std::string& file,
                                     Notices& notices) {
  const auto header = reader.Next();
  if (!header) throw ImportRefusal(file + ": the file is empty");
  // A blank first line arrives as a single empty field, not as a missing row.
  if (header->size() == 1 && (*header)[0].empty()) throw ImportRefusal(file + ": row 1: no header row (the first row is empty)");
  // Checked before the captions are mapped, since they also go into the notices and refusals as
  // text.
  for (std::size_t i = 0; i < header->size(); ++i) {
    if (console::FirstBadUtf8((*header)[i]) != std::string::npos) {
      throw ImportRefusal(file + ": row 1, column " + std::to_string(i + 1) + ": not UTF-8 text");
    }
  }
  std::vector<ImportColumn> columns = MapColumns(*header, catalog.level, catalog.labels);
  if (!AnyColumnRead(columns)) {
    throw ImportRefusal(file + ": row 1: the header names no column UTILITY knows (a caption such as DESCRIPTION, or HB.name)");
  }
  std::string unknown, outside;
  for (const ImportColumn& column : columns) {
    // `list` is bound to `outside` for columns in use as well, but the test below keeps their
    // headings from being added.
    std::string& list = column.use == ColumnUse::kUnknown ? unknown : outside;
    if (column.use == ColumnUse::kUnknown || column.use == ColumnUse::kOutsideLevel) {
      list += (list.empty() ? "" : ", ") + column.heading;
    }
  }
  if (!unknown.empty()) notices.Tell("", "columns ignored: " + unknown);
  if (!outside.empty()) {
    notices.Tell("", "columns ignored, the catalog " + catalog.name() + " at " + catalog::LevelName(catalog.level) +
                         " level has no such fields: " + outside);
  }
  return columns;
}

// Runs every row of `table`, from its start, through `take`; `seen` is
// handed every byte read.
template <typename Take>
void ForEachRow(std::istream& table, const catalog::VerbCatalog& catalog, const std::string& file, Notices& notices,
                console::Sha256& seen, Take take) {
  // The pass before may have left the stream in a failed state at its end, and seekg does nothing
  // on a failed stream. The table must therefore be able to go back to its start; a pipe is
  // refused at the next line.
  table.clear();
  if (!table.seekg(0)) throw ImportRefusal(file + ": cannot be read from its start again");
  // The digest is fed with the bytes and not with the parsed rows, so a change in the quoting or
  // in an ignored column shows in it too.
  CsvReader reader(table, [&](std::string_view piece) { seen.Add(piece); });
  try {
    // Must come before the header is read, or the mark would stick to the first caption and that
    // column would not be recognised.
    reader.SkipByteOrderMark();
    const std::vector<ImportColumn> columns = ReadHeader(reader, catalog, file, notices);
    RowReader rows(columns, catalog, file, notices);
    ImportRow row;
    while (const auto fields = reader.Next()) {
      // A row that Convert passes over does not reach `take`, so it is neither counted in the
      // first pass nor given an entry number in the second.
      if (rows.Convert(*fields, reader.row(), row)) take(row);
    }
  } catch (const CsvSyntaxError& error) {
    // Errors of the CSV reader become refusals that name the file. A refusal thrown by a row or by
    // `take` goes through unchanged.
    throw ImportRefusal(file + ": row " + std::to_string(error.row) + ", column " + std::to_string(error.column) + ": " +
                        error.what());
  } catch (const CsvStreamError& error) {
    throw ImportRefusal(file + ": cannot be read (" + error.what() + ")");
  }
}

// The first pass: every row checked and counted, nothing written. Returns
// the digest of the file's bytes.
std::string CheckRows(std::istream& table, const catalog::VerbCatalog& catalog, const std::string& file,
                      Notices& notices, ImportResult& result) {
  console::Sha256 digest;
  ForEachRow(table, catalog, file, notices, digest, [&](const ImportRow& row) {
    // Deleted rows are counted here as well, so `deleted` is a part of `entries` and not an
    // addition to it.
    ++result.entries;
    if (row.deleted) ++result.deleted;
  });
  notices.Finish();
  result.notices = notices.count();
  // Without a row, the last entry number worked out later would come before the first.
  if (result.entries == 0) throw ImportRefusal(file + ": no rows to import below the header");
  return digest.Raw();
}

// Importing the same bytes twice would give every row twice.
void RefuseImportedAgain(console::FileSystem& files, const catalog::VerbCatalog& catalog, const std::string& digest,
                         const std::string& file) {
  const std::optional<ImportedFile> before = FindImport(files, catalog.names, digest, catalog.facts.entry_count.value());
  if (!before) return;
  throw ImportRefusal(file + ": these rows look imported already (as entries " + std::to_string(before->first_entry) +
                      " to " + std::to_string(before->last_entry) + "); nothing was imported (--again imports them anyway)");
}

// The number the first imported entry gets, as the new-entry screen finds
// the next free one.
catalog::EntryNumber FirstNewEntry(console::FileSystem& files, const catalog::VerbCatalog& catalog) {
  catalog::CatalogReader main(files, catalog.names, catalog::Level::kInsurance);
  // With an entry count of 120, the search for a free entry begins at 121.
  return catalog::FirstFreeEntry(main, catalog.facts.entry_count.Next());
}

// The index files the keys of the new entries go into: none while indexing
// is off or a file is missing (KARDO then runs without the indexes too);
// a file that is there but cannot be used refuses the import.
bool IndexesTakeKeys(console::FileSystem& files, const catalog::VerbCatalog& catalog, const std::string& file,
                     Notices& notices) {
  // Here the answer is no without a notice, unlike the missing file below.
  if (!catalog.index_on || catalog.facts.stem_has_digit) return false;
  const auto targets = catalog::IndexTargetsOf(catalog.names.data_file_name);
  // The loop looks for all three files before one is opened, because a missing file only means
  // that no keys are added, while an unusable one refuses the import. Mixed into one loop, the
  // outcome would depend on their order.
  for (std::size_t i = 0; i < 3; ++i) {
    if (!catalog.facts.index_present[i]) {
      notices.Tell("", "indexing is on but " + catalog::TrimRight(targets[i].file_name) +
                           " is missing, so the new entries get no index keys; utility rebuild builds the indexes");
      return false;
    }
  }
  for (const catalog::IndexTarget& target : targets) {
    ndx::Kit kit(files);
    ndx::Handle handle = 0;
    // Opened only to learn whether it can be used, and closed again below; the keys go in later
    // through handles of their own. A bad index is thus found before anything is written, and in a
    // dry run too.
    const ndx::Result opened = kit.Open(files.PathOf(target.file_name), catalog::kIndexKeyLength, handle);
    if (opened != ndx::kDone) {
      throw ImportRefusal(file + ": nothing imported: the index file " + catalog::TrimRight(target.file_name) + " " +
                          catalog::UnreadableReason(opened) + "; utility rebuild builds it again");
    }
    kit.Close(handle);
  }
  return true;
}

void PutRow(const ImportRow& row, catalog::Level level, catalog::EntryRecords& records) {
  // Goes through the field table and not the CSV's columns, so a typed field of this level that no
  // column named is written as well, from its empty text. Other fields are left as the buffers
  // have them.
  for (const catalog::FieldSlot& slot : catalog::AllFields()) {
    if (!slot.typed || !LevelKeeps(level, slot)) continue;
    std::string& buffer = slot.record == catalog::EntryRecord::kMain     ? records.main
                          : slot.record == catalog::EntryRecord::kSecond ? records.second
                                                                       : records.third;
    // IndexOf gives the same index under which the row's texts were stored.
    catalog::PutText(buffer, slot.place.offset, slot.place.width, row.texts[IndexOf(slot)]);
  }
}

// The entry the first new one links to, as the save procedure finds it;
// read without making a header that is not there.
catalog::EntryNumber LinkedEntry(console::FileSystem& files, const catalog::VerbCatalog& catalog,
                                 catalog::EntryNumber first) {
  // Entry 1 stands in for the last saved entry when there is no header to read it from.
  const catalog::EntryNumber last_saved =
      catalog.facts.header_exists ? catalog::HeaderFile(files, catalog.names.inv_name).LastSavedEntry() : catalog::EntryNumber{1};
  return catalog::PreviousInChain(last_saved, first);
}

// What the import changes, for its journal: the records of the new
// entries, the link to them and the header, and the record of the
// imported file.
std::vector<catalog::ChangedFile> ChangesOfImport(console::FileSystem& files, const catalog::VerbCatalog& catalog,
                                                  const ImportResult& result) {
  std::vector<catalog::ChangedFile> changes =
      catalog::ChangesOfNewEntries(catalog.names, catalog.level, catalog::EntryNumber{result.first_entry},
                                   catalog::EntryNumber{result.last_entry},
                                   LinkedEntry(files, catalog, catalog::EntryNumber{result.first_entry}));
  // Listed with the rest so that an undo takes this record back too; otherwise a failed import
  // could later be refused as imported already.
  changes.push_back({catalog::TrimRight(ImportedFilesName(catalog.names.data_file_name)), {}});
  return changes;
}

// The second pass: each row saved as the new-entry screen saves it, the
// records held and put on disk in long runs, the header's count last. The
// file must give the rows the first pass checked, byte for byte.
void WriteEntries(console::FileSystem& files, const catalog::VerbCatalog& catalog, std::istream& table,
                  const std::string& file, const std::string& digest, const console::DateTime& now,
                  const ImportResult& result) {
  // The catalog below is opened on `held` and not on `files`, so the writes of the entries go
  // through it, and Commit has to end the pass.
  WriteBehindFiles held(files);
  catalog::Catalog target(held, catalog.names);
  target.OpenEntryFiles(catalog.level);
  catalog::EntryNumber last_saved = target.header().LastSavedEntry();
  catalog::EntryNumber entry{result.first_entry};
  const std::string changed = file + ": the file changed while it was imported; nothing was imported";
  std::ostringstream unused;
  Notices muted(unused, file);
  // The first pass has already given these notices; here they would come a second time.
  muted.Mute();
  console::Sha256 seen;
  ForEachRow(table, catalog, file, muted, seen, [&](const ImportRow& row) {
    // Tested before the row is written, so a file that has grown since the first pass cannot write
    // past the range of entries that the journal was told of.
    if (entry.value() > result.last_entry) throw ImportRefusal(changed);
    // The main record comes from LinkNewEntry with its link made; the second and third start as
    // zero bytes at their full length, so that PutRow has a place for each field.
    catalog::EntryRecords records{catalog::LinkNewEntry(target, last_saved, entry), std::string(s2::kLength, '\0'),
                                std::string(s3::kLength, '\0')};
    PutRow(row, catalog.level, records);
    catalog::WriteEntryRecords(target, entry, records, now);
    // A deleted row is saved like the others first; then its status is changed and its main record
    // written again.
    if (row.deleted) {
      console::PutInt16(records.main, m::kStatus, catalog::kStatusDeleted);
      target.WriteMain(entry, records.main);
    }
    // The next row links to this one, so the new entries form a chain; only the first links to the
    // entry last saved before the import.
    last_saved = entry;
    entry = entry.Next();
  });
  // `entry` stands one past the last row: three rows from 121 leave it at 124, and 123 must be the
  // last entry. This finds a file that has become shorter, and the digest finds one with as many
  // rows but other bytes.
  if (entry.Previous().value() != result.last_entry || seen.Raw() != digest) throw ImportRefusal(changed);
  // Reached only when the rows have proved to be the ones checked, so a changed file never raises
  // the entry count.
  target.header().WriteEntryCount(catalog::EntryNumber{result.last_entry});
  held.Commit(catalog.names.inv_name);
}

// Each key added on its own is journalled and synced (the index survives a
// stop at any write), which costs about a millisecond a key; from this many
// new entries on, building the three files anew is far quicker.
constexpr std::uint32_t kEntriesWorthARebuild = 1000;

std::string KeysRefused(const std::string& file, const std::string& reason) {
  return file + ": nothing imported: the indexes could not take the keys of the new entries (" + reason + ")";
}

std::string IndexFailureReason(ndx::Result code, int device_code) {
  // A device error says more than the index code, so it is preferred when there is one.
  return device_code != 0 ? catalog::DeviceFailureText(device_code) : "index code " + std::to_string(ndx::ResultNumber(code));
}

void BuildKeysAnew(console::FileSystem& files, const catalog::VerbCatalog& catalog, const ImportResult& result,
                   const std::string& file) {
  // The rebuild covers the whole catalog, not just the new entries. The facts were taken before
  // the import, so with 120 entries then and 1500 new ones the larger number, 1620, is used.
  const std::uint32_t count = std::max<std::uint32_t>(result.last_entry, catalog::EntriesToIndex(catalog.facts));
  std::array<std::string, 3> paths;
  const auto names = catalog::IndexFileNames(catalog.names.data_file_name);
  for (std::size_t i = 0; i < 3; ++i) paths[i] = files.PathOf(names[i]);
  // Written to the paths of the index files themselves, which is why AddKeys has them copied
  // first.
  const catalog::RebuildResult built = catalog::WriteIndexFiles(files, catalog.names, count, paths, {});
  if (built.outcome != catalog::RebuildResult::Outcome::kBuilt) {
    throw ImportRefusal(KeysRefused(file, IndexFailureReason(built.code, built.device_code)));
  }
}

void AddKeysOneByOne(console::FileSystem& files, const catalog::VerbCatalog& catalog, const ImportResult& result,
                     const std::string& file) {
  catalog::EntryIndexes indexes(files);
  // A file that cannot be opened shows as the failure of its first key.
  indexes.Open(catalog.names.data_file_name);
  catalog::CatalogReader reader(files, catalog.names, catalog::Level::kInsurance);
  // The keys are taken from the main records read back through `files`, so WriteEntries must have
  // committed the entries before this runs.
  catalog::EntryPass pass(reader, catalog::EntryNumber{result.first_entry}, catalog::EntryNumber{result.last_entry});
  ndx::Result failure = ndx::kDone;
  while (failure == ndx::kDone && pass.Next()) failure = indexes.AddKeys(std::string(pass.main()), pass.entry());
  int device_code = 0;
  // Looks for the first device error among the open index files, to give the reason for the failed
  // key. This has to happen before Close, while the handles still lead to their files; a null
  // means that there is no file to ask.
  for (int i = 1; i <= catalog::kIndexCount && failure != ndx::kDone; ++i) {
    if (const ndx::NdxFile* index = indexes.kit().File(indexes.handle(i)); index && device_code == 0) {
      device_code = index->device_code();
    }
  }
  indexes.Close();
  // Thrown only after the indexes are closed, so the undo that follows does not meet them open.
  if (failure != ndx::kDone) throw ImportRefusal(KeysRefused(file, IndexFailureReason(failure, device_code)));
}

// The new entries' keys go into the index files where they stand, a copy
// of each kept until the import is confirmed (the journal's rule 2).
void AddKeys(console::FileSystem& files, const catalog::VerbCatalog& catalog, catalog::ImportJournal& journal,
             const ImportResult& result, const std::string& file) {
  // Copied before the choice below, as both ways change the index files.
  journal.CopyIndexes();
  // Both ends count: entries 121 to 1120 are 1000 and lead to a rebuild, while 121 to 1119 are 999
  // and are added one by one.
  if (result.last_entry - result.first_entry + 1 >= kEntriesWorthARebuild) {
    BuildKeysAnew(files, catalog, result, file);
  } else {
    AddKeysOneByOne(files, catalog, result, file);
  }
}

// A failure part way is undone at once (the journal's rule 4). Should the
// disk refuse even that, the journal stays, and the next program to open
// the catalog undoes it.
void UndoImport(console::FileSystem& files, const catalog::VerbCatalog& catalog, const std::string& file) {
  try {
    catalog::RecoverUnfinishedImport(files, catalog.names);
  } catch (const console::DeviceError& error) {
    // Thrown while the first failure is being handled, so it takes that failure's place: the user
    // then hears that changes remain, not why the import failed.
    throw console::PartialChange(file + ": the import failed and what it had written cannot be taken back now (" +
                                 catalog::DeviceFailureText(error.code()) + "); the next program to open the catalog " +
                                 catalog.name() + " takes it back");
  }
}

// Carries out the changes in an order that matters: the keys are read from the saved entries, and
// the file is recorded as imported only after both. An exception from any of these steps leads to
// the undo.
void SaveImport(console::FileSystem& files, console::Clock& clock, const catalog::VerbCatalog& catalog,
                std::istream& table, const std::string& file, const std::string& digest, bool keys,
                const ImportResult& result) {
  catalog::ImportJournal journal(files, catalog.names);
  // Read once, so that all the entries and the record of the import bear the same time.
  const console::DateTime now = clock.Now();
  try {
    // Rule 1: noted before the first change. A journal cut short by a
    // failure here is one the undo finds empty.
    journal.Begin(ChangesOfImport(files, catalog, result));
    WriteEntries(files, catalog, table, file, digest, now, result);
    if (keys) AddKeys(files, catalog, journal, result, file);
    RecordImport(files, catalog.names, {digest, result.first_entry, result.last_entry}, now);
    // Rule 3: last, once all of it is on disk.
    journal.Confirm();
  } catch (...) {
    // Catches refusals as well as device errors, since a changed file is noticed only after
    // entries have been written. If the undo succeeds, the failure itself goes on to the caller.
    UndoImport(files, catalog, file);
    throw;
  }
}

}  // namespace

// Leads the import from the check to the confirmed change. The steps before the dry-run return
// only read the catalog, and their refusals come before anything is written.
ImportResult ImportCsv(console::FileSystem& files, console::Clock& clock, const catalog::VerbCatalog& catalog,
                       std::istream& table, const std::string& file, const ImportOptions& options, std::ostream& out) {
  Notices notices(out, file);
  ImportResult result;
  const std::string digest = CheckRows(table, catalog, file, notices, result);
  if (!options.again) RefuseImportedAgain(files, catalog, digest, file);
  const bool keys = IndexesTakeKeys(files, catalog, file, notices);
  result.first_entry = FirstNewEntry(files, catalog).value();
  // Three rows from entry 121 end at 123. The first pass has made sure that there is at least one
  // row.
  result.last_entry = result.first_entry + static_cast<std::uint32_t>(result.entries) - 1;
  // Both numbers are set by now, so the summary of a dry run can tell where the entries would go.
  if (options.dry_run) return result;
  SaveImport(files, clock, catalog, table, file, digest, keys, result);
  // Set only once SaveImport has returned, and so after the journal was confirmed.
  result.keys_added = keys;
  return result;
}

// Three rows, one of them deleted, give "3 entries saved in NAME as entries 121 to 123, 1 of them
// marked deleted, with their index keys."
std::string ImportSummary(const ImportResult& result, const catalog::VerbCatalog& catalog, bool dry_run) {
  const std::string entries = std::to_string(result.entries) + (result.entries == 1 ? " entry" : " entries");
  const std::string numbers = result.first_entry == result.last_entry
                                  ? "entry " + std::to_string(result.first_entry)
                                  : "entries " + std::to_string(result.first_entry) + " to " + std::to_string(result.last_entry);
  std::string line = entries + (dry_run ? " would be saved in " : " saved in ") + catalog.name() + " as " + numbers;
  if (result.deleted > 0) line += ", " + std::to_string(result.deleted) + " of them marked deleted";
  // A dry run leaves `keys_added` unset, so it returns before the index keys are spoken of.
  if (dry_run) return line + "; nothing was changed.";
  return line + (result.keys_added ? ", with their index keys." : ".");
}

}  // namespace exchange
