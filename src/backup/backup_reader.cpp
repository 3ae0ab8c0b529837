// Reading a backup as a stream and checking it against its MANIFEST before
// anything is restored from it. The gzip layer is zlib's, not libarchive's:
// libarchive's tar reader stops at the end blocks and never reads the gzip
// trailer, whose CRC and length show an archive cut short or changed after
// its last file; zlib checks both and says where the stream ends.
#include <archive.h>
#include <archive_entry.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <system_error>
#include <vector>

#include "backup/encrypted_file.h"
#include "console/device_error.h"
#include "console/terminal_text.h"
#include "backup/backup.h"
#include "console/sha256.h"
#include "backup/suite_files.h"

namespace backup {
namespace {

constexpr std::size_t kChunk = 1 << 16;

// A name or text from the archive, safe on a terminal.
std::string Shown(const std::string& text) { return console::TerminalSafe(text); }

// Why libarchive gave up; it does not always say (a NULL error string).
std::string ArchiveErrorText(archive* a) {
  if (const char* text = archive_error_string(a)) return Shown(text);
  if (const int err = archive_errno(a); err > 0) return std::strerror(err);
  return "no reason given";
}

// A refusal found below libarchive's callbacks, carried past its C frames.
class Damage : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file itself, decrypted as it is read when it is encrypted.
std::unique_ptr<ByteSource> OpenBackupFile(const std::string& path, const Secret* passphrase) {
  if (::access(path.c_str(), R_OK) != 0) {
    RefuseArchive(path, std::string("it cannot be read (") + std::strerror(errno) + ")");
  }
  if (!FileLooksEncrypted(path)) return OpenFileSource(path, true);
  if (passphrase == nullptr) RefuseArchive(path, "it is encrypted, and no passphrase was given");
  return std::make_unique<EncryptedFileReader>(path, *passphrase);
}

// The gzip stream's bytes, inflated; throws Damage when the stream is not
// gzip, is damaged, ends before its trailer or has bytes after it.
class GunzipSource : public ByteSource {
 public:
  explicit GunzipSource(ByteSource& in) : in_(in), input_(kChunk) {
    if (inflateInit2(&stream_, 15 + 16) != Z_OK) throw std::bad_alloc();
  }
  ~GunzipSource() override { inflateEnd(&stream_); }
  GunzipSource(const GunzipSource&) = delete;
  GunzipSource& operator=(const GunzipSource&) = delete;

  std::size_t Read(std::uint8_t* out, std::size_t size) override {
    stream_.next_out = out;
    stream_.avail_out = static_cast<uInt>(size);
    while (stream_.avail_out > 0 && !ended_) {
      if (stream_.avail_in == 0 && !Refill()) throw Damage("the archive is damaged or cut short (its gzip stream ends early)");
      const int status = inflate(&stream_, Z_NO_FLUSH);
      if (status == Z_STREAM_END) {
        ended_ = true;
        RequireNothingAfter();
      } else if (status != Z_OK && status != Z_BUF_ERROR) {
        throw Damage(std::string("the archive is damaged (") + (stream_.msg ? stream_.msg : "its gzip stream") + ")");
      }
    }
    return size - stream_.avail_out;
  }

 private:
  bool Refill() {
    const std::size_t got = in_.Read(input_.data(), input_.size());
    if (!started_) {
      started_ = true;
      if (got < 2 || input_[0] != 0x1f || input_[1] != 0x8b) throw Damage("it is not a .tar.gz file");
    }
    stream_.next_in = input_.data();
    stream_.avail_in = static_cast<uInt>(got);
    return got > 0;
  }

  // Zero bytes may pad the file to a block size (libarchive's default);
  // anything else after the trailer is damage.
  void RequireNothingAfter() {
    for (;;) {
      for (; stream_.avail_in > 0; --stream_.avail_in, ++stream_.next_in) {
        if (*stream_.next_in != 0) throw Damage("the archive is damaged (bytes follow the end of its gzip stream)");
      }
      const std::size_t got = in_.Read(input_.data(), input_.size());
      if (got == 0) return;
      stream_.next_in = input_.data();
      stream_.avail_in = static_cast<uInt>(got);
    }
  }

