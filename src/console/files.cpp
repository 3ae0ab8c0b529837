/*
 * Implements the record, byte-offset and text files on POSIX descriptors, and maps old-style names
 * to paths. PosixFileSystem opens the files; the object it returns owns the descriptor and closes
 * it at the latest when destroyed. OpenRecords, CreateText and Exists map their names first, while
 * the calls taking a path use it as given. Durability differs by type: a record file syncs within
 * Write and Truncate, a text file in Close, and a byte-offset file when its caller asks. Failed
 * system calls become DeviceErrors through ErrorCodeForErrno.
 */
#include "console/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "console/data_directory.h"
#include "console/device_error.h"
#include "console/durable_file.h"
#include "console/folder_lock.h"

namespace console {
namespace {

// Reads errno at once, so no other call may come between the failure and this one.
[[noreturn]] void ThrowErrno() { throw DeviceError(ErrorCodeForErrno(errno)); }

void ThrowIfFailed(int err) {
  if (err != 0) throw DeviceError(ErrorCodeForErrno(err));
}

bool IsForbiddenNameChar(unsigned char c) {
  // ':' is missing from the list because MapFileName first takes off a drive prefix and then
  // refuses a colon itself. Bytes from 128 up pass.
  return c < 32 || c == 127 || std::strchr("/\\*?\"<>|+=;,[]", c) != nullptr;
}

bool IsDirectory(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

class PosixRecordFile : public RecordFile {
 public:
  PosixRecordFile(int fd, std::size_t record_length, std::string folder)
      : fd_(fd), length_(record_length), folder_(std::move(folder)) {}
  ~PosixRecordFile() override { ::close(fd_); }

  std::size_t record_length() const override { return length_; }

  // Where record n (from 1) begins.
  std::uint64_t OffsetOf(std::uint32_t n) const { return std::uint64_t{n - 1} * length_; }

  // Record 3 of a file with 128-byte records begins at byte 256. Record 0 is answered with zero
  // bytes without touching the file, since n - 1 would wrap to 4294967295.
  std::string Read(std::uint32_t n) override {
    std::string record(length_, '\0');
    if (n == 0) return record;
    std::size_t got = 0;
    // Past the end, the rest stays zero bytes.
    ThrowIfFailed(ReadAllAt(fd_, record.data(), length_, OffsetOf(n), got));
    return record;
  }

  std::uint32_t ReadMany(std::uint32_t first, std::uint32_t count, char* out) override {
    // The record-by-record loop handles a range starting at 0: Read answers record 0 with zeros,
    // and record 1 follows from the file.
    if (first == 0) return RecordFile::ReadMany(first, count, out);
    const std::size_t wanted = static_cast<std::size_t>(count) * length_;
    std::size_t got = 0;
    if (const int err = ReadAllAt(fd_, out, wanted, OffsetOf(first), got)) {
      // The records that came whole are kept; the next read reports this.
      if (got >= length_) return static_cast<std::uint32_t>(got / length_);
      ThrowIfFailed(err);
    }
    std::memset(out + got, 0, wanted - got);  // past the end
    return count;
  }

  // Unlike Read, refuses record 0. A longer record is cut to the record length and a shorter one
  // padded with zero bytes, so a write covers exactly one record.
  void Write(std::uint32_t n, std::string_view record) override {
    if (n == 0) throw DeviceError(error_code::kIllegalCall, "record 0");
    std::string whole(record.substr(0, length_));
    whole.resize(length_, '\0');
    const off_t end = static_cast<off_t>(OffsetOf(n) + length_);
    const off_t old_size = SizeNow();
    // With 100-byte records in a 300-byte file, record 4 ends at 400 and reserves bytes 300 to
    // 400; record 6 reserves 300 to 600, gap included. Record 2 ends at 200 and is overwritten in
    // place, with nothing to reserve or cut back.
    const bool grows = end > old_size;
    if (grows) Reserve(old_size, end);
    if (const int err = WriteAllAt(fd_, whole.data(), length_, OffsetOf(n))) {
      // A record that would grow the file is there whole or not at all.
      if (grows) CutBack(old_size);
      ThrowIfFailed(err);
    }
    ThrowIfFailed(SyncFileData(fd_));
  }

  void Truncate(std::uint32_t count) override {
    if (::ftruncate(fd_, static_cast<off_t>(count) * static_cast<off_t>(length_)) != 0) ThrowErrno();
    ThrowIfFailed(SyncFileData(fd_));
  }

  // The folder's lock shared first: a backup or restore holding it
  // exclusively keeps every file of the folder from being taken. A folder
  // that cannot be locked at all (some network file systems) leaves the
  // file's own lock, which the backup looks at too.
  bool TryLock() override {
    // A folder lock kept from an earlier successful call is not taken again.
    if (!folder_lock_.held()) {
      try {
        if (!folder_lock_.Take(folder_, FolderLock::Mode::kShared)) return false;
      } catch (const DeviceError&) {
      }
    }
    // LOCK_NB refuses at once instead of waiting. The lock belongs to the open file, so calling
    // again on this object succeeds, while a second opening of the same file is refused even
    // within one program.
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      const int err = errno;
      if (err == EINTR) continue;
      // Without the file's lock the folder's is given up too, so a refused attempt does not hold
      // off a backup. errno was saved above because the release may change it.
      folder_lock_.Release();
      if (err == EWOULDBLOCK) return false;
      throw DeviceError(ErrorCodeForErrno(err));
    }
    return true;
  }

  std::uint32_t RecordCount() override {
    // The division drops a trailing fragment: 250 bytes of 100-byte records count as 2.
    return static_cast<std::uint32_t>(static_cast<std::size_t>(SizeNow()) / length_);
  }

 private:
  off_t SizeNow() {
    struct stat st{};
    if (::fstat(fd_, &st) != 0) ThrowErrno();
    return st.st_size;
  }

  // Reserves the disk space of bytes [from, to) before they are written:
  // without changing the file's size where the file system can, else by
  // growing the file, which is cut back when the space is not there.
  void Reserve(off_t from, off_t to) {
    if (::fallocate(fd_, FALLOC_FL_KEEP_SIZE, from, to - from) == 0) return;
    if (errno != EOPNOTSUPP && errno != ENOSYS) ThrowErrno();
    // posix_fallocate returns its error instead of setting errno, and it grows the file, unlike
    // the call above.
    const int rc = ::posix_fallocate(fd_, from, to - from);
    // A file system that cannot reserve space at all is no failure; the write then goes ahead
    // without a reservation.
    if (rc == 0 || rc == EOPNOTSUPP || rc == EINVAL) return;
    CutBack(from);
    throw DeviceError(ErrorCodeForErrno(rc));
  }

  // Cuts a failed growth off again. Should even that fail, the failure
  // already on its way is the one the user is told of.
  void CutBack(off_t size) { (void)!::ftruncate(fd_, size); }

  int fd_;
  std::size_t length_;
  std::string folder_;
  // Members are destroyed after the destructor's body, so the file's descriptor, and with it the
  // file's lock, goes before this one.
  FolderLock folder_lock_;
};

class PosixRandomAccessFile : public RandomAccessFile {
 public:
  explicit PosixRandomAccessFile(int fd) : fd_(fd) {}
  ~PosixRandomAccessFile() override { ::close(fd_); }

