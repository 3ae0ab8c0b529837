/*
 * Carries a catalog's records between its callers and its files. A read or write of an entry goes
 * through the file's read-ahead block to a record file, which the redo log wraps when the catalog
 * was opened with one; writes then wait in the log, and reads overlay what it holds. Because the
 * blocks also learn of held writes, they are forgotten whenever a save is taken back.
 * OpenEntryFiles must come before any access to entry records, since until then only the header is
 * open. The last functions build an undo note before a save and put its records back.
 */
#include "catalog/catalog.h"

#include <algorithm>
#include <cstring>

#include "console/device_error.h"
#include "catalog/catalog_records.h"

namespace catalog {
namespace {

// A record file whose writes go through the catalog's redo log, and whose
// reads see what a save in progress holds (the log's rule 1).
class LoggedRecordFile : public console::RecordFile {
 public:
  // The length is asked of inner_, not of the parameter, which has been moved from by then; this
  // relies on inner_ being declared before length_.
  LoggedRecordFile(std::unique_ptr<console::RecordFile> inner, RedoLog& log, LoggedFile which)
      : inner_(std::move(inner)), log_(log), which_(which), length_(inner_->record_length()) {}

  std::size_t record_length() const override { return length_; }
  // Record 0 has no offset (OffsetOf would wrap), so it skips the log and is left to the file
  // beneath.
  std::string Read(std::uint32_t n) override {
    if (n > 0) {
      if (const std::string* held = log_.Held(which_, OffsetOf(n))) return *held;  // rule 1
    }
    return inner_->Read(n);
  }
  // Reads the block from the file, then lays the held records over it. With first = 3 and four
  // records got, the range runs from 2 to 6 record lengths; a held record 5 starts at 4 lengths
  // and is copied to 2 lengths into `out`.
  std::uint32_t ReadMany(std::uint32_t first, std::uint32_t count, char* out) override {
    const std::uint32_t got = inner_->ReadMany(first, count, out);
    const std::uint64_t from = OffsetOf(first);
    const std::uint64_t to = from + std::uint64_t{got} * length_;
    // Held writes are ordered by file and then by offset, so the walk can stop at the first one of
    // another file or at the end of the range.
    for (auto held = log_.HeldFrom(which_, from); held != log_.HeldEnd() && held->first.first == which_ &&
                                                  held->first.second < to;
         ++held) {
      std::memcpy(out + (held->first.second - from), held->second.data(), length_);
    }
    return got;
  }
  void Write(std::uint32_t n, std::string_view record) override {
    if (n == 0) throw console::DeviceError(console::error_code::kIllegalCall, "record 0");
    // Each held record is made exactly length_ bytes, longer ones cut and shorter ones filled with
    // zero bytes. ReadMany copies length_ bytes from every held record it meets, and would read
    // past the end of a shorter one.
    std::string whole(record.substr(0, length_));
    whole.resize(length_, '\0');
    log_.Write(which_, OffsetOf(n), std::move(whole));  // rules 1 and 7
  }
  // A record appended by a save in progress is not in the file yet, so the larger of the file's
  // count and the log's counts.
  std::uint32_t RecordCount() override {
    return std::max<std::uint32_t>(inner_->RecordCount(),
                                   static_cast<std::uint32_t>(log_.HeldSize(which_) / length_));
  }
  // Only the undo of the previous version's note cuts a file, before the
  // log holds anything.
  void Truncate(std::uint32_t count) override { inner_->Truncate(count); }
  bool TryLock() override { return inner_->TryLock(); }

 private:
  // Records count from 1, offsets from 0. The product is taken in 64 bits, since record numbers go
  // up to 4000000000 and would overflow 32 bits.
  std::uint64_t OffsetOf(std::uint32_t n) const { return std::uint64_t{n - 1} * length_; }

