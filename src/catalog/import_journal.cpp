#include "catalog/import_journal.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>

#include "console/concat.h"
#include "console/device_error.h"
#include "catalog/catalog.h"
#include "catalog/catalog_records.h"
#include "catalog/header_file.h"
#include "catalog/journal_checksum.h"
#include "catalog/ndx/ndx_journal.h"
#include "catalog/record_fields.h"

namespace catalog {
namespace {

constexpr std::string_view kMagic = "BBIMPJ01";
constexpr std::size_t kChecksumBytes = 8;
// Journal bytes and copied stretches go through memory in pieces this big.
constexpr std::size_t kPiece = 1 << 16;

std::span<const std::uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The file at `path`, or nullptr when there is none.
std::unique_ptr<console::RandomAccessFile> OpenIfThere(console::FileSystem& files, const std::string& path) {
  try {
    return files.OpenPath(path, console::OpenMode::kExisting);
  } catch (const console::DeviceError& error) {
    if (error.code() == console::error_code::kFileNotFound) return nullptr;
    throw;
  }
}

bool IsThere(console::FileSystem& files, const std::string& path) { return OpenIfThere(files, path) != nullptr; }

// Bytes [from, from + length) of `file`, piece by piece, to `take`.
template <class Take>
void ReadPieces(console::RandomAccessFile& file, std::uint64_t from, std::uint64_t length, Take take) {
  std::string piece;
  while (length > 0) {
    piece.resize(static_cast<std::size_t>(std::min<std::uint64_t>(length, kPiece)));
    const std::size_t got = file.ReadAt(from, std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(piece.data()), piece.size()));
    if (got != piece.size()) throw console::DeviceError(console::error_code::kDiskMediaError, "file shorter than noted");
    take(std::string_view(piece));
    from += got;
    length -= got;
  }
}

// Bytes [from_offset, from_offset + length) of `from` into `to` at `to_offset`.
void CopyStretch(console::RandomAccessFile& from, std::uint64_t from_offset, std::uint64_t length,
                 console::RandomAccessFile& to, std::uint64_t to_offset) {
  ReadPieces(from, from_offset, length, [&](std::string_view piece) {
    to.WriteAt(to_offset, AsBytes(piece));
    to_offset += piece.size();
  });
}

// The journal as it is written: gathered into pieces, each written at the
// end of what came before and added to the checksum.
class JournalWriter {
 public:
  explicit JournalWriter(console::RandomAccessFile& file) : file_(file) {}

  void Number(std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) pending_.push_back(static_cast<char>(value >> (8 * i)));
    if (pending_.size() >= kPiece) Flush();
  }
  void Bytes(std::string_view bytes) {
    pending_ += bytes;
    if (pending_.size() >= kPiece) Flush();
  }
  // The checksum last, then the whole journal synced.
  void Close() {
    Flush();
    const std::uint64_t sum = checksum_.value();
    for (std::size_t i = 0; i < kChecksumBytes; ++i) pending_.push_back(static_cast<char>(sum >> (8 * i)));
    file_.WriteAt(at_, AsBytes(pending_));
    file_.Sync();
  }

 private:
  void Flush() {
    checksum_.Add(pending_);
    file_.WriteAt(at_, AsBytes(pending_));
    at_ += pending_.size();
    pending_.clear();
  }

  console::RandomAccessFile& file_;
  std::string pending_;
  std::uint64_t at_ = 0;
  JournalChecksum checksum_;
};

// A noted stretch and where its bytes lie in the journal.
struct NotedStretch {
  std::uint64_t offset = 0;
  std::uint64_t length = 0;
  std::uint64_t journal_offset = 0;
};

struct NotedFile {
  std::string name;
  bool existed = false;
  std::uint64_t size = 0;
  std::vector<NotedStretch> stretches;
};

// The journal read back, up to `end` (its checksum).
class JournalReader {
 public:
  JournalReader(console::RandomAccessFile& file, std::uint64_t end) : file_(file), end_(end) {}

