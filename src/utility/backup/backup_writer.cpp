// Writing a backup: the MANIFEST, then the suite's files, into a .tar.gz
// made by libarchive and handed to the output file block by block.
#include <archive.h>
#include <archive_entry.h>

#include <ctime>
#include <memory>

#include "console/device_error.h"
#include "utility/backup/backup.h"
#include "utility/backup/sha256.h"
#include "utility/backup/suite_files.h"

namespace utility::backup {
namespace {

// Called by libarchive for each finished block. It returns the bytes taken, or -1 to make the
// running libarchive call fail; the cause stays with the CallbackWriter until Check fetches it.
la_ssize_t WriteBlock(archive*, void* closure, const void* buffer, size_t length) {
  auto* target = static_cast<CallbackWriter*>(closure);
  return target->Write(std::string_view(static_cast<const char*>(buffer), length)) ? static_cast<la_ssize_t>(length)
                                                                                   : -1;
}

time_t TimeOf(const console::DateTime& t) {
  std::tm tm{};
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  tm.tm_sec = t.second;
  // A negative value lets mktime find out whether daylight saving time applies, as the given local
  // time does not say.
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

class ArchiveWriter {
 public:
  ArchiveWriter(OutputFile& output, time_t stamp) : target_(&output), stamp_(stamp) {
    archive_ = archive_write_new();
    archive_write_add_filter_gzip(archive_);
    archive_write_set_format_pax_restricted(archive_);
    // No padding after the gzip stream: the file ends where its data does, so
    // a cut or a changed byte anywhere in it is noticed when it is read.
    archive_write_set_bytes_in_last_block(archive_, 1);
    Check(archive_write_open(archive_, &target_, nullptr, WriteBlock, nullptr));
  }
  // Freeing an archive that is still open closes it first, which can call WriteBlock again.
  // target_ is still alive then, since members are destroyed after this body.
  ~ArchiveWriter() { archive_write_free(archive_); }

  void Add(const std::string& name, const std::string& bytes) {
    std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(), archive_entry_free);
    archive_entry_set_pathname(entry.get(), name.c_str());
    archive_entry_set_size(entry.get(), static_cast<la_int64_t>(bytes.size()));
    archive_entry_set_filetype(entry.get(), AE_IFREG);
    archive_entry_set_perm(entry.get(), 0600);
    archive_entry_set_mtime(entry.get(), stamp_, 0);
    Check(archive_write_header(archive_, entry.get()));
    // The header has already promised the size, so a short count is as fatal as an error. An empty
    // file consists of its header alone.
    if (!bytes.empty() &&
        archive_write_data(archive_, bytes.data(), bytes.size()) != static_cast<la_ssize_t>(bytes.size())) {
      Check(ARCHIVE_FATAL);
    }
  }

  void Close() { Check(archive_write_close(archive_)); }

 private:
  void Check(int status) {
    if (status == ARCHIVE_OK || status == ARCHIVE_WARN) return;
    // The output's own error goes first because it names the real cause; libarchive knows only
    // that its callback failed.
    if (target_.failed()) target_.Rethrow();
    throw console::DeviceError(console::error_code::kDeviceIoError,
                               std::string("cannot write the archive: ") + archive_error_string(archive_));
  }

  archive* archive_ = nullptr;
  CallbackWriter target_;
  time_t stamp_;
};

}  // namespace

std::vector<ManifestLine> WriteBackup(DataFolder& folder, CatalogGuard& guard, OutputFiles& outputs,
                                      const std::string& path, const console::DateTime& now) {
  auto output = outputs.Create(path);
  std::vector<ManifestLine> manifest;
  std::vector<std::string> contents;
  // Taken after the output is created, so a failure there leaves no lock behind. All files are
  // read into memory while the guard is held, so that sums and contents describe the same state;
  // packing can then take its time without blocking other programs.
  guard.Hold();
  try {
    for (const std::string& name : folder.FileNames()) {
      if (!IsSuiteFile(name)) continue;
      contents.push_back(folder.ReadWhole(name));
      manifest.push_back({Sha256Hex(contents.back()), contents.back().size(), name});
    }
  } catch (...) {
    // Release is called by hand on both ways out, as the guard does not do it by leaving the
    // scope.
    guard.Release();
    throw;
  }
  guard.Release();

  ArchiveWriter writer(*output, TimeOf(now));
  writer.Add(kManifestName, FormatManifest(manifest));
  for (std::size_t i = 0; i < manifest.size(); ++i) writer.Add(manifest[i].name, contents[i]);
  // Closing writes the tar end blocks and the rest of the gzip stream, so it must come before
  // Commit. If it throws, Commit is not reached.
  writer.Close();
  output->Commit();
  return manifest;
}

}  // namespace utility::backup
