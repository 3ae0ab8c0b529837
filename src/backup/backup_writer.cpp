// Writing a backup: the MANIFEST, then the suite's files, into a .tar.gz
// made by libarchive and handed to the output file block by block.
#include <archive.h>
#include <archive_entry.h>

#include <ctime>
#include <memory>
#include <vector>

#include "console/device_error.h"
#include "console/terminal_text.h"
#include "backup/backup.h"
#include "console/sha256.h"
#include "backup/suite_files.h"

namespace backup {
namespace {

// libarchive's output callback: it reports the whole block as taken, or -1. The cause of a failure
// stays in the CallbackWriter, from which ArchiveWriter::Check rethrows it once libarchive has
// returned.
la_ssize_t WriteBlock(archive*, void* closure, const void* buffer, size_t length) {
  auto* target = static_cast<console::CallbackWriter*>(closure);
  return target->Write(std::string_view(static_cast<const char*>(buffer), length)) ? static_cast<la_ssize_t>(length)
                                                                                   : -1;
}

// Takes `t` as local time. tm counts years from 1900 and months from 0, so March 2024 goes in as
// 124 and 2.
time_t TimeOf(const console::DateTime& t) {
  std::tm tm{};
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  tm.tm_sec = t.second;
  // Negative lets mktime work out whether daylight saving time applies; a 0 would shift summer
  // times by an hour.
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

// Builds the archive through one libarchive handle: Add for each member, then Close. Close has to
// be called on success, because the destructor frees the handle without looking at the result, and
// an error in the last blocks would go unseen.
class ArchiveWriter {
 public:
  ArchiveWriter(console::OutputFile& output, time_t stamp) : target_(&output), stamp_(stamp) {
    archive_ = archive_write_new();
    archive_write_add_filter_gzip(archive_);
    archive_write_set_format_pax_restricted(archive_);
    // No padding after the gzip stream: the file ends where its data does, so
    // a cut or a changed byte anywhere in it is noticed when it is read.
    archive_write_set_bytes_in_last_block(archive_, 1);
    // libarchive keeps the address of target_ and calls WriteBlock with it until the handle is
    // freed, so this object must stay where it is.
    Check(archive_write_open(archive_, &target_, nullptr, WriteBlock, nullptr));
  }
  ~ArchiveWriter() { archive_write_free(archive_); }

  void Add(const std::string& name, const std::string& bytes) {
    Begin(name, bytes.size());
    Write(bytes);
  }

  // A file streamed from `source`: exactly `size` bytes, hashed into `digest`.
  void Add(const std::string& name, std::uint64_t size, ByteSource& source, console::Sha256& digest) {
    Begin(name, size);
    std::vector<std::uint8_t> buffer(1 << 16);
    std::uint64_t written = 0;
    for (std::size_t got; (got = source.Read(buffer.data(), buffer.size())) > 0; written += got) {
      // The header has already promised `size` bytes, so a chunk reaching past it is not written.
      // With a size of 100000 the reads give 65536 and 34464; if the file has grown by 10 bytes,
      // the second gives 34474, the loop stops at 65536 and Changed throws.
      if (written + got > size) break;
      const std::string_view bytes(reinterpret_cast<const char*>(buffer.data()), got);
      digest.Add(bytes);
      Write(bytes);
    }
    if (written != size) Changed(name);
  }

  [[noreturn]] void Changed(const std::string& name) {
    throw console::DeviceError(console::error_code::kDeviceIoError,
                               "cannot write the archive: " + console::TerminalSafe(name) +
                                   " changed while it was read, though no program should have changed it");
  }

  void Close() { Check(archive_write_close(archive_)); }

 private:
  // A tar header carries the length ahead of the data, so `size` must be known here. Every member
  // gets the backup's own time and owner-only permissions, not those of its file.
  void Begin(const std::string& name, std::uint64_t size) {
    std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(), archive_entry_free);
    archive_entry_set_pathname(entry.get(), name.c_str());
    archive_entry_set_size(entry.get(), static_cast<la_int64_t>(size));
    archive_entry_set_filetype(entry.get(), AE_IFREG);
    archive_entry_set_perm(entry.get(), 0600);
    archive_entry_set_mtime(entry.get(), stamp_, 0);
    Check(archive_write_header(archive_, entry.get()));
  }

  void Write(std::string_view bytes) {
    if (!bytes.empty() &&
        archive_write_data(archive_, bytes.data(), bytes.size()) != static_cast<la_ssize_t>(bytes.size())) {
      // A short count is no status code, so it is passed on as fatal, which makes Check throw.
      Check(ARCHIVE_FATAL);
    }
  }

  void Check(int status) {
    if (status == ARCHIVE_OK || status == ARCHIVE_WARN) return;
    // Asked first, since the output's own error names the real cause, while libarchive knows only
    // that the callback returned -1.
    if (target_.failed()) target_.Rethrow();
    const char* reason = archive_error_string(archive_);
    throw console::DeviceError(console::error_code::kDeviceIoError,
                               std::string("cannot write the archive: ") + (reason ? reason : "no reason given"));
  }

  archive* archive_ = nullptr;
  console::CallbackWriter target_;
  time_t stamp_;
};

// Gives the guard back however the backup ends.
class HeldGuard {
 public:
  // Does not call Hold: it is built after Hold has returned, so a Hold that throws is not followed
  // by a Release.
  explicit HeldGuard(CatalogGuard& guard) : guard_(guard) {}
  ~HeldGuard() { guard_.Release(); }
  HeldGuard(const HeldGuard&) = delete;
  HeldGuard& operator=(const HeldGuard&) = delete;