  std::unique_ptr<console::RecordFile> inner_;
  RedoLog& log_;
  LoggedFile which_;
  std::size_t length_;
};

}  // namespace

// The order of the members matters: log_ must be set before header_, because Logged looks at it to
// decide whether to wrap the file. It also makes the log outlive the wrapped files, which hold a
// reference to it.
Catalog::Catalog(console::FileSystem& files, const CatalogNames& names, CatalogWrites writes)
    : files_(files),
      names_(names),
      log_(writes == CatalogWrites::kThroughRedoLog ? std::make_unique<RedoLog>(files, names) : nullptr),
      header_(Logged(files.OpenRecords(names.inv_name, kHeaderRecordLength), LoggedFile::kHeader)),
      journal_(files, SaveJournalName(names.data_file_name)) {}

std::unique_ptr<console::RecordFile> Catalog::Logged(std::unique_ptr<console::RecordFile> file, LoggedFile which) {
  if (!log_) return file;
  return std::make_unique<LoggedRecordFile>(std::move(file), *log_, which);
}

// A file the level lacks stays null, which Read, Write, ForgetReadAhead and the undo functions all
// test for.
void Catalog::OpenEntryFiles(Level level) {
  main_ = Open(Logged(files_.OpenRecords(names_.data_file_name, main_record::kLength), LoggedFile::kMain));
  second_ = HasSecondFile(level)
                ? Open(Logged(files_.OpenRecords(names_.da2_name, second_record::kLength), LoggedFile::kSecond))
                : nullptr;
  third_ = HasThirdFile(level)
               ? Open(Logged(files_.OpenRecords(names_.da3_name, third_record::kLength), LoggedFile::kThird))
               : nullptr;
}

void Catalog::BeginSave(HeldIndexChanges* indexes) {
  if (log_) log_->Begin(indexes);
}

// Without a log each write has already gone to its file, so there is nothing to confirm and the
// answer is true.
bool Catalog::EndSave() {
  if (!log_) return true;
  try {
    return log_->Confirm();
  } catch (...) {
    // Write told the blocks of the save's records as they were held; kept, they would go on
    // showing records that never reached the files.
    ForgetReadAhead();  // the save was taken back
    throw;
  }
}

// Runs from CatalogSave's destructor, possibly while another exception is in flight, so it must
// not throw. When the log holds no save the blocks are still right and are kept.
void Catalog::RevokeSave() noexcept {
  if (!log_ || !log_->holding()) return;
  log_->Revoke();
  ForgetReadAhead();
}

void Catalog::Checkpoint(bool closing) {
  if (log_) log_->Checkpoint(closing);
}

void Catalog::ForgetReadAhead() {
  for (EntryFile* file : {main_.get(), second_.get(), third_.get()}) {
    if (file) file->ahead.Forget();
  }
}

std::unique_ptr<Catalog::EntryFile> Catalog::Open(std::unique_ptr<console::RecordFile> file) {
  return std::make_unique<EntryFile>(std::move(file));
}

// Refuses 0 and numbers above kLargestRecord, so that no offset is worked out from a number that
// names no record.
std::uint32_t Catalog::RecordNumber(EntryNumber entry) {
  if (entry == kNoEntry || entry > kLargestRecord)
    throw console::DeviceError(console::error_code::kIllegalCall, "bad entry number");
  return entry.value();
}

// A file the level does not have reads as records of zero bytes and takes
// no writes.
void Catalog::Read(EntryFile* file, std::size_t length, EntryNumber entry, std::string& into) {
  if (file == nullptr) {
    into.assign(length, '\0');
    return;
  }
  file->ahead.Read(RecordNumber(entry), into);
}

void Catalog::Write(EntryFile* file, EntryNumber entry, const std::string& record) {
  if (file == nullptr) return;
  // Checked outside the try: a bad number has not touched the file, so the block stays valid.
  const std::uint32_t n = RecordNumber(entry);
  try {
    file->file->Write(n, record);
  } catch (...) {
    file->ahead.Forget();  // what the file now holds is not known
    throw;
  }
  // Told only after the file took the record, so the block never runs ahead of a write that
  // failed.
  file->ahead.Written(n, record);
}

void Catalog::ReadMain(EntryNumber entry, std::string& into) { Read(main_.get(), main_record::kLength, entry, into); }
void Catalog::ReadSecond(EntryNumber entry, std::string& into) {
  Read(second_.get(), second_record::kLength, entry, into);
}
void Catalog::ReadThird(EntryNumber entry, std::string& into) { Read(third_.get(), third_record::kLength, entry, into); }

std::string Catalog::ReadMain(EntryNumber entry) {
  std::string record;
  ReadMain(entry, record);
  return record;
}
std::string Catalog::ReadSecond(EntryNumber entry) {
  std::string record;
  ReadSecond(entry, record);
  return record;
}
std::string Catalog::ReadThird(EntryNumber entry) {
  std::string record;
  ReadThird(entry, record);
  return record;
}
void Catalog::WriteMain(EntryNumber entry, const std::string& record) { Write(main_.get(), entry, record); }
void Catalog::WriteSecond(EntryNumber entry, const std::string& record) { Write(second_.get(), entry, record); }
void Catalog::WriteThird(EntryNumber entry, const std::string& record) { Write(third_.get(), entry, record); }

}  // namespace catalog