  ByteSource& in_;
  std::vector<std::uint8_t> input_;
  z_stream stream_{};
  bool started_ = false;
  bool ended_ = false;
};

// The tar stream as libarchive reads it, counted, so that its end can be
// checked: whole 512-byte blocks, the last two of them zero.
class TarFeed {
 public:
  explicit TarFeed(ByteSource& tar) : tar_(tar), buffer_(kChunk) {}

  static la_ssize_t Callback(archive*, void* self, const void** buffer) {
    auto* feed = static_cast<TarFeed*>(self);
    try {
      *buffer = feed->buffer_.data();
      return static_cast<la_ssize_t>(feed->Next());
    } catch (...) {
      feed->failure_ = std::current_exception();
      return -1;
    }
  }

  // Rethrows what a callback could not throw through libarchive.
  void RethrowFailure() const {
    if (failure_) std::rethrow_exception(failure_);
  }

  // After the end blocks: the rest of the stream, to the gzip trailer and
  // the encrypted final chunk, so that neither can be missing or changed.
  void ReadToTheEnd() {
    while (Next() > 0) {
    }
  }

  bool EndsWithEndBlocks() const { return total_ % 512 == 0 && zeros_at_end_ >= 2 * 512; }

 private:
  std::size_t Next() {
    const std::size_t got = tar_.Read(buffer_.data(), buffer_.size());
    total_ += got;
    std::size_t zeros = 0;
    while (zeros < got && buffer_[got - 1 - zeros] == 0) ++zeros;
    zeros_at_end_ = zeros == got ? zeros_at_end_ + got : zeros;
    return got;
  }