  std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> data) override {
    std::size_t got = 0;
    ThrowIfFailed(ReadAllAt(fd_, data.data(), data.size(), offset, got));
    return got;
  }

  void WriteAt(std::uint64_t offset, std::span<const std::uint8_t> data) override {
    ThrowIfFailed(WriteAllAt(fd_, data.data(), data.size(), offset));
  }

  void Sync() override { ThrowIfFailed(SyncFileData(fd_)); }

  std::uint64_t Size() override {
    struct stat st{};
    if (::fstat(fd_, &st) != 0) ThrowErrno();
    return static_cast<std::uint64_t>(st.st_size);
  }

  // Not synced here, unlike the record file's Truncate; the caller must call Sync for the new size
  // to last.
  void Truncate(std::uint64_t size) override {
    if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) ThrowErrno();
  }

  std::pair<std::uint64_t, std::uint64_t> Identity() override {
    struct stat st{};
    if (::fstat(fd_, &st) != 0) ThrowErrno();
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
  }

 private:
  int fd_;
};

// fd_ is -1 once closed: writing then throws, and closing again does nothing. Destroying an open
// file closes it without a sync and without reporting an error, so a writer that needs to know the
// text reached the disk must call Close.
class PosixTextFile : public TextFile {
 public:
  explicit PosixTextFile(int fd) : fd_(fd) {}
  ~PosixTextFile() override {
    if (fd_ >= 0) ::close(fd_);
  }
  void WriteLine(std::string_view text) override {
    Write(text);
    Write("\n");
  }
  void Write(std::string_view text) override {
    if (fd_ < 0) throw DeviceError(error_code::kDeviceIoError, "text file closed");
    ThrowIfFailed(WriteAll(fd_, text));
  }
  void Close() override {
    if (fd_ < 0) return;
    int fd = fd_;
    // Cleared before anything can throw, so the destructor does not close the descriptor a second
    // time.
    fd_ = -1;
    // A sync failure is held until the descriptor is closed, so it does not leak; if close fails
    // as well, the close error is the one thrown.
    const int sync_error = SyncFileData(fd);
    if (::close(fd) != 0) ThrowErrno();
    ThrowIfFailed(sync_error);
  }

 private:
  int fd_;
};

}  // namespace

