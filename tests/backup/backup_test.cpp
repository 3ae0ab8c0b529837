// Backup and restore: the round trip byte for byte, every archive that must
// be refused (truncated, a changed byte, no MANIFEST, a foreign one, names
// reaching outside the data directory or an attachment folder, files that
// do not match, bombs), the .ATT folders travelling and moving aside, a
// disk that fills during either, after which the old files are as they
// were, a restore stopped or failing at any step, links of the suite's
// names refused by the backup and never followed by the restore.
#include "backup/backup.h"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "console/concat.h"
#include "console/restore_journal.h"
#include "support/temp_dir.h"
#include "console/sha256.h"
#include "backup/suite_files.h"
#include "utility/safekeeping_verbs.h"
#include "claim/report_test_support.h"

namespace {

// Plain backups never ask for a passphrase.
std::unique_ptr<backup::PassphraseSource> NoPassphrase() { return backup::MakePassphraseSource(nullptr); }

namespace fs = std::filesystem;
using testing_support::TempDir;
using namespace backup;
using report_test::FilesIn;
using report_test::FullDiskOutputs;

// Builds small data directories, backs them up, restores them under many kinds of trouble, and
// compares directory snapshots taken before and after. WriteBackup makes the archive,
// ReadCheckedArchive verifies it, and RestoreArchive puts its files in place while moving the
// replaced ones into a folder named after the time passed in. Subclasses of PosixDataFolder inject
// full disks, failures and stops, and MakeArchive produces archives that WriteBackup would not.
// This fixed time makes the saved folder's name predictable.
constexpr console::DateTime kNow{2026, 12, 21, 14, 5, 9};

// Every file below `dir`, sub-folders included, with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  // A folder is recorded under its name with a trailing slash and no content, so comparing two
  // snapshots also notices an empty folder that appeared or vanished.
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    const std::string name = fs::relative(e.path(), dir).string();
    if (e.is_directory()) {
      files[name + "/"] = "";
      continue;
    }
    std::ifstream in(e.path(), std::ios::binary);
    files[name] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

// A household's data directory: a catalog with its indexes, the planner's
// files, a report, and a file of the user's that is not the suite's.
void FillDataDirectory(const TempDir& dir) {
  // The fixture is copied first because HOUSE.DAT and the other files are then written over or
  // beside it. This gives 11 files of the suite plus notes.txt, numbers that later tests rely on.
  dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-small");
  dir.Write("CAVEL.DAT", std::string(59 * 15, 'P'));
  dir.Write("INV-MEM.DAT", std::string(126 * 9, '\x07'));
  dir.Write("BB-HELP.DAT", std::string(75 * 206, 'h'));
  std::string binary;
  // HOUSE.DAT gets all 256 byte values twice, 512 bytes in all, so a newline conversion or a stop
  // at a zero byte on the way would show up in the round trip.
  for (int i = 0; i < 256; ++i) binary.push_back(static_cast<char>(i));
  dir.Write("HOUSE.DAT", binary + binary);
  dir.Write("KARDO.DOC", "a disk report\n");
  dir.Write("notes.txt", "the user's own notes");
}

struct Archive {
  std::vector<std::pair<std::string, std::string>> files;  // in the archive's order
  // Takes effect just for names ending in a slash, which are then stored as folder entries. Left
  // false, such a name is stored as a regular file.
  bool directory_entry = false;
};

// A .tar.gz of our own making, for the archives a backup never is.
std::string MakeArchive(const Archive& a) {
  // The write callback appends compressed output to this string, so it has to outlive the writer.
  // It is complete only after archive_write_close has flushed the last blocks and the gzip
  // trailer.
  std::string bytes;
  ::archive* w = archive_write_new();
  archive_write_add_filter_gzip(w);
  archive_write_set_format_pax_restricted(w);
  archive_write_open(
      w, &bytes, nullptr,
      [](::archive*, void* out, const void* buffer, size_t n) -> la_ssize_t {
        static_cast<std::string*>(out)->append(static_cast<const char*>(buffer), n);
        return static_cast<la_ssize_t>(n);
      },
      nullptr);
  for (const auto& [name, content] : a.files) {
    archive_entry* e = archive_entry_new();
    archive_entry_set_pathname(e, name.c_str());
    // The tar header carries the size ahead of the content, so it is set before
    // archive_write_header and must equal the number of bytes written after it.
    archive_entry_set_size(e, static_cast<la_int64_t>(content.size()));
    archive_entry_set_filetype(e, a.directory_entry && name.back() == '/' ? AE_IFDIR : AE_IFREG);
    archive_entry_set_perm(e, 0600);
    archive_write_header(w, e);
    if (!content.empty()) archive_write_data(w, content.data(), content.size());
    archive_entry_free(e);
  }
  archive_write_close(w);
  archive_write_free(w);
  return bytes;
}

// Computes true hashes and sizes for the files it is given, which need not be the files put into
// the archive. Tests create a mismatch by passing a different list here.
std::string ManifestOf(const std::vector<std::pair<std::string, std::string>>& files) {
  std::vector<ManifestLine> lines;
  for (const auto& [name, content] : files) lines.push_back({console::Sha256Hex(content), content.size(), name});
  return FormatManifest(lines);
}

// The safekeeping verbs run in this process on `folder`, what they print kept.
struct InProcessVerbs {
  // The members handed to devices and safekeeping are declared before them, so they are already
  // constructed when the initialisers use them. The folder and the guard come from the caller and
  // must outlive this object. Tests read the verbs' messages from out and err.
  InProcessVerbs(const std::string& data, DataFolder& folder, CatalogGuard& guard)
      : files(console::FileNaming{data, {}}), devices{files, clock, in, out, err}, safekeeping{folder, outputs, guard} {}
  console::PosixFileSystem files;
  console::FixedClock clock{kNow};
  std::istringstream in;
  std::ostringstream out, err;
  console::PosixOutputFiles outputs;
  utility::VerbDevices devices;
  utility::SafekeepingDevices safekeeping;
};

TEST(Backup, RoundTripRestoresEverySuiteFileByteForByte) {
  TempDir data, elsewhere;
  FillDataDirectory(data);
  // This raises the suite's files from 11 to 12, so KARDO.IMP has to appear in the list of names
  // below.
  data.Write("KARDO.IMP", "the imported tables");  // what `import csv --again` is about
  const auto original = Snapshot(data.path());
  PosixDataFolder folder(data.str());
  NoCatalogLock guard;
  console::PosixOutputFiles outputs;
  const std::string backup = (elsewhere / "BACKUP.TAR.GZ").string();
  const auto manifest = WriteBackup(folder, guard, outputs, backup, kNow);
  // The names are compared in the manifest's own order, so this checks the sorting as well as the
  // selection. The absence of notes.txt shows that a file outside the suite is passed over.
  std::vector<std::string> names;
  for (const auto& line : manifest) names.push_back(line.name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"BB-HELP.DAT", "CAVEL.DAT", "HOUSE.DAT", "INV-MEM.DAT", "KARDO.BMS", "KARDO.DAT",
                                      "KARDO.DOC", "KARDO.IMP", "KARDO.INV", "KARDOX01.NDX", "KARDOX02.NDX", "KARDOX03.NDX"}))
      << "every file of the suite and nothing else";
  EXPECT_EQ(FilesIn(elsewhere.path()), (std::vector<std::string>{"BACKUP.TAR.GZ"})) << "no temporary file is left";
  // Runs only where a tar program is installed. MANIFEST has to be the first entry of the archive,
  // ahead of the files it describes.
  if (report_test::HaveTool("tar")) {
    EXPECT_EQ(report_test::Output("tar -tzf " + backup + " | head -1"), "MANIFEST\n") << "GNU tar reads it too";
  }

  // Later the catalog changes, an index is lost, a new catalog appears.
  data.Write("KARDO.DAT", "changed");
  // Together with the lines around it this covers three differences: a file with other content, a
  // file that is gone, and a file the backup does not know.
  fs::remove(data / "KARDOX02.NDX");
  data.Write("GARAGE.DAT", "made after the backup");
  const auto changed = Snapshot(data.path());

  const CheckedArchive archive = ReadCheckedArchive(backup);
  const RestoreResult result = RestoreArchive(folder, guard, archive, kNow);
  // The name is the time passed to RestoreArchive, 2026-12-21 14:05:09, written as digits after a
  // fixed prefix.
  EXPECT_EQ(result.saved_folder, "BEFORE-RESTORE-20261221-140509");
  EXPECT_EQ(result.restored.size(), manifest.size());

  auto now = Snapshot(data.path());
  std::map<std::string, std::string> saved;
  // Splits the snapshot in two. Entries below the saved folder go into `saved` with the folder's
  // name cut off, and the rest stays in `now`. The entry for the folder itself is exactly as long
  // as the prefix, so it is dropped rather than stored under an empty name.
  for (auto it = now.begin(); it != now.end();) {
    if (it->first.rfind(result.saved_folder + "/", 0) == 0) {
      if (it->first.size() > result.saved_folder.size() + 1)
        saved[it->first.substr(result.saved_folder.size() + 1)] = it->second;
      it = now.erase(it);
    } else {
      ++it;
    }
  }
  auto expected_saved = changed;
  // notes.txt is not the suite's, so the restore leaves it in place instead of moving it aside.
  // KARDOX02.NDX needs no such line, because it was removed before `changed` was taken.
  expected_saved.erase("notes.txt");
  EXPECT_TRUE(now == original) << "the directory is as it was at the backup, notes.txt kept";
  EXPECT_TRUE(saved == expected_saved) << "every file the restore replaced (GARAGE.DAT too) waits in the folder";
}

