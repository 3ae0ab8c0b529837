/*
 * Packs an undo note into bytes of one fixed length and unpacks it again, and looks after the file
 * that holds it. The layout has no field names or lengths in it, so kNoteLength, EncodeNote and
 * Decode must agree on the order and width of every field. Pending reads the file as a single
 * record of that length and hands out a note only when Decode accepts it; Drop is for afterwards,
 * once the save has been undone.
 */
#include "catalog/save_journal.h"

#include "catalog/catalog_names.h"
#include "catalog/catalog_records.h"
#include "catalog/header_file.h"
#include "catalog/journal_checksum.h"

namespace catalog {
namespace {

constexpr std::size_t kKeyLength = 40;
constexpr std::array<std::size_t, 3> kRecordLengths = {main_record::kLength, second_record::kLength,
                                                       third_record::kLength};
// magic, entry, flags, linked entry, its record, header record 5, three
// records with their files' counts, three keys, checksum.
constexpr std::size_t kNoteLength = 4 + 4 + 1 + 4 + main_record::kLength + kHeaderRecordLength +
                                    main_record::kLength + second_record::kLength + third_record::kLength + 3 * 4 +
                                    3 * kKeyLength + 8;

// The low byte goes first whatever the machine: 258 is stored as 2, 1, 0, 0.
void Put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}
// Does no range check of its own; Decode has compared the whole length before it calls this.
std::uint32_t Get32(const std::string& in, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)]);
  return v;
}
// Longer text is cut and shorter text filled with NULs, so the offsets after it never shift. An
// empty record therefore comes back from Decode as a full field of NULs, not as "".
void PutFixed(std::string& out, const std::string& text, std::size_t length) {
  std::string field = text.substr(0, length);
  field.resize(length, '\0');
  out += field;
}
std::uint64_t Checksum(const std::string& bytes, std::size_t length) {
  JournalChecksum sum;
  sum.Add(std::string_view(bytes).substr(0, length));
  return sum.value();
}

std::string EncodeNote(const SaveNote& note) {
  std::string out(kSaveNoteMagic);
  Put32(out, note.entry);
  out.push_back(note.keys_change ? 1 : 0);
  Put32(out, note.linked_entry);
  PutFixed(out, note.linked_before, main_record::kLength);
  PutFixed(out, note.header5_before, kHeaderRecordLength);
  for (std::size_t i = 0; i < 3; ++i) {
    PutFixed(out, note.records_before[i], kRecordLengths[i]);
    Put32(out, note.file_records[i]);
  }
  for (const std::string& key : note.old_keys) PutFixed(out, key, kKeyLength);
  // Taken before its own eight bytes are appended, so it covers everything from the magic to the
  // last key.
  const std::uint64_t sum = Checksum(out, out.size());
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>(sum >> (8 * i)));
  return out;
}

std::optional<SaveNote> Decode(const std::string& bytes) {
  // The exact length is checked first, because every fixed offset below relies on it.
  if (bytes.size() != kNoteLength || !bytes.starts_with(kSaveNoteMagic)) return std::nullopt;
  std::uint64_t sum = 0;
  for (int i = 7; i >= 0; --i) sum = (sum << 8) | static_cast<unsigned char>(bytes[kNoteLength - 8 + static_cast<std::size_t>(i)]);
  if (sum != Checksum(bytes, kNoteLength - 8)) return std::nullopt;
  SaveNote note;
  std::size_t at = 4;
  note.entry = Get32(bytes, at);
  at += 4;
  note.keys_change = bytes[at++] != 0;
  note.linked_entry = Get32(bytes, at);
  at += 4;
  note.linked_before = bytes.substr(at, main_record::kLength);
  at += main_record::kLength;
  note.header5_before = bytes.substr(at, kHeaderRecordLength);
  at += kHeaderRecordLength;
  for (std::size_t i = 0; i < 3; ++i) {
    note.records_before[i] = bytes.substr(at, kRecordLengths[i]);
    at += kRecordLengths[i];
    note.file_records[i] = Get32(bytes, at);
    at += 4;
  }
  for (std::string& key : note.old_keys) {
    key = bytes.substr(at, kKeyLength);
    at += kKeyLength;
  }
  // Entry 0 is refused even under a matching checksum, and Pending then removes the file as it
  // does a damaged note.
  if (note.entry == 0) return std::nullopt;
  return note;
}

}  // namespace

std::string SaveJournalName(const std::string& data_file_name) { return SiblingName(data_file_name, "SAV"); }

std::string EncodeSaveNote(const SaveNote& note) { return EncodeNote(note); }

std::optional<SaveNote> SaveJournal::Pending() {
  if (!files_.Exists(name_)) return std::nullopt;
  const std::string bytes = files_.OpenRecords(name_, kNoteLength)->Read(1);
  // This must come before Decode: a redo log under the same name would fail there too, and would
  // then be deleted with its confirmed saves.
  if (!bytes.starts_with(kSaveNoteMagic)) return std::nullopt;
  std::optional<SaveNote> note = Decode(bytes);
  // Cut short while it was written: the save had written nothing.
  if (!note) files_.RemovePath(files_.PathOf(name_));
  return note;
}

// Emptied before it is removed, so that if the removal fails, the file left behind no longer
// starts with the magic and Pending finds no note in it.
void SaveJournal::Drop() {
  auto journal = files_.OpenRecords(name_, kNoteLength);
  journal->Truncate(0);
  journal.reset();
  files_.RemovePath(files_.PathOf(name_));
}

}  // namespace catalog