// A failure at a later record ends the run quietly: for records 5 to 9 with record 7 failing, it
// returns 2, and the call that starts at 7 throws. A record that Read returns short is filled up
// with zeros.
std::uint32_t RecordFile::ReadMany(std::uint32_t first, std::uint32_t count, char* out) {
  const std::size_t length = record_length();
  for (std::uint32_t i = 0; i < count; ++i) {
    try {
      const std::string record = Read(first + i);
      char* to = out + static_cast<std::size_t>(i) * length;
      const std::size_t whole = std::min(record.size(), length);
      std::memcpy(to, record.data(), whole);
      std::memset(to + whole, 0, length - whole);
    } catch (const DeviceError&) {
      if (i == 0) throw;
      return i;
    }
  }
  return count;
}

FileNaming FileNaming::FromEnvironment() {
  FileNaming naming;
  naming.base_directory = DataDirectoryFromEnvironment();
  for (char d = 'A'; d <= 'Z'; ++d) {
    std::string var = std::string("BELONGINGSBOOK_DRIVE_") + d;
    // An unset or empty variable leaves the letter out of the map, which MapFileName reports as a
    // disk that is not ready.
    if (const char* dir = std::getenv(var.c_str()); dir != nullptr && *dir != '\0') naming.drives[d] = dir;
  }
  return naming;
}

// With drive B set to "/mnt/floppy", "b:house.dat " becomes "/mnt/floppy/HOUSE.DAT". The drive's
// directory must exist at the time of the call; the base directory is not checked here.
std::string MapFileName(const FileNaming& naming, std::string_view name) {
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  std::string directory = naming.base_directory;
  if (name.size() >= 2 && name[1] == ':') {
    char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (drive < 'A' || drive > 'Z') throw DeviceError(error_code::kBadFileName);
    auto it = naming.drives.find(drive);
    if (it == naming.drives.end()) throw DeviceError(error_code::kDiskNotReady);
    if (!IsDirectory(it->second)) throw DeviceError(error_code::kPathNotFound);
    directory = it->second;
    name.remove_prefix(2);
  }
  // Tested after the prefix is gone, so a bare "B:" is refused as empty. "." and ".." would name
  // directories; as '/' is refused below, the result lies directly in the chosen directory.
  if (name.empty() || name == "." || name == "..") throw DeviceError(error_code::kBadFileName);
  std::string file;
  for (char ch : name) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (IsForbiddenNameChar(c) || c == ':') throw DeviceError(error_code::kBadFileName);
    file.push_back(static_cast<char>(std::toupper(c)));
  }
  if (directory.empty()) return file;
  if (directory.back() != '/') directory.push_back('/');
  return directory + file;
}

std::unique_ptr<RecordFile> PosixFileSystem::OpenRecords(std::string_view name, std::size_t record_length) {
  std::string path = MapFileName(naming_, name);
  // Files the programs create are their owner's only; an existing file
  // keeps the mode it has, so a catalog shared deliberately stays shared.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) ThrowErrno();
  struct stat st{};
  // Checks the opened descriptor rather than the path, so the answer holds for the very file that
  // will be used. Pipes and devices are refused because records need offsets and a size.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw DeviceError(error_code::kPathFileAccess);
  }
  const std::size_t slash = path.rfind('/');
  // The slash is kept in the folder, so a file at the root gives "/" and not an empty string.
  return std::make_unique<PosixRecordFile>(fd, record_length, slash == std::string::npos ? "." : path.substr(0, slash + 1));
}

std::unique_ptr<TextFile> PosixFileSystem::CreateText(std::string_view name) {
  std::string path = MapFileName(naming_, name);
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) ThrowErrno();
  return std::make_unique<PosixTextFile>(fd);
}

std::unique_ptr<RandomAccessFile> PosixFileSystem::OpenPath(const std::string& path, OpenMode mode) {
  // Without O_CREAT, which the other two modes add, open fails on a missing file.
  int flags = O_RDWR | O_CLOEXEC;
  if (mode == OpenMode::kCreate) flags |= O_CREAT;
  if (mode == OpenMode::kReplace) flags |= O_CREAT | O_TRUNC;
  int fd;
  do {
    fd = ::open(path.c_str(), flags, 0600);  // the owner's only, like every file the programs make
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) ThrowErrno();
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw DeviceError(error_code::kPathFileAccess);
  }
  return std::make_unique<PosixRandomAccessFile>(fd);
}

void PosixFileSystem::RemovePath(const std::string& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) ThrowErrno();
}

void PosixFileSystem::RenamePath(const std::string& from, const std::string& to) {
  // The new name may not survive a crash until SyncDirectoryOf is called for its directory.
  if (::rename(from.c_str(), to.c_str()) != 0) ThrowErrno();
}

void PosixFileSystem::SyncDirectoryOf(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // A bare file name has an empty parent, which stands for the current directory.
  const std::string directory = parent.empty() ? std::string(".") : parent.string();
  ThrowIfFailed(SyncFolderNames(directory));
}

bool PosixFileSystem::Exists(std::string_view name) {
  try {
    std::string path = MapFileName(naming_, name);
    struct stat st{};
    // True for a directory as well, and false for any failure of stat, such as a folder that may
    // not be searched.
    return ::stat(path.c_str(), &st) == 0;
  } catch (const DeviceError&) {
    return false;
  }
}

}  // namespace console