namespace catalog {

namespace {
// The count of a file the save did not use: nothing of it is put back.
constexpr std::uint32_t kFileNotUsed = 0xFFFFFFFFu;
// In the order of FileOf: main, second, third. The loops over the three files index both with the
// same number.
constexpr std::size_t kLengths[3] = {main_record::kLength, second_record::kLength, third_record::kLength};
}  // namespace

Catalog::EntryFile* Catalog::FileOf(std::size_t i) {
  return i == 0 ? main_.get() : i == 1 ? second_.get() : third_.get();
}

// Must be called before the save's first write, since it reads the records as they stand. The
// counts tell RestoreBeforeSave whether the entry existed in each file.
SaveNote Catalog::NoteBeforeSave(EntryNumber entry, EntryNumber linked_entry) {
  SaveNote note;
  note.entry = RecordNumber(entry);
  for (std::size_t i = 0; i < 3; ++i) {
    EntryFile* file = FileOf(i);
    note.file_records[i] = file ? file->file->RecordCount() : kFileNotUsed;
    if (file) Read(file, kLengths[i], entry, note.records_before[i]);
  }
  // Header record 5 is noted only along with a linked entry, and RestoreBeforeSave writes it back
  // under the same condition.
  if (linked_entry != kNoEntry) {
    note.linked_entry = RecordNumber(linked_entry);
    note.linked_before = ReadMain(linked_entry);
    note.header5_before = header_.Read(5);
  }
  return note;
}

// Undoes a save file by file. If a file had 5 records, entry 3 is written back from the note,
// while entry 6 was new there, so the file is cut to 5 again, if it grew at all.
void Catalog::RestoreBeforeSave(const SaveNote& note) {
  for (std::size_t i = 0; i < 3; ++i) {
    EntryFile* file = FileOf(i);
    if (!file || note.file_records[i] == kFileNotUsed) continue;
    if (note.entry <= note.file_records[i]) {
      Write(file, EntryNumber{note.entry}, note.records_before[i]);
    } else if (file->file->RecordCount() > note.file_records[i]) {
      // The block may hold the records about to be cut.
      file->ahead.Forget();
      file->file->Truncate(note.file_records[i]);
    }
  }
  if (note.linked_entry != 0) {
    // An entry that starts its own chain linked to itself: put back above.
    if (note.linked_entry != note.entry) WriteMain(EntryNumber{note.linked_entry}, note.linked_before);
    header_.Write(5, note.header5_before);
  }
  // Dropped last: if a step above throws, the note is still there and the whole undo can be run
  // again, as each step gives the same result when repeated.
  journal_.Drop();
}

}  // namespace catalog