TEST(Backup, ListShowsWhatTheArchiveHolds) {
  TempDir data, elsewhere;
  FillDataDirectory(data);
  console::PosixFileSystem files(console::FileNaming{data.str(), {}});
  PosixDataFolder folder(data.str());
  console::PosixOutputFiles outputs;
  NoCatalogLock guard;
  console::FixedClock clock(kNow);
  std::istringstream in;
  std::ostringstream out, err;
  utility::VerbDevices devices{files, clock, in, out, err};
  utility::SafekeepingDevices safekeeping{folder, outputs, guard};
  const std::string backup = (elsewhere / "B.TGZ").string();
  ASSERT_EQ(utility::BackupVerb(devices, safekeeping, backup, backup::Overwrite::kRefuse, false, *NoPassphrase()), 0)
      << err.str();
  EXPECT_NE(out.str().find("Wrote " + backup + ": 11 files of " + data.str()), std::string::npos) << out.str();
  // Empties the stream so that the listing holds the second verb's output alone, without the line
  // about the written backup.
  out.str("");
  ASSERT_EQ(utility::BackupListVerb(devices, backup, *NoPassphrase()), 0) << err.str();
  const std::string listing = out.str();
  // FillDataDirectory writes CAVEL.DAT as 59 * 15 = 885 bytes. The size is padded on the left, and
  // the hash is computed afresh from the file on disk.
  EXPECT_NE(listing.find("         885  CAVEL.DAT  " + console::Sha256Hex(data.Read("CAVEL.DAT"))), std::string::npos)
      << listing;
  EXPECT_NE(listing.find("11 files, each matching its size and SHA-256 in the MANIFEST."), std::string::npos);
  EXPECT_EQ(listing.find("notes.txt"), std::string::npos);
}

TEST(Restore, RefusesEveryArchiveThatIsNotAWholeBackupOfOurs) {
  TempDir data, elsewhere;
  FillDataDirectory(data);
  PosixDataFolder folder(data.str());
  NoCatalogLock guard;
  console::PosixOutputFiles outputs;
  const std::string good_path = (elsewhere / "GOOD.TGZ").string();
  WriteBackup(folder, guard, outputs, good_path, kNow);
  const std::string good = elsewhere.Read("GOOD.TGZ");
  const std::vector<std::pair<std::string, std::string>> plain = {{"KARDO.DAT", "entries"}};

  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;  // a part of the message
  };
  std::string changed = good;
  // Flips a single bit in the middle of the compressed data, leaving the length unchanged.
  changed[changed.size() / 2] = static_cast<char>(changed[changed.size() / 2] ^ 0x20);
  // `files` is what the archive contains and `listed` is what its MANIFEST claims. Keeping them
  // apart lets a case get one thing wrong, such as content `entrieZ` under the hash of `entries`:
  // the sizes agree at 7 bytes, so the hash alone gives it away.
  auto with_manifest = [&](std::vector<std::pair<std::string, std::string>> files,
                           std::vector<std::pair<std::string, std::string>> listed) {
    files.insert(files.begin(), {"MANIFEST", ManifestOf(listed)});
    return MakeArchive({files});
  };
  const Case cases[] = {
      {"truncated", good.substr(0, good.size() / 2), "damaged or cut short"},
      {"one changed byte", changed, ""},
      {"no MANIFEST", MakeArchive({plain}), "no MANIFEST"},
      {"a foreign archive", MakeArchive({{{"MANIFEST", "name,size\n"}, {"KARDO.DAT", "x"}}}),
       "not one of a BelongingsBook"},
      {"not an archive at all", "just some text", "not a .tar.gz"},
      {"a missing file", "", "cannot be read"},
      {"a path with ..", with_manifest({{"../KARDO.DAT", "x"}}, {}), "outside the data directory"},
      {"a path from /", with_manifest({{"/tmp/KARDO.DAT", "x"}}, {}), "outside the data directory"},
      {"a path into a folder", with_manifest({{"sub/KARDO.DAT", "x"}}, {}), "outside the data directory"},
      {"a file of another kind", with_manifest({{"evil.sh", "x"}}, {{"evil.sh", "x"}}), "not a file of BelongingsBook"},
      {"a size unlike the MANIFEST's", with_manifest({{"KARDO.DAT", "entries"}}, {{"KARDO.DAT", "entries!"}}), "bytes"},
      {"content unlike its SHA-256", with_manifest({{"KARDO.DAT", "entrieZ"}}, {{"KARDO.DAT", "entries"}}), "SHA-256"},
      {"a file the MANIFEST lacks", with_manifest({{"KARDO.DAT", "entries"}}, {}), "does not list"},
      {"a listed file missing", with_manifest({}, {{"KARDO.DAT", "entries"}}), "lacks KARDO.DAT"},
      {"a folder entry", MakeArchive({{{"MANIFEST", ManifestOf({})}, {"KARDO.DAT/", ""}}, true}), ""},
  };
  const auto before = Snapshot(data.path());
  for (const Case& c : cases) {
    // A case without bytes is not written at all, and its path names a file that does not exist.
    const std::string path = (elsewhere / (c.bytes.empty() ? "MISSING.TGZ" : "BAD.TGZ")).string();
    if (!c.bytes.empty()) elsewhere.Write("BAD.TGZ", c.bytes);
    try {
      // Each archive is tried twice: directly, where the exception's text is checked, and through
      // the restore verb, where the exit code and the error stream are checked. The data directory
      // is compared after both.
      ReadCheckedArchive(path);
      ADD_FAILURE() << c.what << " was taken";
    } catch (const ArchiveRefused& refused) {
      EXPECT_NE(std::string(refused.what()).find(c.reason), std::string::npos) << c.what << ": " << refused.what();
      EXPECT_NE(std::string(refused.what()).find("Nothing was changed."), std::string::npos);
    }
    InProcessVerbs v(data.str(), folder, guard);
    EXPECT_EQ(utility::RestoreVerb(v.devices, v.safekeeping, path, *NoPassphrase()), utility::kExitError) << c.what;
    EXPECT_NE(v.err.str().find("cannot be restored"), std::string::npos) << c.what << ": " << v.err.str();
    EXPECT_TRUE(Snapshot(data.path()) == before) << c.what << ": the data directory changed";
  }
  EXPECT_FALSE(fs::exists(elsewhere.path().parent_path() / "KARDO.DAT")) << "nothing is written outside";
}