  std::optional<std::uint64_t> Number(int bytes) {
    const std::optional<std::string> raw = Bytes(static_cast<std::uint64_t>(bytes));
    if (!raw) return std::nullopt;
    std::uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>((*raw)[static_cast<std::size_t>(i)]);
    return value;
  }
  std::optional<std::string> Bytes(std::uint64_t length) {
    if (length > end_ - at_ || length > kPiece) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(length), '\0');
    file_.ReadAt(at_, std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()));
    at_ += length;
    return bytes;
  }
  bool Skip(std::uint64_t length) {
    if (length > end_ - at_) return false;
    at_ += length;
    return true;
  }
  std::uint64_t at() const { return at_; }
  bool AtEnd() const { return at_ == end_; }

 private:
  console::RandomAccessFile& file_;
  std::uint64_t end_;
  std::uint64_t at_ = 0;
};

bool ChecksumHolds(console::RandomAccessFile& journal, std::uint64_t size) {
  if (size < kMagic.size() + kChecksumBytes) return false;
  const std::uint64_t end = size - kChecksumBytes;
  JournalChecksum sum;
  ReadPieces(journal, 0, end, [&](std::string_view piece) { sum.Add(piece); });
  JournalReader tail(journal, size);
  tail.Skip(end);
  return tail.Number(static_cast<int>(kChecksumBytes)) == sum.value();
}

std::optional<NotedFile> ReadNotedFile(JournalReader& in) {
  NotedFile file;
  const auto name_length = in.Number(1);
  const auto name = name_length ? in.Bytes(*name_length) : std::nullopt;
  const auto existed = in.Number(1);
  const auto size = in.Number(8);
  const auto count = in.Number(4);
  if (!name || !existed || !size || !count) return std::nullopt;
  file.name = *name;
  file.existed = *existed != 0;
  file.size = *size;
  for (std::uint64_t i = 0; i < *count; ++i) {
    const auto offset = in.Number(8);
    const auto length = in.Number(8);
    if (!offset || !length) return std::nullopt;
    file.stretches.push_back({*offset, *length, in.at()});
    if (!in.Skip(*length)) return std::nullopt;
  }
  return file;
}

// The files a whole journal notes; nothing for one that is empty, cut
// short or not a journal of ours: its import has not changed anything
// yet (rule 1).
std::optional<std::vector<NotedFile>> ReadJournal(console::RandomAccessFile& journal) {
  const std::uint64_t size = journal.Size();
  if (!ChecksumHolds(journal, size)) return std::nullopt;
  JournalReader in(journal, size - kChecksumBytes);
  const auto magic = in.Bytes(kMagic.size());
  const auto count = in.Number(4);
  if (magic != kMagic || !count) return std::nullopt;
  std::vector<NotedFile> files;
  for (std::uint64_t i = 0; i < *count; ++i) {
    std::optional<NotedFile> file = ReadNotedFile(in);
    if (!file) return std::nullopt;
    files.push_back(std::move(*file));
  }
  if (!in.AtEnd()) return std::nullopt;
  return files;
}

// The stretches of `change` that lie inside a file of `size` bytes, cut
// at its end: what lies past it is undone by cutting the file back (rule 1).
std::vector<FileStretch> InsideFile(const ChangedFile& change, std::uint64_t size) {
  std::vector<FileStretch> inside;
  for (const FileStretch& stretch : change.stretches) {
    if (stretch.offset >= size) continue;
    inside.push_back({stretch.offset, std::min(stretch.length, size - stretch.offset)});
  }
  return inside;
}

void NoteFile(console::FileSystem& files, const ChangedFile& change, JournalWriter& out) {
  const std::unique_ptr<console::RandomAccessFile> file = OpenIfThere(files, files.PathOf(change.name));
  const std::uint64_t size = file ? file->Size() : 0;
  const std::vector<FileStretch> stretches = InsideFile(change, size);
  out.Number(change.name.size(), 1);
  out.Bytes(change.name);
  out.Number(file ? 1 : 0, 1);
  out.Number(size, 8);
  out.Number(stretches.size(), 4);
  for (const FileStretch& stretch : stretches) {
    out.Number(stretch.offset, 8);
    out.Number(stretch.length, 8);
    ReadPieces(*file, stretch.offset, stretch.length, [&](std::string_view piece) { out.Bytes(piece); });
  }
}

