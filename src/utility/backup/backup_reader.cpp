// Reading a backup back whole and checking it against its MANIFEST before
// anything is restored from it.
#include <archive.h>
#include <archive_entry.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <set>
#include <system_error>

#include "attachments/encrypted_file.h"
#include "utility/backup/backup.h"
#include "utility/backup/sha256.h"
#include "utility/backup/suite_files.h"

namespace utility::backup {
namespace {

// Ends every refusal by throwing, so the code after a failed check can rely on what was checked.
// The closing sentence of the message holds because reading an archive writes nothing to the data
// directory.
[[noreturn]] void Refuse(const std::string& path, const std::string& reason) {
  throw ArchiveRefused(path + " cannot be restored: " + reason + ". Nothing was changed.");
}

// Collects the current entry's data up to its end, which libarchive reports as 0 bytes; a negative
// count is an error. It serves both passes: the unpacked tar stream as a whole and then each file
// in it.
std::string ReadData(archive* a, const std::string& path, const std::string& name) {
  std::string bytes;
  char buffer[1 << 16];
  for (;;) {
    const la_ssize_t n = archive_read_data(a, buffer, sizeof buffer);
    if (n < 0) Refuse(path, "the archive is damaged or cut short in " + name + " (" + archive_error_string(a) + ")");
    if (n == 0) return bytes;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

// Compares both ways: the first loop finds listed files that are absent or differ, the second
// finds files that the list does not mention. The MANIFEST itself is not among the files, so one
// that lists itself is refused as lacking that file.
void CheckAgainstManifest(const std::string& path, const CheckedArchive& checked) {
  std::set<std::string> listed;
  for (const ManifestLine& line : checked.manifest) {
    if (!IsPlainName(line.name) && !IsAttachmentFile(line.name))
      Refuse(path, "its MANIFEST names \"" + line.name + "\", which is not a plain file name");
    if (!listed.insert(line.name).second) Refuse(path, "its MANIFEST names " + line.name + " twice");
    const auto file = checked.files.find(line.name);
    if (file == checked.files.end()) Refuse(path, "the archive lacks " + line.name + ", which its MANIFEST lists");
    // Tested before the hash because a wrong length gives a more telling message and spares the
    // hashing.
    if (file->second.size() != line.size) {
      Refuse(path, line.name + " has " + std::to_string(file->second.size()) + " bytes, its MANIFEST says " +
                       std::to_string(line.size));
    }
    if (Sha256Hex(file->second) != line.sha256) Refuse(path, line.name + " differs from its SHA-256 in the MANIFEST");
  }
  for (const auto& [name, bytes] : checked.files) {
    if (!listed.count(name)) Refuse(path, "the archive holds " + name + ", which its MANIFEST does not list");
  }
}

// The tar stream inside the gzip file, whole: the gzip stream must end with
// its trailer (its CRC checked), and the tar stream with its end blocks, so
// that an archive cut short anywhere is refused, even between two files.
// The .tar.gz bytes of an encrypted backup, read to its final chunk.
std::string Decrypted(const std::string& path, const attachments::Secret& passphrase) {
  // Both kinds of failure are turned into ArchiveRefused, so callers have one exception to handle
  // for a bad passphrase, damage or a read error.
  try {
    attachments::EncryptedFileReader reader(path, passphrase);
    std::string bytes;
    std::uint8_t buffer[1 << 16];
    for (std::size_t got; (got = reader.Read(buffer, sizeof buffer)) > 0;) bytes.append(reinterpret_cast<char*>(buffer), got);
    return bytes;
  } catch (const attachments::EncryptionError& e) {
    Refuse(path, e.what());
  } catch (const std::system_error& e) {
    Refuse(path, std::string("it cannot be read (") + e.code().message() + ")");
  }
}

std::string Decompressed(const std::string& path, const attachments::Secret* passphrase) {
  std::unique_ptr<archive, decltype(&archive_read_free)> a(archive_read_new(), archive_read_free);
  archive_read_support_filter_gzip(a.get());
  // The raw format gives the unpacked content as a single entry. The tar format would take the end
  // blocks as its own and not pass them on, and they are what is checked below.
  archive_read_support_format_raw(a.get());
  archive_entry* entry = nullptr;
  // Done before the file is examined for encryption, so that a missing or unreadable file is
  // reported with the system's reason.
  if (::access(path.c_str(), R_OK) != 0) Refuse(path, std::string("it cannot be read (") + std::strerror(errno) + ")");
  const bool encrypted = attachments::FileLooksEncrypted(path);
  if (encrypted && passphrase == nullptr) Refuse(path, "it is encrypted, and no passphrase was given");
  const std::string gzip = encrypted ? Decrypted(path, *passphrase) : std::string();
  const int opened = encrypted ? archive_read_open_memory(a.get(), gzip.data(), gzip.size())
                               : archive_read_open_filename(a.get(), path.c_str(), 1 << 16);
  if (opened != ARCHIVE_OK ||
      archive_read_next_header(a.get(), &entry) != ARCHIVE_OK) {
    Refuse(path, std::string("the archive is damaged or cut short (") + archive_error_string(a.get()) + ")");
  }
  // The raw format accepts any content, even a file that is not compressed, so the filter that was
  // really applied has to be asked for.
  if (archive_filter_code(a.get(), 0) != ARCHIVE_FILTER_GZIP) Refuse(path, "it is not a .tar.gz file");
  const std::string tar = ReadData(a.get(), path, "the archive");
  constexpr std::size_t kEndBlocks = 2 * 512;
  // A tar stream consists of 512-byte blocks and ends with two blocks of zeros. One of 10240 bytes
  // passes when bytes 9216 to 10239 are all zero; the length is tested first so that the
  // subtraction cannot wrap.
  if (tar.size() < kEndBlocks || tar.size() % 512 != 0 ||
      tar.find_first_not_of('\0', tar.size() - kEndBlocks) != std::string::npos) {
    Refuse(path, "the archive is damaged or cut short (it lacks the end of its tar stream)");
  }
  return tar;
}

}  // namespace

// Works in two passes: Decompressed unpacks the whole stream and checks its end, then the tar
// reader walks it in memory. The caller gets a result only after every check has passed. All
// contents are in memory at once, so a large backup needs room for the tar stream and the files
// together.
CheckedArchive ReadCheckedArchive(const std::string& path, const attachments::Secret* passphrase) {
  const std::string tar = Decompressed(path, passphrase);
  std::unique_ptr<archive, decltype(&archive_read_free)> a(archive_read_new(), archive_read_free);
  archive_read_support_format_tar(a.get());
  if (archive_read_open_memory(a.get(), tar.data(), tar.size()) != ARCHIVE_OK) {
    Refuse(path, std::string("it cannot be read as a .tar.gz (") + archive_error_string(a.get()) + ")");
  }
  CheckedArchive checked;
  std::string manifest_text;
  bool has_manifest = false;
  for (;;) {
    archive_entry* entry = nullptr;
    const int status = archive_read_next_header(a.get(), &entry);
    if (status == ARCHIVE_EOF) break;
    // A warning still leaves a usable entry, so only worse results are refused.
    if (status != ARCHIVE_OK && status != ARCHIVE_WARN) {
      Refuse(path, std::string("the archive is damaged or cut short (") + archive_error_string(a.get()) + ")");
    }
    const char* raw = archive_entry_pathname(entry);
    const std::string name = raw ? raw : "";
    // The name is judged before any data is read; an entry without a name becomes "" here and goes
    // through the same test.
    if (!IsPlainName(name) && !IsAttachmentFile(name)) {
      Refuse(path, "it holds the path \"" + name + "\", which would be written outside the data directory");
    }
    if (archive_entry_filetype(entry) != AE_IFREG) Refuse(path, "it holds " + name + ", which is not a plain file");
    std::string bytes = ReadData(a.get(), path, name);
    // Kept apart from the files and compared only after the loop, so its position in the archive
    // does not matter.
    if (name == kManifestName) {
      manifest_text = std::move(bytes);
      has_manifest = true;
      continue;
    }
    if (!IsSuiteFile(name)) Refuse(path, "it holds " + name + ", which is not a file of BelongingsBook");
    if (!checked.files.emplace(name, std::move(bytes)).second) Refuse(path, "it holds " + name + " twice");
  }
  // A flag of its own, because an empty MANIFEST is something other than none: the empty one goes
  // on to ParseManifest.
  if (!has_manifest) Refuse(path, "it has no MANIFEST, so it is not a BelongingsBook backup");
  std::string problem;
  auto manifest = ParseManifest(manifest_text, problem);
  if (!manifest) Refuse(path, problem);
  checked.manifest = std::move(*manifest);
  CheckAgainstManifest(path, checked);
  return checked;
}

}  // namespace utility::backup