// The data folder on a disk that fills while the restore writes its files:
// the first `files` files are written, the next gets half its first bytes
// and fails.
class FillingFolder : public PosixDataFolder {
 public:
  // `files` is the number of new files that work normally before one gets the failing wrapper.
  FillingFolder(std::string path, int files) : PosixDataFolder(std::move(path)), left_(files) {}
  std::unique_ptr<console::NewFile> CreateNew(const std::string& name) override {
    auto file = PosixDataFolder::CreateNew(name);
    // With left_ at 3, the first three calls see 3, 2 and 1 and return the real file. The fourth
    // sees 0 and gets the wrapper. Its file has already been created by then, so a restore that
    // fails here has something to clean up.
    if (left_-- > 0) return file;
    return std::make_unique<FillingFile>(std::move(file), name);
  }

 private:
  class FillingFile : public console::NewFile {
   public:
    FillingFile(std::unique_ptr<console::NewFile> file, std::string name)
        : file_(std::move(file)), name_(std::move(name)) {}
    void Write(std::string_view bytes) override {
      // Half the bytes reach the real file before the error, so what has to be cleared away is a
      // partly written file and not just an empty one.
      file_->Write(bytes.substr(0, bytes.size() / 2));
      throw console::DeviceError(console::error_code::kDiskFull, "cannot write " + name_ + ": No space left on device");
    }
    // Commit fails the same way, so a file for which Write was never called cannot slip through as
    // complete.
    void Commit() override { Write("full"); }

   private:
    std::unique_ptr<console::NewFile> file_;
    std::string name_;
  };

  int left_;
};

TEST(Restore, ADiskThatFillsLeavesTheOldFilesAsTheyWere) {
  TempDir data, elsewhere;
  FillDataDirectory(data);
  NoCatalogLock guard;
  console::PosixOutputFiles outputs;
  {
    PosixDataFolder folder(data.str());
    WriteBackup(folder, guard, outputs, (elsewhere / "B.TGZ").string(), kNow);
  }
  data.Write("KARDO.DAT", "the catalog as it is today");
  const auto before = Snapshot(data.path());
  // Read once and restored from three times, so a failed restore must leave the checked archive
  // usable.
  const CheckedArchive archive = ReadCheckedArchive((elsewhere / "B.TGZ").string());
  // The backup holds 11 files, so these values fail on the first, the fourth and the eleventh file
  // created. In the last case ten finished files have to be taken back.
  for (int succeeding : {0, 3, 10}) {
    FillingFolder full(data.str(), succeeding);
    try {
      RestoreArchive(full, guard, archive, kNow);
      ADD_FAILURE() << "restored on a full disk after " << succeeding;
    } catch (const console::DeviceError& error) {
      EXPECT_EQ(error.code(), console::error_code::kDiskFull);
    }
    EXPECT_TRUE(Snapshot(data.path()) == before) << "after " << succeeding << " files: a temporary file or a move";
  }
}

TEST(Backup, ADiskThatFillsKeepsTheOlderBackupAndLeavesNoPart) {
  TempDir data, elsewhere;
  FillDataDirectory(data);
  PosixDataFolder folder(data.str());
  NoCatalogLock guard;
  console::PosixOutputFiles outputs;
  WriteBackup(folder, guard, outputs, (elsewhere / "B.TGZ").string(), kNow);
  // The size of a complete backup sets the limits below: no room at all, room for a third, and
  // room for all but the last byte.
  const std::size_t size = elsewhere.Read("B.TGZ").size();
  // Replaces the real backup with a short text, so that touching the older file at any point
  // changes what is read back.
  elsewhere.Write("B.TGZ", "last week's backup");
  for (std::size_t limit : {std::size_t{0}, size / 3, size - 1}) {
    FullDiskOutputs full(limit);
    try {
      WriteBackup(folder, guard, full, (elsewhere / "B.TGZ").string(), kNow);
      ADD_FAILURE() << "a backup was made on a full disk";
    } catch (const console::DeviceError& error) {
      EXPECT_EQ(error.code(), console::error_code::kDiskFull) << error.what();
    }
    EXPECT_EQ(elsewhere.Read("B.TGZ"), "last week's backup");
    EXPECT_EQ(FilesIn(elsewhere.path()), (std::vector<std::string>{"B.TGZ"}));
  }
  try {
    // The target's folder does not exist, so the output cannot be created. The error must name the
    // path, so that the user can see which one was wrong.
    WriteBackup(folder, guard, outputs, (elsewhere / "NOWHERE" / "B.TGZ").string(), kNow);
    ADD_FAILURE() << "a backup into a missing folder";
  } catch (const console::DeviceError& error) {
    EXPECT_NE(std::string(error.what()).find("NOWHERE/B.TGZ"), std::string::npos) << error.what();
  }
}

