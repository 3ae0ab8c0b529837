// Files of the programs: fixed-length-record files opened by name, text
// files written line by line, and the mapping of the programs' old-style
// names ("B:HOUSE.DAT") onto this system's paths. Failures throw
// DeviceError with the code of the failure.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace console {

class RecordFile {
 public:
  virtual ~RecordFile() = default;
  virtual std::size_t record_length() const = 0;
  // Record n (from 1), whole; bytes past the end of the file read as zero.
  virtual std::string Read(std::uint32_t n) = 0;
  // Records first .. first + count - 1 into `out` (count whole records),
  // in as few calls to the system as the device can; bytes past the end of
  // the file read as zero. Returns how many records came, from `first` on:
  // all of them, or fewer when the device failed part way, which the next
  // call, from the first record that did not come, then reports. A failure
  // at `first` itself throws. This one reads record by record.
  virtual std::uint32_t ReadMany(std::uint32_t first, std::uint32_t count, char* out);
  // Writes record n (from 1) whole, growing the file as needed; the record
  // is on disk (fdatasync) when the call returns. The space of a record
  // that grows the file is reserved before it is written, so a full disk
  // (code 61) leaves the file as it was, without a fragment of the record.
  virtual void Write(std::uint32_t n, std::string_view record) = 0;
  // Number of whole records the file holds.
  virtual std::uint32_t RecordCount() = 0;
  // Cuts the file to its first `count` records, durably.
  virtual void Truncate(std::uint32_t count) = 0;
  // Takes an exclusive advisory lock on the file, and the shared lock of
  // its folder (console/folder_lock.h), held while it stays open (also
  // across a hand-over's exec, which closes the file); false when another
  // open file, in this or another program, holds it, or a backup or
  // restore holds the folder.
  virtual bool TryLock() = 0;
};

// A file read and written at byte offsets, for files whose writes the
// caller orders and makes durable itself: the index files and their
// journals. Failures throw DeviceError.
class RandomAccessFile {
 public:
  virtual ~RandomAccessFile() = default;
  // Reads up to data.size() bytes at `offset`; fewer past the end of the file.
  virtual std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> data) = 0;
  // Writes every byte at `offset`; durable only after Sync.
  virtual void WriteAt(std::uint64_t offset, std::span<const std::uint8_t> data) = 0;
  virtual void Sync() = 0;
  virtual std::uint64_t Size() = 0;
  virtual void Truncate(std::uint64_t size) = 0;
  // Device and inode, to tell whether two openings are one file.
  virtual std::pair<std::uint64_t, std::uint64_t> Identity() = 0;
};

enum class OpenMode {
  kExisting,  // the file must exist (code 53 otherwise)
  kCreate,    // created empty when missing
  kReplace,   // created, or emptied when it exists
};

class TextFile {
 public:
  virtual ~TextFile() = default;
  // Writes text and a line end ("\n").
  virtual void WriteLine(std::string_view text) = 0;
  // Writes text as it is.
  virtual void Write(std::string_view text) = 0;
  // Hands on whatever a file that gathers its writes still holds.
  virtual void Flush() {}
  // Pushes everything written to disk and closes the file.
  virtual void Close() = 0;
};

// Drive letters to directories, and the base directory of names without a
// drive (the current directory when empty).
struct FileNaming {
  std::string base_directory;
  std::map<char, std::string> drives;  // 'B' -> "/mnt/floppy"

  // Reads BELONGINGSBOOK_DATA and BELONGINGSBOOK_DRIVE_A .. _Z from the
  // environment.
  static FileNaming FromEnvironment();
};

// Maps an old-style name to a path: folded to upper case; "X:" in front
// means the directory of drive X (no directory set: code 71; a directory
// that does not exist: 76); a character such names cannot hold
// (/ \ * ? " < > | + = ; , [ ], control bytes, a second ":") or an empty
// name gives code 64. Trailing blanks are not part of the name.
std::string MapFileName(const FileNaming& naming, std::string_view name);

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Opens a record file for reading and writing, creating it when missing.
  virtual std::unique_ptr<RecordFile> OpenRecords(std::string_view name, std::size_t record_length) = 0;
  // Creates (or empties) a text file for writing.
  virtual std::unique_ptr<TextFile> CreateText(std::string_view name) = 0;
  // Whether the named file exists (a name that cannot be mapped does not).
  virtual bool Exists(std::string_view name) = 0;
  // The path a name maps to (throws as MapFileName).
  virtual std::string PathOf(std::string_view name) = 0;

  // Files by the path PathOf gave (the index files and their journals).
  virtual std::unique_ptr<RandomAccessFile> OpenPath(const std::string& path, OpenMode mode) = 0;
  // Removes a file; one that is not there is no failure.
  virtual void RemovePath(const std::string& path) = 0;
  // Puts `from` in the place of `to` in one step.
  virtual void RenamePath(const std::string& from, const std::string& to) = 0;
  // Makes the directory entries of the path's directory durable (after a
  // file was created, renamed or removed there).
  virtual void SyncDirectoryOf(const std::string& path) = 0;
};

// The real files, through POSIX calls.
class PosixFileSystem : public FileSystem {
 public:
  explicit PosixFileSystem(FileNaming naming) : naming_(std::move(naming)) {}
  std::unique_ptr<RecordFile> OpenRecords(std::string_view name, std::size_t record_length) override;
  std::unique_ptr<TextFile> CreateText(std::string_view name) override;
  bool Exists(std::string_view name) override;
  std::string PathOf(std::string_view name) override { return MapFileName(naming_, name); }
  std::unique_ptr<RandomAccessFile> OpenPath(const std::string& path, OpenMode mode) override;
  void RemovePath(const std::string& path) override;
  void RenamePath(const std::string& from, const std::string& to) override;
  void SyncDirectoryOf(const std::string& path) override;

 private:
  FileNaming naming_;
};

}  // namespace console