// An index file and the names of its copy (rule 2).
struct IndexCopy {
  std::string path;
  std::string copying_path;
  std::string before_path;
};

std::array<IndexCopy, 3> IndexCopies(console::FileSystem& files, const std::string& data_file_name) {
  std::array<IndexCopy, 3> copies;
  const std::array<std::string, 3> names = IndexFileNames(data_file_name);
  for (std::size_t i = 0; i < 3; ++i) {
    copies[i].path = files.PathOf(names[i]);
    copies[i].copying_path = ImportTemporaryPath(copies[i].path, "copying");
    copies[i].before_path = ImportTemporaryPath(copies[i].path, "before");
  }
  return copies;
}

// Rule 4, the indexes: each one with a copy gets its old bytes back.
void PutIndexesBack(console::FileSystem& files, const std::string& data_file_name) {
  for (const IndexCopy& index : IndexCopies(files, data_file_name)) {
    const std::unique_ptr<console::RandomAccessFile> before = OpenIfThere(files, index.before_path);
    if (!before) continue;
    // The index's own journal belongs to the bytes the import wrote; were
    // it left, the next opening of the index would apply it to the old ones.
    files.RemovePath(ndx::JournalPathOf(index.path));
    const std::unique_ptr<console::RandomAccessFile> file = files.OpenPath(index.path, console::OpenMode::kCreate);
    const std::uint64_t size = before->Size();
    CopyStretch(*before, 0, size, *file, 0);
    if (file->Size() > size) file->Truncate(size);
    file->Sync();
  }
}

// Rule 4, the other files: their noted bytes and lengths, or away.
void PutFileBack(console::FileSystem& files, console::RandomAccessFile& journal, const NotedFile& noted) {
  const std::string path = files.PathOf(noted.name);
  if (!noted.existed) {  // rule 4: a file the import made goes
    if (IsThere(files, path)) {
      files.RemovePath(path);
      files.SyncDirectoryOf(path);
    }
    return;
  }
  // A file gone since is left gone: the journal holds only stretches of it.
  const std::unique_ptr<console::RandomAccessFile> file = OpenIfThere(files, path);
  if (!file) return;
  for (const NotedStretch& stretch : noted.stretches) {
    CopyStretch(journal, stretch.journal_offset, stretch.length, *file, stretch.offset);
  }
  if (file->Size() > noted.size) file->Truncate(noted.size);
  file->Sync();
}

// Rule 5, and the end of rules 3 and 4: the copies go.
void RemoveIndexCopies(console::FileSystem& files, const std::string& data_file_name) {
  bool removed = false;
  for (const IndexCopy& index : IndexCopies(files, data_file_name)) {
    for (const std::string* copy : {&index.copying_path, &index.before_path}) {
      if (!IsThere(files, *copy)) continue;
      files.RemovePath(*copy);
      removed = true;
    }
  }
  if (removed) files.SyncDirectoryOf(files.PathOf(data_file_name));
}

}  // namespace

std::string ImportJournalName(const std::string& data_file_name) { return SiblingName(data_file_name, "IMJ"); }

std::string ImportTemporaryPath(const std::string& path, std::string_view role) {
  const std::filesystem::path file(path);
  const std::string name = console::Concat({".", file.filename().string(), ".import-", role});
  return (file.parent_path() / name).string();
}

