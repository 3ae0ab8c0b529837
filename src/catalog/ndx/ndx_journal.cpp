/*
 * Writes a record of block images ahead of an index change and uses it at the next opening to
 * finish or undo that change. EncodeJournal and DecodeJournal are two halves of one byte format
 * and must change together. A change calls Begin, writes and syncs the index, then calls End.
 * RecoverFromJournal reads what was left behind, asks ChangeComplete whether the index already
 * matches, and otherwise lets RollBack restore it before the journal is removed.
 */
#include "catalog/ndx/ndx_journal.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace ndx {
namespace {

constexpr char kMagic[8] = {'B', 'B', 'N', 'D', 'X', 'J', '1', '\0'};
// Magic at 0, size before at 8, size after at 16 and block count at 24, 28 bytes in all;
// DecodeJournal reads these offsets as plain numbers.
constexpr std::size_t kHeadBytes = 8 + 8 + 8 + 4;
// Block number, existed flag and both images make 4 + 1 + 1024 = 1029 bytes, so a journal of one
// block is 28 + 1029 + 8 = 1065 bytes long.
constexpr std::size_t kBlockEntryBytes = 4 + 1 + 2 * kBlockSize;
constexpr std::size_t kChecksumBytes = 8;

void Put64(std::vector<std::uint8_t>& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Low byte first, as ReadU32 expects when DecodeJournal reads the count and the block numbers
// back.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
std::uint64_t Get64(const std::uint8_t* p) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// FNV-1a over the record: a journal cut short or written only in part
// fails it.
std::uint64_t Checksum(const std::uint8_t* data, std::size_t size) {
  std::uint64_t h = 1469598103934665603ull;
  for (std::size_t i = 0; i < size; ++i) {
    h ^= data[i];
    h *= 1099511628211ull;
  }
  return h;
}

// Whether the index already holds the change whole.
Result ChangeComplete(BlockFile& index, const JournalRecord& record, bool& complete) {
  complete = false;
  std::uint64_t size = 0;
  Result r = index.Size(size);
  if (r != kDone) return r;
  // A different size already proves the change unfinished, so no block needs to be read.
  if (size != record.size_after) return kDone;
  for (const JournalBlock& b : record.blocks) {
    Block now;
    r = index.Read(b.block, now);
    // A block that reads as damaged may be half written, so it counts as "not complete" and leads
    // to a rollback. Other failures are returned and stop the recovery.
    if (r == kDamaged) return kDone;
    if (r != kDone) return r;
    if (now != b.after) return kDone;
  }
  complete = true;
  return kDone;
}

// Writing the old images again gives the same result, so a rollback that was interrupted can be
// run again from the start.
Result RollBack(BlockFile& index, const JournalRecord& record) {
  for (const JournalBlock& b : record.blocks) {
    // An added block has no old image; the cut to the old size below takes it away.
    if (!b.existed) continue;
    Result r = index.Write(b.block, b.before);
    if (r != kDone) return r;
  }
  // Truncate is given a count of blocks, not bytes: a size before of 5120 becomes 10.
  Result r = index.Truncate(static_cast<std::uint32_t>(record.size_before / kBlockSize));
  if (r == kDone) r = index.Sync();
  index.DropCache();
  return r;
}

}  // namespace

std::string JournalPathOf(const std::string& index_path) {
  const std::size_t slash = index_path.find_last_of('/');
  const std::size_t dot = index_path.find_last_of('.');
  // A dot inside a directory name is no extension: "A.D/KARDOX01" becomes "A.D/KARDOX01.NDJ", not
  // "A.NDJ".
  const bool has_extension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (has_extension ? index_path.substr(0, dot) : index_path) + ".NDJ";
}

std::vector<std::uint8_t> EncodeJournal(const JournalRecord& record) {
  std::vector<std::uint8_t> out(kMagic, kMagic + 8);
  out.reserve(kHeadBytes + record.blocks.size() * kBlockEntryBytes + kChecksumBytes);
  Put64(out, record.size_before);
  Put64(out, record.size_after);
  Put32(out, static_cast<std::uint32_t>(record.blocks.size()));
  for (const JournalBlock& b : record.blocks) {
    Put32(out, b.block);
    out.push_back(b.existed ? 1 : 0);
    out.insert(out.end(), b.before.begin(), b.before.end());
    out.insert(out.end(), b.after.begin(), b.after.end());
  }
  // The checksum is computed before Put64 appends it, so it covers exactly the bytes in front of
  // it.
  Put64(out, Checksum(out.data(), out.size()));
  return out;
}

bool DecodeJournal(const std::vector<std::uint8_t>& bytes, JournalRecord& record) {
  // At least 36 bytes must be there before the fixed offsets below may be read.
  if (bytes.size() < kHeadBytes + kChecksumBytes) return false;
  if (std::memcmp(bytes.data(), kMagic, 8) != 0) return false;
  // Held in 64 bits so that the largest count times 1029 cannot overflow in the length test. That
  // test demands an exact match, which also keeps the loop below inside the buffer.
  const std::uint64_t count = ReadU32(&bytes[24]);
  if (bytes.size() != kHeadBytes + count * kBlockEntryBytes + kChecksumBytes) return false;
  const std::size_t body = bytes.size() - kChecksumBytes;
  if (Get64(&bytes[body]) != Checksum(bytes.data(), body)) return false;
  // From here on `record` is overwritten, so a false result further down leaves it partly filled.
  record.size_before = Get64(&bytes[8]);
  record.size_after = Get64(&bytes[16]);
  if (record.size_before % kBlockSize != 0 || record.size_after % kBlockSize != 0) return false;
  record.blocks.clear();
  const std::uint8_t* p = &bytes[kHeadBytes];
  for (std::uint64_t i = 0; i < count; ++i, p += kBlockEntryBytes) {
    JournalBlock b;
    b.block = ReadU32(p);
    b.existed = p[4] != 0;
    std::copy_n(p + 5, kBlockSize, b.before.begin());
    std::copy_n(p + 5 + kBlockSize, kBlockSize, b.after.begin());
    // A block the change adds lies at or past the old end, and every block
    // lies inside the file after the change.
    if (b.existed != (static_cast<std::uint64_t>(b.block) * kBlockSize < record.size_before)) return false;
    // The larger size is the limit, so a change that shrinks the file may still list blocks past
    // its new end. With sizes 1024 and 1536, block 2 ends at 1536 and passes, while block 3 is
    // refused.
    if ((static_cast<std::uint64_t>(b.block) + 1) * kBlockSize > std::max(record.size_after, record.size_before)) {
      return false;
    }
    record.blocks.push_back(b);
  }
  return true;
}

Journal::~Journal() {
  // The file is closed before its path is removed, and also when the journal is kept.
  file_.reset();
  if (keep_) return;
  // Nothing may leave a destructor; a journal that cannot be removed is
  // found empty or complete at the next opening.
  try {
    files_.RemovePath(path_);
  } catch (...) {
  }
}

// The index may be written only after this returns kDone. The first call creates the file; later
// calls reuse it, so the directory is synced just once.
Result Journal::Begin(const JournalRecord& record) {
  const std::vector<std::uint8_t> bytes = EncodeJournal(record);
  return OnDevice(device_code_, [&] {
    if (!file_) {
      file_ = files_.OpenPath(path_, console::OpenMode::kReplace);
      // The journal's name must be durable before the index relies on it.
      files_.SyncDirectoryOf(path_);
    } else {
      // Old bytes past the end of a shorter new record would make the exact length test in
      // DecodeJournal fail.
      file_->Truncate(0);
    }
    file_->WriteAt(0, std::span<const std::uint8_t>(bytes));
    file_->Sync();
  });
}

// Needs an earlier Begin that opened the file. No sync is needed: if the emptying is lost, the
// record still matches the index and recovery drops it.
Result Journal::End() {
  return OnDevice(device_code_, [&] { file_->Truncate(0); });
}

Result RecoverFromJournal(console::FileSystem& files, const std::string& index_path, BlockFile& index) {
  const std::string path = JournalPathOf(index_path);
  int code = 0;
  std::vector<std::uint8_t> bytes;
  Result r = OnDevice(code, [&] {
    auto journal = files.OpenPath(path, console::OpenMode::kExisting);
    bytes.resize(static_cast<std::size_t>(journal->Size()));
    // Cut to the bytes really read, so a short read fails the length test rather than passing
    // zeros off as content.
    bytes.resize(journal->ReadAt(0, std::span<std::uint8_t>(bytes)));
  });
  if (r == kFileMissing) return kDone;
  if (r != kDone) return r;
  JournalRecord record;
  // A record that does not decode leaves the index untouched and goes straight to removal.
  if (DecodeJournal(bytes, record)) {
    bool complete = false;
    r = ChangeComplete(index, record, complete);
    if (r == kDone && !complete) r = RollBack(index, record);
    // Returning before DropJournal keeps the journal for another try.
    if (r != kDone) return r;
  }
  return DropJournal(files, index_path);
}

Result DropJournal(console::FileSystem& files, const std::string& index_path) {
  int code = 0;
  return OnDevice(code, [&] { files.RemovePath(JournalPathOf(index_path)); });
}

}  // namespace ndx
