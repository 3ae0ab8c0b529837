#include "catalog/redo_log.h"

#include <algorithm>
#include <span>

#include "console/device_error.h"
#include "catalog/journal_checksum.h"
#include "catalog/save_journal.h"

namespace catalog {
namespace {

constexpr std::string_view kFrameMagic = "BBR1";
constexpr std::size_t kChecksumBytes = 8;
// Saves between two checkpoints of a running program (rule 5): the log
// stays a few megabytes at most, and a replay a matter of milliseconds.
constexpr int kFramesPerCheckpoint = 300;

std::span<const std::uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

void Put(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

// The log read from `at` on; nothing once it runs past the end.
class FrameReader {
 public:
  FrameReader(const std::string& log, std::size_t at) : log_(log), at_(at) {}
  bool Number(int bytes, std::uint64_t& value) {
    if (log_.size() - at_ < static_cast<std::size_t>(bytes)) return false;
    value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(log_[at_ + static_cast<std::size_t>(i)]);
    at_ += static_cast<std::size_t>(bytes);
    return true;
  }
  bool Bytes(std::uint64_t length, std::string& out) {
    if (log_.size() - at_ < length) return false;
    out = log_.substr(at_, static_cast<std::size_t>(length));
    at_ += static_cast<std::size_t>(length);
    return true;
  }
  std::size_t at() const { return at_; }

 private:
  const std::string& log_;
  std::size_t at_;
};

// The frame at `at`, its end in `next`; false when it is not whole.
bool DecodeFrameAt(const std::string& log, std::size_t at, std::vector<LoggedWrite>& writes, std::size_t& next) {
  if (log.compare(at, kFrameMagic.size(), kFrameMagic) != 0) return false;
  FrameReader in(log, at + kFrameMagic.size());
  std::uint64_t count = 0;
  if (!in.Number(4, count)) return false;
  writes.clear();
  for (std::uint64_t i = 0; i < count; ++i) {
    LoggedWrite write;
    std::uint64_t file = 0;
    std::uint64_t length = 0;
    if (!in.Number(1, file) || file >= kLoggedFileCount || !in.Number(8, write.offset) || !in.Number(4, length) ||
        !in.Bytes(length, write.bytes)) {
      return false;
    }
    write.file = static_cast<LoggedFile>(file);
    writes.push_back(std::move(write));
  }
  const std::size_t body_end = in.at();
  std::uint64_t sum = 0;
  if (!in.Number(static_cast<int>(kChecksumBytes), sum)) return false;
  JournalChecksum check;
  check.Add(std::string_view(log).substr(at, body_end - at));
  if (check.value() != sum) return false;
  next = in.at();
  return true;
}

std::array<std::string, kLoggedFileCount> PathsOf(console::FileSystem& files, const CatalogNames& names) {
  std::array<std::string, kLoggedFileCount> paths;
  paths[0] = files.PathOf(names.data_file_name);
  paths[1] = files.PathOf(names.da2_name);
  paths[2] = files.PathOf(names.da3_name);
  paths[3] = files.PathOf(names.inv_name);
  // A stem with a digit has no index files: nothing of them is logged.
  if (!StemHasDigit(names.data_file_name)) {
    const std::array<std::string, 3> indexes = IndexFileNames(names.data_file_name);
    for (std::size_t i = 0; i < 3; ++i) paths[4 + i] = files.PathOf(indexes[i]);
  }
  return paths;
}

std::unique_ptr<console::RandomAccessFile> OpenIfThere(console::FileSystem& files, const std::string& path) {
  if (path.empty()) return nullptr;
  try {
    return files.OpenPath(path, console::OpenMode::kExisting);
  } catch (const console::DeviceError& error) {
    if (error.code() == console::error_code::kFileNotFound) return nullptr;
    throw;
  }
}

bool IsIndex(LoggedFile file) { return file >= LoggedFile::kIndex1; }

// Rule 5: every file of the catalog that is there, synced.
void SyncCatalogFiles(console::FileSystem& files, const std::array<std::string, kLoggedFileCount>& paths) {
  for (const std::string& path : paths) {
    if (const auto file = OpenIfThere(files, path)) file->Sync();
  }
}

// Rules 5 and 6: the log cut to nothing and synced; removed with `remove`.
void EmptyLog(console::FileSystem& files, const std::string& log_path, bool remove) {
  if (const auto log = OpenIfThere(files, log_path)) {
    log->Truncate(0);
    log->Sync();
  }
  // A removal that a power cut loses leaves an empty log, which replays
  // nothing: the folder needs no sync for it.
  if (remove) files.RemovePath(log_path);
}

}  // namespace

std::string EncodeFrame(const std::vector<LoggedWrite>& writes) {
  std::string frame(kFrameMagic);
  Put(frame, writes.size(), 4);
  for (const LoggedWrite& write : writes) {
    Put(frame, static_cast<std::uint8_t>(write.file), 1);
    Put(frame, write.offset, 8);
    Put(frame, write.bytes.size(), 4);
    frame += write.bytes;
  }
  JournalChecksum sum;
  sum.Add(frame);
  Put(frame, sum.value(), static_cast<int>(kChecksumBytes));
  return frame;
}

std::vector<std::vector<LoggedWrite>> DecodeFrames(const std::string& log) {
  std::vector<std::vector<LoggedWrite>> frames;
  std::size_t at = 0;
  std::vector<LoggedWrite> writes;
  while (at < log.size() && DecodeFrameAt(log, at, writes, at)) frames.push_back(std::move(writes));
  return frames;
}

RedoLog::RedoLog(console::FileSystem& files, const CatalogNames& names)
    : files_(files), paths_(PathsOf(files, names)), log_path_(files.PathOf(SaveJournalName(names.data_file_name))) {}

RedoLog::~RedoLog() = default;

void RedoLog::Begin(HeldIndexChanges* indexes) {
  holding_ = true;
  indexes_ = indexes;
  if (indexes_) indexes_->HoldChanges();
}

void RedoLog::Write(LoggedFile file, std::uint64_t offset, std::string bytes) {
  if (holding_) {
    held_[{file, offset}] = std::move(bytes);  // rule 1
    return;
  }
  // rule 7: a write outside a save is a save of its own
  Begin(nullptr);
  held_[{file, offset}] = std::move(bytes);
  Confirm();
}

const std::string* RedoLog::Held(LoggedFile file, std::uint64_t offset) const {
  const auto found = held_.find({file, offset});
  return found == held_.end() ? nullptr : &found->second;
}

std::map<std::pair<LoggedFile, std::uint64_t>, std::string>::const_iterator RedoLog::HeldFrom(
    LoggedFile file, std::uint64_t from) const {
  return held_.lower_bound({file, from});
}

std::uint64_t RedoLog::HeldSize(LoggedFile file) const {
  auto after = held_.lower_bound({static_cast<LoggedFile>(static_cast<int>(file) + 1), 0});
  if (after == held_.begin()) return 0;
  --after;
  if (after->first.first != file) return 0;
  return after->first.second + after->second.size();
}

console::RandomAccessFile& RedoLog::FileOf(LoggedFile file) {
  auto& open = open_[static_cast<std::size_t>(file)];
  if (!open) open = files_.OpenPath(paths_[static_cast<std::size_t>(file)], console::OpenMode::kCreate);
  return *open;
}

// Rule 2: the frame appended and synced; where it begins.
std::uint64_t RedoLog::AppendFrame(const std::string& frame) {
  std::unique_ptr<console::RandomAccessFile> log = OpenIfThere(files_, log_path_);
  if (!log) {
    log = files_.OpenPath(log_path_, console::OpenMode::kCreate);
    files_.SyncDirectoryOf(log_path_);  // rule 2
  }
  const std::uint64_t at = log->Size();
  try {
    log->WriteAt(at, AsBytes(frame));
    log->Sync();  // rule 2: the save is confirmed
  } catch (const console::DeviceError&) {
    // Whatever part of the frame arrived fails its checksum; cut off anyway.
    try {
      log->Truncate(at);
    } catch (const console::DeviceError&) {
    }
    throw;
  }
  return at;
}

// Rule 3: the held records into their files, unsynced. `before` receives
// the bytes each write overwrites and `sizes` each file's length before it
// (rule 4 needs both).
void RedoLog::WriteRecords(std::vector<LoggedWrite>& before, std::array<std::uint64_t, kLoggedFileCount>& sizes) {
  // Every file's length first: rule 4 cuts back each file the save touches.
  std::array<bool, kLoggedFileCount> sized{};
  for (const auto& [where, bytes] : held_) {
    const auto i = static_cast<std::size_t>(where.first);
    if (sized[i]) continue;
    sizes[i] = FileOf(where.first).Size();
    sized[i] = true;
  }
  for (const auto& [where, bytes] : held_) {
    const auto [file, offset] = where;
    const auto i = static_cast<std::size_t>(file);
    console::RandomAccessFile& target = FileOf(file);
    if (offset < sizes[i]) {
      LoggedWrite old{file, offset, std::string(std::min<std::uint64_t>(bytes.size(), sizes[i] - offset), '\0')};
      target.ReadAt(offset, std::span(reinterpret_cast<std::uint8_t*>(old.bytes.data()), old.bytes.size()));
      before.push_back(std::move(old));
    }
    target.WriteAt(offset, AsBytes(bytes));
  }
}

// Rule 4 (the index files have not been written yet).
void RedoLog::TakeBack(const std::vector<LoggedWrite>& before,
                       const std::array<std::uint64_t, kLoggedFileCount>& sizes, std::uint64_t frame_at) {
  std::array<bool, kLoggedFileCount> touched{};
  for (const auto& [where, bytes] : held_) touched[static_cast<std::size_t>(where.first)] = true;
  for (const LoggedWrite& old : before) FileOf(old.file).WriteAt(old.offset, AsBytes(old.bytes));
  for (std::size_t i = 0; i < kLoggedFileCount; ++i) {
    if (!touched[i]) continue;
    console::RandomAccessFile& file = FileOf(static_cast<LoggedFile>(i));
    if (file.Size() > sizes[i]) file.Truncate(sizes[i]);
    file.Sync();
  }
  const auto log = files_.OpenPath(log_path_, console::OpenMode::kExisting);
  log->Truncate(frame_at);
  log->Sync();
}

// Rule 8: the frame at `frame_at` written again without the blocks of the
// index files `without`.
void RedoLog::WriteFrameAgain(std::uint64_t frame_at, std::vector<LoggedWrite> writes,
                              const std::vector<LoggedFile>& without) {
  std::erase_if(writes, [&](const LoggedWrite& write) { return std::ranges::find(without, write.file) != without.end(); });
  const std::string frame = EncodeFrame(writes);
  const auto log = files_.OpenPath(log_path_, console::OpenMode::kExisting);
  log->WriteAt(frame_at, AsBytes(frame));
  log->Truncate(frame_at + frame.size());
  log->Sync();
}

bool RedoLog::Confirm() {
  std::vector<LoggedWrite> writes;
  for (const auto& [where, bytes] : held_) writes.push_back({where.first, where.second, bytes});
  if (indexes_) indexes_->GatherHeld(writes);
  if (writes.empty()) {
    EndSave();
    return true;
  }
  std::uint64_t frame_at = 0;
  try {
    frame_at = AppendFrame(EncodeFrame(writes));
  } catch (const console::DeviceError&) {
    Revoke();
    throw;
  }
  std::vector<LoggedWrite> before;
  std::array<std::uint64_t, kLoggedFileCount> sizes{};
  try {
    WriteRecords(before, sizes);  // rule 3
  } catch (const console::DeviceError&) {
    try {
      TakeBack(before, sizes, frame_at);
    } catch (const console::DeviceError&) {
      // rule 4: the frame stands; the next opening completes the save
    }
    Revoke();
    throw;
  }
  // rule 3, then rule 8 for an index file that refused its blocks
  const HeldIndexChanges::Written written = indexes_ ? indexes_->WriteHeld() : HeldIndexChanges::Written{};
  EndSave();
  if (!written.taken_back.empty()) WriteFrameAgain(frame_at, std::move(writes), written.taken_back);
  if (++frames_ >= kFramesPerCheckpoint) {
    // The save is confirmed whatever becomes of the checkpoint: one the
    // disk refuses leaves the log to the next checkpoint or opening.
    try {
      Checkpoint();
    } catch (const console::DeviceError&) {
    }
  }
  return written.all;
}

void RedoLog::EndSave() {
  if (indexes_) indexes_->ForgetHeld();
  indexes_ = nullptr;
  held_.clear();
  holding_ = false;
}

void RedoLog::Revoke() noexcept { EndSave(); }

// Rule 5.
void RedoLog::Checkpoint(bool remove) {
  frames_ = 0;
  std::unique_ptr<console::RandomAccessFile> log = OpenIfThere(files_, log_path_);
  if (!log) return;
  // An empty log was emptied after every write before it was synced.
  if (log->Size() > 0) {
    SyncCatalogFiles(files_, paths_);  // rule 5: the files first, the log emptied after
    log->Truncate(0);
    log->Sync();
  }
  log.reset();
  if (remove) files_.RemovePath(log_path_);
}

// Rule 6.
bool ReplayRedoLog(console::FileSystem& files, const CatalogNames& names) {
  const std::string log_path = files.PathOf(SaveJournalName(names.data_file_name));
  std::string log;
  {
    const auto file = OpenIfThere(files, log_path);
    if (!file) return false;
    log.resize(static_cast<std::size_t>(file->Size()));
    log.resize(file->ReadAt(0, std::span(reinterpret_cast<std::uint8_t*>(log.data()), log.size())));
  }
  // An undo note of the previous version is its own recovery's.
  if (log.starts_with(kSaveNoteMagic)) return false;
  const std::array<std::string, kLoggedFileCount> paths = PathsOf(files, names);
  const std::vector<std::vector<LoggedWrite>> frames = DecodeFrames(log);
  std::array<std::unique_ptr<console::RandomAccessFile>, kLoggedFileCount> open;
  for (const std::vector<LoggedWrite>& frame : frames) {
    for (const LoggedWrite& write : frame) {  // rule 6: in order, every whole frame
      auto& file = open[static_cast<std::size_t>(write.file)];
      const std::string& path = paths[static_cast<std::size_t>(write.file)];
      // An index file gone since is left gone: a rebuild makes it again.
      if (!file) file = IsIndex(write.file) ? OpenIfThere(files, path) : files.OpenPath(path, console::OpenMode::kCreate);
      if (file) file->WriteAt(write.offset, AsBytes(write.bytes));
    }
  }
  for (const auto& file : open) {
    if (file) file->Sync();  // rule 6: the files before the log
  }
  EmptyLog(files, log_path, true);
  return !frames.empty();
}

}  // namespace catalog