 private:
  CatalogGuard& guard_;
};

// A file of the suite that is a link would be left out, or followed out of
// the data directory: the backup is refused instead, naming it.
void RefuseLinks(DataFolder& folder, const FolderListing& listing) {
  if (listing.links.empty()) return;
  std::string names;
  for (const std::string& name : listing.links) names += (names.empty() ? "" : ", ") + console::TerminalSafe(name);
  throw BackupRefused(names + " in " + console::TerminalSafe(folder.path()) +
                      (listing.links.size() == 1 ? " is a symbolic link" : " are symbolic links") +
                      ", and a backup holds only the files themselves");
}

// The MANIFEST's lines: every file of the suite read once for its digest.
std::vector<ManifestLine> Hashed(DataFolder& folder, const FolderListing& listing) {
  std::vector<ManifestLine> manifest;
  std::vector<std::uint8_t> buffer(1 << 16);
  for (const std::string& name : listing.files) {
    // Other files are passed over silently and do not count towards the limit.
    if (!IsSuiteFile(name)) continue;
    if (manifest.size() == kMaxBackupFiles) {
      throw BackupRefused("the data directory holds more than " + std::to_string(kMaxBackupFiles) +
                          " files, the most a backup may hold");
    }
    const auto source = folder.OpenRead(name);
    console::Sha256 digest;
    std::uint64_t size = 0;
    for (std::size_t got; (got = source->Read(buffer.data(), buffer.size())) > 0;) {
      size += got;
      // Tested on the bytes read so far, so an oversized file is given up at the first chunk past
      // the limit.
      if (size > kMaxBackupFileBytes) {
        throw BackupRefused(console::TerminalSafe(name) + " is larger than " + kMaxBackupFileText +
                            ", the most a backup may hold of one file");
      }
      digest.Add(std::string_view(reinterpret_cast<const char*>(buffer.data()), got));
    }
    manifest.push_back({digest.Hex(), size, name});
  }
  return manifest;
}

}  // namespace

// The output is created before the guard is taken, so a path that cannot be written never holds up
// the catalogs. The guard then stays held through both readings and the Commit.
std::vector<ManifestLine> WriteBackup(DataFolder& folder, CatalogGuard& guard, console::OutputFiles& outputs,
                                      const std::string& path, const console::DateTime& now) {
  auto output = outputs.Create(path);
  guard.Hold();
  const HeldGuard held(guard);
  const FolderListing listing = folder.List();
  RefuseLinks(folder, listing);
  // The MANIFEST is the first member and contains the digests, hence a full reading before
  // anything is archived.
  const std::vector<ManifestLine> manifest = Hashed(folder, listing);

  ArchiveWriter writer(*output, TimeOf(now));
  writer.Add(kManifestName, FormatManifest(manifest));
  for (const ManifestLine& line : manifest) {
    const auto source = folder.OpenRead(line.name);
    console::Sha256 digest;
    writer.Add(line.name, line.size, *source, digest);
    // Catches a file rewritten at the same length between the two readings, which the byte count
    // in Add cannot show.
    if (digest.Hex() != line.sha256) writer.Changed(line.name);
  }
  // Closing pushes the tar end blocks and the gzip trailer through WriteBlock, so it must come
  // before Commit.
  writer.Close();
  output->Commit();
  return manifest;
}

}  // namespace backup