std::vector<ChangedFile> ChangesOfNewEntries(const CatalogNames& names, Level level, EntryNumber first,
                                             EntryNumber last, EntryNumber linked) {
  // Entry n is record n of the entry files; the header's records are not entries.
  auto records = [](std::uint64_t length, std::uint32_t from, std::uint32_t to) {
    return FileStretch{std::uint64_t{from - 1} * length, std::uint64_t{to - from + 1} * length};
  };
  std::vector<ChangedFile> changes;
  changes.push_back({names.data_file_name,
                     {records(main_record::kLength, linked.value(), linked.value()),
                      records(main_record::kLength, first.value(), last.value())}});
  if (HasSecondFile(level)) {
    changes.push_back({names.da2_name, {records(second_record::kLength, first.value(), last.value())}});
  }
  if (HasThirdFile(level)) {
    changes.push_back({names.da3_name, {records(third_record::kLength, first.value(), last.value())}});
  }
  // Record 1 holds the count, record 5 the entry saved last.
  changes.push_back({names.inv_name, {records(kHeaderRecordLength, 1, 1), records(kHeaderRecordLength, 5, 5)}});
  for (ChangedFile& change : changes) change.name = TrimRight(change.name);
  return changes;
}

ImportJournal::ImportJournal(console::FileSystem& files, const CatalogNames& names)
    : files_(files), data_file_name_(names.data_file_name),
      path_(files.PathOf(ImportJournalName(names.data_file_name))) {}

// Rule 1.
void ImportJournal::Begin(const std::vector<ChangedFile>& changes) {
  const std::unique_ptr<console::RandomAccessFile> journal = files_.OpenPath(path_, console::OpenMode::kReplace);
  JournalWriter out(*journal);
  out.Bytes(kMagic);
  out.Number(changes.size(), 4);
  for (const ChangedFile& change : changes) NoteFile(files_, change, out);
  out.Close();
  // A journal that a power cut could lose from its directory would leave
  // the import half made: its name is durable before any change relies on it.
  files_.SyncDirectoryOf(path_);
}

// Rule 2.
void ImportJournal::CopyIndexes() {
  for (const IndexCopy& index : IndexCopies(files_, data_file_name_)) {
    {
      const std::unique_ptr<console::RandomAccessFile> file = files_.OpenPath(index.path, console::OpenMode::kExisting);
      const std::unique_ptr<console::RandomAccessFile> copy =
          files_.OpenPath(index.copying_path, console::OpenMode::kReplace);
      CopyStretch(*file, 0, file->Size(), *copy, 0);
      copy->Sync();
    }
    // Only a whole copy carries the name the undo takes the old bytes from.
    files_.RenamePath(index.copying_path, index.before_path);
  }
  // The copies' names are durable before the first index is changed.
  files_.SyncDirectoryOf(path_);
}

// Rule 3: the journal emptied is the import confirmed; the copies and
// the journal's name go after it.
void ImportJournal::Confirm() {
  {
    const std::unique_ptr<console::RandomAccessFile> journal = files_.OpenPath(path_, console::OpenMode::kExisting);
    journal->Truncate(0);
    // From here the import is whole for every reader. Should the sync fail,
    // a power cut could still bring the journal back, and the next opening
    // would then undo the import whole: never half of it.
    try {
      journal->Sync();
    } catch (const console::DeviceError&) {
    }
  }
  try {
    RemoveIndexCopies(files_, data_file_name_);
    files_.RemovePath(path_);
    files_.SyncDirectoryOf(path_);
  } catch (const console::DeviceError&) {
    // Rule 5: the next opening removes them.
  }
}

// Rules 4 and 5.
bool RecoverUnfinishedImport(console::FileSystem& files, const CatalogNames& names) {
  const std::string path = files.PathOf(ImportJournalName(names.data_file_name));
  std::unique_ptr<console::RandomAccessFile> journal = OpenIfThere(files, path);
  bool undone = false;
  if (journal) {
    if (const std::optional<std::vector<NotedFile>> noted = ReadJournal(*journal)) {
      PutIndexesBack(files, names.data_file_name);
      for (const NotedFile& file : *noted) PutFileBack(files, *journal, file);
      // Emptied only once every file is back: until then the undo runs
      // again at the next opening.
      journal->Truncate(0);
      journal->Sync();
      undone = true;
    }
    journal.reset();
    files.RemovePath(path);
    files.SyncDirectoryOf(path);
  }
  RemoveIndexCopies(files, names.data_file_name);
  return undone;
}

}  // namespace catalog