// The household's photos and receipts beside the catalog, and what the
// store leaves there that is not an attachment.
void AddAttachments(const TempDir& dir) {
  fs::create_directories(dir / "KARDO.ATT" / "1");
  fs::create_directories(dir / "KARDO.ATT" / "3");
  std::string photo = "\xFF\xD8\xFF\xE0";
  // Seven shares no factor with 256, so the low bytes of i * 7 run through all 256 values before
  // repeating. The 3000 bytes therefore contain each value several times.
  for (int i = 0; i < 3000; ++i) photo.push_back(static_cast<char>(i * 7));
  dir.Write("KARDO.ATT/1/photo.jpg", photo);
  dir.Write("KARDO.ATT/1/photo-2.jpg", photo.substr(0, 100));
  dir.Write("KARDO.ATT/3/receipt.pdf", "%PDF-1.4 a receipt");
}

TEST(Backup, AttachmentsTravelWithTheBackupAndTheOldOnesWaitAside) {
  TempDir data, elsewhere;
  FillDataDirectory(data);
  AddAttachments(data);
  // Taken before the stray files below are added. The final comparison with this snapshot
  // therefore also requires that .stage-1 and misc are no longer in KARDO.ATT after the restore.
  const auto original = Snapshot(data.path());
  // Not attachments: the store's temporary, a folder not named by a number.
  data.Write("KARDO.ATT/1/.stage-1", "half a copy");
  fs::create_directories(data / "KARDO.ATT" / "misc");
  data.Write("KARDO.ATT/misc/x.jpg", "x");
  PosixDataFolder folder(data.str());
  NoCatalogLock guard;
  console::PosixOutputFiles outputs;
  const std::string backup = (elsewhere / "B.TGZ").string();
  const auto manifest = WriteBackup(folder, guard, outputs, backup, kNow);
  std::vector<std::string> attached;
  // Files directly in the data directory have no slash in their names, so a slash picks out the
  // attachments. photo-2.jpg comes before photo.jpg because '-' sorts before '.'.
  for (const auto& line : manifest) {
    if (line.name.find('/') != std::string::npos) attached.push_back(line.name);
  }
  EXPECT_EQ(attached, (std::vector<std::string>{"KARDO.ATT/1/photo-2.jpg", "KARDO.ATT/1/photo.jpg",
                                                "KARDO.ATT/3/receipt.pdf"}));

  // Later: a receipt detached, a photo of entry 2 added, and a catalog with
  // attachments that the backup does not know.
  fs::remove(data / "KARDO.ATT" / "3" / "receipt.pdf");
  fs::remove(data / "KARDO.ATT" / "3");
  fs::create_directories(data / "KARDO.ATT" / "2");
  data.Write("KARDO.ATT/2/new.png", "\x89PNG new");
  // GARAGE.ATT has no counterpart in the backup. It still has to be moved aside whole, like a
  // catalog file made after the backup.
  fs::create_directories(data / "GARAGE.ATT" / "4");
  data.Write("GARAGE.ATT/4/tools.jpg", "tools");
  const auto changed = Snapshot(data.path());

  const CheckedArchive archive = ReadCheckedArchive(backup);
  // A disk that fills among the attachments: nothing changed, no temporary left.
  for (int succeeding : {11, 12, 13}) {
    // The archive holds 14 files, 11 beside the catalog and 3 attachments. With 11 succeeding the
    // twelfth file created fails, and with 13 the last one does.
    FillingFolder full(data.str(), succeeding);
    EXPECT_THROW(RestoreArchive(full, guard, archive, kNow), console::DeviceError);
    EXPECT_TRUE(Snapshot(data.path()) == changed) << "after " << succeeding << " files";
  }

  const RestoreResult result = RestoreArchive(folder, guard, archive, kNow);
  EXPECT_EQ(result.restored.size(), manifest.size());
  auto now = Snapshot(data.path());
  std::map<std::string, std::string> saved;
  const std::string prefix = result.saved_folder + "/";
  for (auto it = now.begin(); it != now.end();) {
    if (it->first.rfind(prefix, 0) == 0) {
      // The entry for the saved folder itself equals the prefix and is skipped, as in the round
      // trip test.
      if (it->first.size() > prefix.size()) saved[it->first.substr(prefix.size())] = it->second;
      it = now.erase(it);
    } else {
      ++it;
    }
  }
  EXPECT_TRUE(now == original) << "every attachment back byte for byte, nothing else in KARDO.ATT";
  // A missing name would give an empty string from operator[], so a file that was not saved fails
  // the comparison instead of ending the test.
  EXPECT_EQ(saved["KARDO.ATT/2/new.png"], "\x89PNG new") << "the old folder waits whole, with what was not attached";
  EXPECT_EQ(saved["KARDO.ATT/1/.stage-1"], "half a copy");
  EXPECT_EQ(saved["GARAGE.ATT/4/tools.jpg"], "tools");
  // Restored folders must be 0700 and restored files 0600, whatever modes the originals had before
  // they were moved aside.
  EXPECT_EQ(fs::status(data / "KARDO.ATT").permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(fs::status(data / "KARDO.ATT" / "1").permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(fs::status(data / "KARDO.ATT" / "1" / "photo.jpg").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST(Restore, RefusesAttachmentPathsThatLeaveTheirFolder) {
  TempDir data, elsewhere;
  FillDataDirectory(data);
  AddAttachments(data);
  PosixDataFolder folder(data.str());
  NoCatalogLock guard;
  console::PosixOutputFiles outputs;
  const auto before = Snapshot(data.path());
  // Each name departs from the form X.ATT/number/file in some way: a step upwards, an absolute
  // path, a deeper folder, a leading zero, a word for the number, a hidden or absent file name, a
  // folder that is not .ATT, an empty number, or a control byte.
  const char* refused[] = {"X.ATT/../evil",  "X.ATT/1/../../evil", "/abs",          "X.ATT/1/sub/deep.jpg",
                           "X.ATT/01/a.jpg", "X.ATT/one/a.jpg",    "X.ATT/1/.hide", "X.ATT/1/",
                           "X.DAT/1/a.jpg",  ".X.ATT/1/a.jpg",     "X.ATT//a.jpg",  "X.ATT/1/a\x01.jpg"};
  for (const char* name : refused) {
    // The MANIFEST lists the bad name with its true size and hash, and KARDO.DAT beside it is
    // valid, so the name is the one thing left to object to.
    const std::vector<std::pair<std::string, std::string>> listed = {{"KARDO.DAT", "e"}, {name, "evil"}};
    auto archive = listed;
    archive.insert(archive.begin(), {"MANIFEST", ManifestOf(listed)});
    elsewhere.Write("BAD.TGZ", MakeArchive({archive}));
    const std::string path = (elsewhere / "BAD.TGZ").string();
    EXPECT_THROW(ReadCheckedArchive(path), ArchiveRefused) << name;
    InProcessVerbs v(data.str(), folder, guard);
    EXPECT_EQ(utility::RestoreVerb(v.devices, v.safekeeping, path, *NoPassphrase()), utility::kExitError) << name;
    EXPECT_TRUE(Snapshot(data.path()) == before) << name << ": the data directory changed";
  }
  // These are places where the paths with `..` and the absolute path could have landed had they
  // been followed.
  EXPECT_FALSE(fs::exists(elsewhere.path().parent_path() / "evil"));
  EXPECT_FALSE(fs::exists(data.path().parent_path() / "evil"));
  EXPECT_FALSE(fs::exists("/abs"));

  // The counterpart to the refusals: spaces, brackets and a number of two digits are acceptable,
  // so the name check must not be tightened to plain letters and digits.
  const std::vector<std::pair<std::string, std::string>> good = {{"X.ATT/12/a photo (1).jpg", "ok"}};
  auto archive = good;
  archive.insert(archive.begin(), {"MANIFEST", ManifestOf(good)});
  elsewhere.Write("GOOD.TGZ", MakeArchive({archive}));
  EXPECT_EQ(ReadCheckedArchive((elsewhere / "GOOD.TGZ").string()).files.count("X.ATT/12/a photo (1).jpg"), 1u)
      << "a name the store makes is taken";
}

TEST(Manifest, ReadsWhatItWritesAndRefusesAnythingElse) {
  const std::vector<ManifestLine> lines = {{console::Sha256Hex("abc"), 3, "KARDO.DAT"}, {console::Sha256Hex(""), 0, "KARDO.DOC"}};
  std::string problem;
  EXPECT_EQ(ParseManifest(FormatManifest(lines), problem), lines);
  // A published test value for SHA-256. Comparing the manifest with itself would not notice a hash
  // function that is consistently wrong, and this does.
  EXPECT_EQ(console::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // The bad texts are a header with another number, a hash that is not hexadecimal, a negative
  // size, and a line without a name. The last three follow valid lines, so parsing must not settle
  // for the good part.
  for (const std::string& bad :
       {std::string("BelongingsBook backup 2\n"), FormatManifest(lines) + "xyz  3  A.DAT\n",
        FormatManifest(lines) + console::Sha256Hex("") + "  -1  A.DAT\n", FormatManifest(lines) + console::Sha256Hex("") + "  3\n"}) {
    EXPECT_FALSE(ParseManifest(bad, problem)) << bad;
    EXPECT_FALSE(problem.empty());
  }
}


TEST(Restore, AnArchiveCutShortAnywhereNearItsEndIsRefused) {
  TempDir data, elsewhere;
  FillDataDirectory(data);
  PosixDataFolder folder(data.str());
  NoCatalogLock guard;
  console::PosixOutputFiles outputs;
  WriteBackup(folder, guard, outputs, (elsewhere / "B.TGZ").string(), kNow);
  const std::string whole = elsewhere.Read("B.TGZ");
  // The gzip trailer is the last 8 bytes; before it the tar's end blocks.
  for (std::size_t cut : {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 100, 512, 1024, 1500}) {
    // Names the cut in any failure message. Cuts of 1 to 8 bytes reach no further than the gzip
    // trailer, so the compressed content itself is still whole and the refusal depends on noticing
    // the incomplete trailer.
    SCOPED_TRACE(cut);
    elsewhere.Write("CUT.TGZ", whole.substr(0, whole.size() - cut));
    try {
      ReadCheckedArchive((elsewhere / "CUT.TGZ").string());
      ADD_FAILURE() << "taken";
    } catch (const ArchiveRefused& refused) {
      EXPECT_NE(std::string(refused.what()).find("cut short"), std::string::npos) << refused.what();
    }
  }
  std::string crc = whole;
  // The trailer is four bytes of CRC followed by four of length, so the sixth byte from the end
  // lies within the CRC. Nothing is missing from this file, and the checksum alone disagrees.
  crc[crc.size() - 6] ^= 0x10;  // the CRC of the gzip trailer
  elsewhere.Write("CRC.TGZ", crc);
  EXPECT_THROW(ReadCheckedArchive((elsewhere / "CRC.TGZ").string()), ArchiveRefused);
  // Extra bytes after a complete archive are refused too, so the reader has to check that the file
  // ends where the gzip data does.
  elsewhere.Write("MORE.TGZ", whole + "trailing");
  EXPECT_THROW(ReadCheckedArchive((elsewhere / "MORE.TGZ").string()), ArchiveRefused);
}

// A data folder that, at its k-th change (a new file, a write, a commit, a
// folder made, a move, a sync), fails once with an I/O error, or stops:
// that change and every one after it never happen, as when the program is
// killed there. Clean-up (removals) is not counted and, once stopped,
// does nothing either.
class StoppingFolder : public PosixDataFolder {
 public:
  // kFail reports one device error and then lets later changes through, so the restore can undo
  // its work. kStop blocks everything after it, so nothing can be undone.
  enum class Mode { kFail, kStop };
  // Not derived from DeviceError or std::exception, so handlers for those types do not mistake a
  // stop for an ordinary error.
  struct Stopped {};

  StoppingFolder(std::string path, int k, Mode mode) : PosixDataFolder(std::move(path)), left_(k), mode_(mode) {}
  // True once the k-th change has been attempted. While it is false, the restore has made fewer
  // than k changes.
  bool reached() const { return left_ <= 0; }

  void MakeFolder(const std::string& name) override { Step([&] { PosixDataFolder::MakeFolder(name); }); }
  void Rename(const std::string& from, const std::string& to) override {
    Step([&] { PosixDataFolder::Rename(from, to); });
  }
  void Sync() override { Step([&] { PosixDataFolder::Sync(); }); }
  void SyncFolder(const std::string& name) override { Step([&] { PosixDataFolder::SyncFolder(name); }); }
  void Remove(const std::string& name) override {
    // A killed program cannot tidy up, so removals are skipped after a stop. They also bypass
    // Step, so cleaning up does not shift the numbering of the changes.
    if (!stopped_) PosixDataFolder::Remove(name);
  }
  void RemoveFolder(const std::string& name) override {
    if (!stopped_) PosixDataFolder::RemoveFolder(name);
  }
  void RemoveTree(const std::string& name) override {
    if (!stopped_) PosixDataFolder::RemoveTree(name);
  }
  std::unique_ptr<console::NewFile> CreateNew(const std::string& name) override {
    std::unique_ptr<console::NewFile> file;
    // Creating the file is a step of its own. If Step throws, no wrapper is returned. Otherwise
    // the wrapper sends the file's writes and its commit back through the same counter, so the
    // folder has to outlive the files it hands out.
    Step([&] { file = PosixDataFolder::CreateNew(name); });
    return std::make_unique<SteppedFile>(std::move(file), *this);
  }

 private:
  class SteppedFile : public console::NewFile {
   public:
    SteppedFile(std::unique_ptr<console::NewFile> file, StoppingFolder& owner)
        : file_(std::move(file)), owner_(owner) {}
    void Write(std::string_view bytes) override { owner_.Step([&] { file_->Write(bytes); }); }
    void Commit() override { owner_.Step([&] { file_->Commit(); }); }

   private:
    std::unique_ptr<console::NewFile> file_;
    StoppingFolder& owner_;
  };

  template <typename Change>
  void Step(const Change& change) {
    if (stopped_) throw Stopped{};
    // With k = 2 the first change takes left_ to 1 and runs, and the second takes it to 0 and
    // fails. In kFail mode a third takes it to -1 and runs again, which is what makes the failure
    // happen once.
    if (--left_ != 0) return change();
    if (mode_ == Mode::kStop) {
      stopped_ = true;
      throw Stopped{};
    }
    throw console::DeviceError(console::error_code::kDiskMediaError, "injected failure: Input/output error");
  }

  int left_;
  Mode mode_;
  bool stopped_ = false;
};

// What a program sees of the folder: the restore's hidden temporaries left
// out (the next restore removes them).
std::map<std::string, std::string> Visible(const fs::path& dir) {
  auto files = Snapshot(dir);
  for (auto it = files.begin(); it != files.end();) {
    // The test looks at the first part of the path, so a temporary folder disappears together with
    // everything below it. erase returns the next entry, which keeps the loop valid after a
    // removal.
    it = IsRestoreTemporary(it->first.substr(0, it->first.find('/'))) ? files.erase(it) : std::next(it);
  }
  return files;
}

void CopyTree(const fs::path& from, const fs::path& to) {
  // Clears the target first, so nothing left by the previous round can pass for the result of the
  // next.
  fs::remove_all(to);
  fs::copy(from, to, fs::copy_options::recursive);
}

TEST(Restore, AStopOrAFailureAtAnyStepLeavesTheOldFilesOrTheNew) {
  TempDir original, elsewhere, scratch;
  FillDataDirectory(original);
  AddAttachments(original);
  NoCatalogLock guard;
  console::PosixOutputFiles outputs;
  {
    PosixDataFolder folder(original.str());
    WriteBackup(folder, guard, outputs, (elsewhere / "B.TGZ").string(), kNow);
  }
  // After the backup: a catalog changed, one added, an attachment replaced.
  original.Write("KARDO.DAT", "the catalog as it is today");
  original.Write("GARAGE.DAT", "made after the backup");
  fs::remove(original / "KARDO.ATT" / "3" / "receipt.pdf");
  original.Write("KARDO.ATT/3/new.pdf", "%PDF a newer receipt");
  const CheckedArchive archive = ReadCheckedArchive((elsewhere / "B.TGZ").string());
  const auto old_files = Snapshot(original.path());
  const fs::path work = scratch / "data";
  CopyTree(original.path(), work);
  {
    // An undisturbed restore on a copy gives the expected end state, including the saved folder.
    // Later rounds pass the same kNow, so that folder has the same name each time and whole
    // snapshots can be compared.
    PosixDataFolder folder(work.string());
    RestoreArchive(folder, guard, archive, kNow);
  }
  const auto new_files = Snapshot(work);
  // If both states were equal, the checks below could not tell a finished restore from one that
  // did nothing.
  ASSERT_NE(old_files, new_files);

  int steps = 0;
  for (const auto mode : {StoppingFolder::Mode::kFail, StoppingFolder::Mode::kStop}) {
    // There is no fixed upper bound. Each round moves the trouble one change further, until a
    // restore finishes before reaching it.
    for (int k = 1;; ++k) {
      SCOPED_TRACE((mode == StoppingFolder::Mode::kFail ? "failing at step " : "stopped at step ") +
                   std::to_string(k));
      CopyTree(original.path(), work);
      StoppingFolder stopping(work.string(), k, mode);
      bool restored = false;
      try {
        RestoreArchive(stopping, guard, archive, kNow);
        restored = true;
      } catch (const console::DeviceError&) {
        // Checks that the exception matches the mode, so a stop must not surface as a device error
        // or the other way round.
        EXPECT_EQ(mode, StoppingFolder::Mode::kFail);
      } catch (const StoppingFolder::Stopped&) {
        EXPECT_EQ(mode, StoppingFolder::Mode::kStop);
      }
      // The restore made fewer than k changes, so it ran undisturbed and must give the full new
      // state. The previous round still reached its step, so there are k - 1 steps.
      if (!stopping.reached()) {
        EXPECT_TRUE(restored);
        EXPECT_EQ(Snapshot(work), new_files);
        steps = k - 1;
        break;
      }
      // The trouble was reached, so the restore must have thrown. Returning normally here would
      // mean that an error was swallowed.
      ASSERT_FALSE(restored) << "the step was never failed";
      if (mode == StoppingFolder::Mode::kFail) {
        EXPECT_TRUE(Snapshot(work) == old_files) << "a failure leaves everything as it was, no temporary either";
        continue;
      }
      // The next program to start completes the moves, if they had begun.
      EXPECT_EQ(console::FinishStoppedRestore(work.string()), std::nullopt);
      // The journal must be gone once the moves are completed, and also when the stop came before
      // any journal was in place.
      EXPECT_FALSE(fs::exists(work / console::kRestoreJournalName));
      // Hidden temporaries are allowed after a stop, so they are left out of both sides. What
      // remains must match the old state or the new one exactly.
      const auto seen = Visible(work);
      const bool old_state = seen == Visible(original.path());
      EXPECT_TRUE(old_state || seen == new_files) << "a mix of old and new files";
      // In the new state the restore is complete and the round ends. In the old state a second,
      // undisturbed restore follows, and it is compared with the full snapshot so that leftover
      // temporaries count.
      if (!old_state) continue;
      // A second restore removes what the stopped one left, and restores.
      PosixDataFolder folder(work.string());
      RestoreArchive(folder, guard, archive, kNow);
      EXPECT_EQ(Snapshot(work), new_files) << "a temporary of the stopped restore was left";
    }
  }
  // Guards against a harness that intercepts too little. Creating, writing and committing the 14
  // files would by itself make 42 steps.
  EXPECT_GT(steps, 40) << "every file's writing, every move and every sync is a step";
}

TEST(Restore, AStoppedRestoreIsCompletedByTheNextRestore) {
  TempDir data, elsewhere;
  FillDataDirectory(data);
  NoCatalogLock guard;
  console::PosixOutputFiles outputs;
  PosixDataFolder folder(data.str());
  WriteBackup(folder, guard, outputs, (elsewhere / "B.TGZ").string(), kNow);
  data.Write("KARDO.DAT", "today");
  const CheckedArchive archive = ReadCheckedArchive((elsewhere / "B.TGZ").string());
  // Stopped at its second move into place: the journal and a folder
  // without its KARDO.DAT are left.
  struct StopsInPlace : PosixDataFolder {
    using PosixDataFolder::PosixDataFolder;
    int placed = 0;
    void Rename(const std::string& from, const std::string& to) override {
      // Counts moves of temporaries into place, leaving out the one that puts the journal there.
      // The second such move throws before it happens, while the moves before it have taken
      // effect.
      if (IsRestoreTemporary(from) && from != console::kRestoreJournalTemporary && ++placed == 2) {
        throw StoppingFolder::Stopped{};
      }
      PosixDataFolder::Rename(from, to);
    }
  } stops(data.str());
  EXPECT_THROW(RestoreArchive(stops, guard, archive, kNow), StoppingFolder::Stopped);
  ASSERT_TRUE(data.Exists(console::kRestoreJournalName));
  // KARDO.DAT has been moved aside but its replacement is not in place yet. This is the state that
  // the journal has to bridge.
  ASSERT_FALSE(data.Exists("KARDO.DAT"));
  // A later time gives the second restore its own saved folder, so the results of the two can be
  // told apart.
  const RestoreResult second = RestoreArchive(folder, guard, archive, {2026, 12, 22, 9, 0, 0});
  EXPECT_FALSE(data.Exists(console::kRestoreJournalName));
  EXPECT_EQ(data.Read("BEFORE-RESTORE-20261221-140509/KARDO.DAT"), "today") << "the first restore's moves completed";
  EXPECT_EQ(second.saved_folder, "BEFORE-RESTORE-20261222-090000");
  // The completed first restore had put the backup's KARDO.DAT in place. The second moved that
  // copy aside and put an identical one back, so the two are equal and neither is `today`.
  EXPECT_EQ(data.Read("KARDO.DAT"), data.Read("BEFORE-RESTORE-20261222-090000/KARDO.DAT"));
  EXPECT_EQ(Visible(data.path()), Snapshot(data.path())) << "no temporary left";
}

TEST(RestoreJournal, ReadsWhatItWritesAndNoNameThatLeavesTheFolder) {
  // The three parts are the folder for replaced files, the names moved into it, and the names put
  // in place. KARDO.ATT is moved aside without a replacement, so the two lists may differ.
  const console::RestoreMoves moves{"BEFORE-RESTORE-20261221-140509", {"KARDO.ATT", "KARDO.DAT"}, {"KARDO.DAT"}};
  console::RestoreMoves read;
  ASSERT_TRUE(console::ParseRestoreJournal(console::FormatRestoreJournal(moves), read));
  EXPECT_EQ(read, moves);
  // The bad journals share this valid first line, so their refusal has to come from what follows:
  // names with a slash or `..`, a saved folder of another form, an end line of 2 after a single
  // move, or text after the end line.
  const std::string head = "BelongingsBook restore journal 1\n";
  for (const std::string& bad : {
           console::FormatRestoreJournal(moves).substr(0, 60),  // cut short
           head + "saved BEFORE-RESTORE-1\naside ../KARDO.DAT\nend 1\n",
           head + "saved BEFORE-RESTORE-1\naside sub/KARDO.DAT\nend 1\n",
           head + "saved /tmp\naside KARDO.DAT\nend 1\n",
           head + "saved BEFORE-RESTORE-1/..\naside KARDO.DAT\nend 1\n",
           head + "place ..\nend 1\n",
           head + "aside KARDO.DAT\nend 1\n",  // aside with no saved folder
           head + "place KARDO.DAT\nend 2\n",
           head + "place KARDO.DAT\nend 1\nplace X.DAT\n",
       }) {
    EXPECT_FALSE(console::ParseRestoreJournal(bad, read)) << bad;
  }
}

TEST(Restore, APlantedLinkIsNeverFollowed) {
  TempDir data, elsewhere, outside;
  FillDataDirectory(data);
  AddAttachments(data);
  NoCatalogLock guard;
  console::PosixOutputFiles outputs;
  PosixDataFolder folder(data.str());
  WriteBackup(folder, guard, outputs, (elsewhere / "B.TGZ").string(), kNow);
  const CheckedArchive archive = ReadCheckedArchive((elsewhere / "B.TGZ").string());
  const std::string kardo = data.Read("KARDO.DAT");
  outside.Write("secret", "the outside file");
  // Sets a known mode that differs from the 0600 given to restored files, so changing permissions
  // through a link would be noticed as well as writing through it.
  fs::permissions(outside / "secret", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                          fs::perms::others_read);
  fs::create_directories(outside / "folder");
  // Links under every name the restore writes or removes.
  for (const char* planted : {".KARDO.DAT.restoring", ".KARDO.DA2.restoring", ".RESTORE.JOURNAL.restoring"}) {
    fs::create_symlink(outside / "secret", data / planted);
  }
  // A link to a folder tests the other path: attachments written below this name would land in the
  // outside folder, which is why it must still be empty afterwards.
  fs::create_symlink(outside / "folder", data / ".KARDO.ATT.restoring");
  data.Write("KARDO.DAT", "today");

  RestoreArchive(folder, guard, archive, kNow);
  EXPECT_EQ(outside.Read("secret"), "the outside file");
  EXPECT_EQ(fs::status(outside / "secret").permissions(), fs::perms::owner_read | fs::perms::owner_write |
                                                              fs::perms::group_read | fs::perms::others_read);
  EXPECT_TRUE(fs::is_empty(outside / "folder"));
  EXPECT_EQ(data.Read("KARDO.DAT"), kardo);
  EXPECT_EQ(fs::status(data / "KARDO.DAT").permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Visible(data.path()), Snapshot(data.path())) << "the planted links were removed";
}

TEST(Backup, ASuiteFileThatIsALinkIsRefusedByName) {
  struct Case {
    const char* link;    // made a link to a copy of what was there
    const char* target;  // relative to the data directory's parent
  };
  // One link at each level: the attachment folder, an entry's folder, a single attachment, and a
  // file directly in the data directory.
  const Case cases[] = {{"KARDO.ATT", "folder"}, {"KARDO.ATT/1", "folder"}, {"KARDO.ATT/1/photo.jpg", "file"},
                        {"HOUSE.DAT", "file"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    TempDir data, elsewhere, outside;
    FillDataDirectory(data);
    AddAttachments(data);
    // The target is laid out like an attachment folder, with a numbered folder and a photo. A
    // backup that followed the link would find plausible files and appear to succeed.
    fs::create_directories(outside / "folder" / "1");
    outside.Write("folder/1/photo.jpg", "a photo");
    outside.Write("file", "a file");
    // A link cannot be created over an existing name, so the real file or folder is removed first.
    fs::remove_all(data / c.link);
    fs::create_symlink(outside / c.target, data / c.link);
    PosixDataFolder folder(data.str());
    NoCatalogLock guard;
    console::PosixOutputFiles outputs;
    try {
      WriteBackup(folder, guard, outputs, (elsewhere / "B.TGZ").string(), kNow);
      ADD_FAILURE() << "a backup was made without " << c.link;
    } catch (const BackupRefused& refused) {
      // The message must give the link's path within the data directory and the directory itself,
      // so that the user can find what to replace.
      EXPECT_NE(std::string(refused.what()).find(std::string(c.link) + " in " + data.str() + " is a symbolic link"),
                std::string::npos)
          << refused.what();
    }
    EXPECT_TRUE(FilesIn(elsewhere.path()).empty()) << "nothing written";

    InProcessVerbs v(data.str(), folder, guard);
    EXPECT_EQ(utility::BackupVerb(v.devices, v.safekeeping, (elsewhere / "B.TGZ").string(), backup::Overwrite::kRefuse,
                                  false, *NoPassphrase()),
              utility::kExitError);
    EXPECT_NE(v.err.str().find("is a symbolic link, and a backup holds only the files themselves. No backup was made.\n"),
              std::string::npos)
        << v.err.str();
    EXPECT_TRUE(v.out.str().empty());
  }
}

// A data folder with little room left.
class SmallDisk : public PosixDataFolder {
 public:
  SmallDisk(std::string path, std::uint64_t free) : PosixDataFolder(std::move(path)), free_(free) {}
  // Reports a fixed amount of free space whatever the real disk has, so the room check can be
  // tested without filling anything.
  std::uint64_t FreeBytes() override { return free_; }

 private:
  std::uint64_t free_;
};

TEST(Restore, TheLimitsRefuseAnArchiveBeforeAnythingIsWritten) {
  TempDir data, elsewhere;
  FillDataDirectory(data);
  const auto before = Snapshot(data.path());
  NoCatalogLock guard;
  // Returns the refusal's text, or `taken` when the archive passes. It leaves the archive behind
  // as BAD.TGZ, and the later read of that file relies on this.
  auto refusal = [&](const std::string& bytes, std::uint64_t room) -> std::string {
    elsewhere.Write("BAD.TGZ", bytes);
    try {
      ReadCheckedArchive((elsewhere / "BAD.TGZ").string(), nullptr, room);
    } catch (const ArchiveRefused& refused) {
      return refused.what();
    }
    return "taken";
  };
  // More files than a backup may hold, each of them empty.
  std::vector<std::pair<std::string, std::string>> many;
  // Running up to and including the limit makes one file too many: with a limit of 100000 the
  // names go from C0.DAT to C100000.DAT.
  for (std::size_t i = 0; i <= kMaxBackupFiles; ++i) many.emplace_back(console::Concat({"C", std::to_string(i), ".DAT"}), "");
  // The MANIFEST consists of its header and lists none of these files, so the count has to be
  // reported ahead of any complaint about unlisted names.
  many.insert(many.begin(), {"MANIFEST", "BelongingsBook backup 1\n"});
  EXPECT_NE(refusal(MakeArchive({many}), kNoRoomLimit).find("more than 100000 files"), std::string::npos);

  // Files that together take more than the disk has.
  const std::vector<std::pair<std::string, std::string>> files = {{"A.DAT", std::string(3000, 'a')},
                                                                  {"B.DAT", std::string(3000, 'b')}};
  auto listed = files;
  listed.insert(listed.begin(), {"MANIFEST", ManifestOf(files)});
  const std::string archive = MakeArchive({listed});
  EXPECT_NE(refusal(archive, 5000).find("its files take more than the 5000 bytes free"), std::string::npos);
  // The two files take 3000 bytes each. Room for exactly 6000 is enough, so the limit is inclusive
  // and the MANIFEST's own bytes are not counted.
  EXPECT_EQ(refusal(archive, 6000), "taken");
  // Reads the archive written by the call just above, this time without passing a room limit, so
  // the refusal that follows comes from RestoreArchive.
  const CheckedArchive checked = ReadCheckedArchive((elsewhere / "BAD.TGZ").string());
  // The 6000 bytes of content would fit into 9000, so the restore has to ask for more room than
  // the bare file sizes.
  SmallDisk small(data.str(), 9000);  // the files, but not a block each
  try {
    RestoreArchive(small, guard, checked, kNow);
    ADD_FAILURE() << "restored onto a disk too small";
  } catch (const ArchiveRefused& refused) {
    EXPECT_NE(std::string(refused.what()).find("bytes free"), std::string::npos) << refused.what();
  }
  EXPECT_TRUE(Snapshot(data.path()) == before);
}

TEST(Restore, NamesFromTheArchiveReachTheTerminalEscaped) {
  TempDir data, elsewhere;
  FillDataDirectory(data);
  PosixDataFolder folder(data.str());
  NoCatalogLock guard;
  // A terminal reads this sequence as a new window title, and the next one as an order to clear
  // the screen. Printed raw, either would act on the user's terminal.
  const std::string title = "\x1b]0;owned\x07";
  const std::string clear = "\x1b[2J";
  // The line break would let the rest of the name stand on a line of its own and look like a
  // message from the program.
  const std::string forged = "\r\nRestored 8 files";
  // U+009B in UTF-8, which some terminals read like ESC followed by `[`. The literal is split
  // because a hex escape takes in as many hex digits as follow, and the `2` would otherwise become
  // part of it.
  const std::string csi = "\xc2\x9b" "2J";  // the C1 form
  struct Case {
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::pair<std::string, std::string>> listed;
  };
  // The first three archives hold an unlisted file, so the name can appear in a refusal. The last
  // lists its file correctly, so the name gets as far as the checks and listings for a matching
  // archive.
  const Case cases[] = {
      {{{"KARDO" + title + ".DAT", "x"}}, {}},
      {{{"KARDO.DAT", "x"}, {clear + forged + ".DAT", "x"}}, {{"KARDO.DAT", "x"}}},
      {{{"HOUSE" + csi + ".DAT", "x"}}, {}},
      {{{"HOUSE" + csi + ".DAT", "x"}}, {{"HOUSE" + csi + ".DAT", "x"}}},  // whole: listed
  };
  for (const Case& c : cases) {
    auto archive = c.files;
    archive.insert(archive.begin(), {"MANIFEST", ManifestOf(c.listed)});
    elsewhere.Write("B.TGZ", MakeArchive({archive}));
    InProcessVerbs v(data.str(), folder, guard);
    // The exit codes are not checked, because the cases differ in outcome. Both verbs write to the
    // same pair of streams, which are then examined together.
    utility::RestoreVerb(v.devices, v.safekeeping, (elsewhere / "B.TGZ").string(), *NoPassphrase());
    utility::BackupListVerb(v.devices, (elsewhere / "B.TGZ").string(), *NoPassphrase());
    const std::string shown = v.out.str() + v.err.str();
    SCOPED_TRACE(shown);
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const unsigned char byte = static_cast<unsigned char>(shown[i]);
      EXPECT_FALSE((byte < 32 && byte != '\n') || byte == 127) << "a control byte at " << i;
      EXPECT_FALSE(byte == 0xc2 && i + 1 < shown.size() && (static_cast<unsigned char>(shown[i + 1]) & 0xe0) == 0x80)
          << "a C1 control at " << i;
    }
    // Finding no control bytes would prove nothing if the name had not been printed, so an escaped
    // form has to be present as well.
    EXPECT_TRUE(shown.find("\\x1B") != std::string::npos || shown.find("\\x9B") != std::string::npos);
  }
}

}  // namespace