  ByteSource& tar_;
  std::vector<std::uint8_t> buffer_;
  std::uint64_t total_ = 0;
  std::uint64_t zeros_at_end_ = 0;
  std::exception_ptr failure_;
};

// The checks of a member's header, before any of its bytes is read.
void CheckMember(const std::string& path, archive_entry* entry, const std::string& name, std::size_t members,
                 std::uint64_t& bytes, std::uint64_t room) {
  if (!IsPlainName(name) && !IsAttachmentFile(name)) {
    RefuseArchive(path, "it holds the path \"" + Shown(name) + "\", which would be written outside the data directory");
  }
  if (archive_entry_filetype(entry) != AE_IFREG) RefuseArchive(path, "it holds " + Shown(name) + ", which is not a plain file");
  if (archive_entry_sparse_count(entry) > 0) {
    RefuseArchive(path, "it holds " + Shown(name) + " as a sparse file, which no backup of BelongingsBook holds");
  }
  if (name != kManifestName && !IsSuiteFile(name)) {
    RefuseArchive(path, "it holds " + Shown(name) + ", which is not a file of BelongingsBook");
  }
  if (members > kMaxBackupFiles + 1) {
    RefuseArchive(path, "it holds more than " + std::to_string(kMaxBackupFiles) + " files, the most a backup may hold");
  }
  const la_int64_t size = archive_entry_size(entry);
  if (!archive_entry_size_is_set(entry) || size < 0) RefuseArchive(path, "it holds " + Shown(name) + " of no size");
  if (name == kManifestName && static_cast<std::uint64_t>(size) > kMaxManifestBytes) {
    RefuseArchive(path, "its MANIFEST has " + std::to_string(size) + " bytes, more than a MANIFEST of " +
                            std::to_string(kMaxBackupFiles) + " files");
  }
  if (name != kManifestName && static_cast<std::uint64_t>(size) > kMaxBackupFileBytes) {
    RefuseArchive(path, "it holds " + Shown(name) + " of " + std::to_string(size) + " bytes, more than the " +
                            kMaxBackupFileText + " a backup may hold of one file");
  }
  if (name == kManifestName) return;  // read, never written
  bytes += static_cast<std::uint64_t>(size);
  if (bytes > room) {
    RefuseArchive(path, "its files take more than the " + std::to_string(room) +
                            " bytes free in the data directory");
  }
}

// A member's bytes, hashed and handed to `target`; its SHA-256.
std::string StreamMember(const std::string& path, archive* a, const TarFeed& feed, const std::string& name,
                         console::NewFile* target, std::string* keep) {
  console::Sha256 digest;
  std::vector<char> buffer(kChunk);
  for (;;) {
    const la_ssize_t n = archive_read_data(a, buffer.data(), buffer.size());
    if (n < 0) {
      feed.RethrowFailure();
      RefuseArchive(path, "the archive is damaged or cut short in " + Shown(name) + " (" + ArchiveErrorText(a) + ")");
    }
    if (n == 0) break;
    const std::string_view bytes(buffer.data(), static_cast<std::size_t>(n));
    digest.Add(bytes);
    if (target) target->Write(bytes);
    if (keep) keep->append(bytes);
  }
  return digest.Hex();
}

ArchiveScan Scan(const std::string& path, const Secret* passphrase, std::uint64_t room, const MemberTarget& target) {
  const std::unique_ptr<ByteSource> file = OpenBackupFile(path, passphrase);
  GunzipSource tar(*file);
  TarFeed feed(tar);
  std::unique_ptr<archive, decltype(&archive_read_free)> a(archive_read_new(), archive_read_free);
  archive_read_support_format_tar(a.get());
  if (archive_read_open(a.get(), &feed, nullptr, &TarFeed::Callback, nullptr) != ARCHIVE_OK) {
    feed.RethrowFailure();
    RefuseArchive(path, "it cannot be read as a .tar.gz (" + ArchiveErrorText(a.get()) + ")");
  }
  ArchiveScan scan;
  std::uint64_t bytes = 0;
  for (std::size_t members = 1;; ++members) {
    archive_entry* entry = nullptr;
    const int status = archive_read_next_header(a.get(), &entry);
    if (status == ARCHIVE_EOF) break;
    if (status != ARCHIVE_OK && status != ARCHIVE_WARN) {
      feed.RethrowFailure();
      RefuseArchive(path, "the archive is damaged or cut short (" + ArchiveErrorText(a.get()) + ")");
    }
    const char* raw = archive_entry_pathname(entry);
    const std::string name = raw ? raw : "";
    CheckMember(path, entry, name, members, bytes, room);
    const bool manifest = name == kManifestName;
    if (manifest ? scan.has_manifest : scan.files.count(name) > 0) RefuseArchive(path, "it holds " + Shown(name) + " twice");
    const std::uint64_t size = static_cast<std::uint64_t>(archive_entry_size(entry));
    std::unique_ptr<console::NewFile> written = !manifest && target ? target(name, size) : nullptr;
    const std::string sha256 =
        StreamMember(path, a.get(), feed, name, written.get(), manifest ? &scan.manifest_text : nullptr);
    if (written) written->Commit();  // [R1] each temporary whole on disk, its descriptor given back
    if (manifest) {
      scan.has_manifest = true;
    } else {
      scan.files.emplace(name, ScannedFile{size, sha256});
    }
  }
  feed.ReadToTheEnd();
  if (!feed.EndsWithEndBlocks()) {
    RefuseArchive(path, "the archive is damaged or cut short (it lacks the end of its tar stream)");
  }
  return scan;
}

}  // namespace

ArchiveScan ScanArchive(const std::string& path, const Secret* passphrase, std::uint64_t room,
                        const MemberTarget& target) {
  try {
    return Scan(path, passphrase, room, target);
  } catch (const Damage& damage) {
    RefuseArchive(path, damage.what());
  } catch (const EncryptionError& e) {
    RefuseArchive(path, e.what());
  } catch (const std::system_error& e) {
    RefuseArchive(path, std::string("it cannot be read (") + e.code().message() + ")");
  }
}

}  // namespace backup
