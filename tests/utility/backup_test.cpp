// Backup and restore: the round trip byte for byte, every archive that must
// be refused (truncated, a changed byte, no MANIFEST, a foreign one, names
// reaching outside the data directory or an attachment folder, files that
// do not match), the .ATT folders travelling and moving aside, and a
// disk that fills during either, after which the old files are as they were.
#include "utility/backup/backup.h"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "support/temp_dir.h"
#include "utility/backup/sha256.h"
#include "utility/safekeeping_verbs.h"
#include "utility/report_test_support.h"

namespace {

// Plain backups never ask for a passphrase.
std::unique_ptr<attachments::PassphraseSource> NoPassphrase() { return attachments::MakePassphraseSource(nullptr); }

namespace fs = std::filesystem;
using testing_support::TempDir;
using namespace utility::backup;
using report_test::FilesIn;
using report_test::FullDiskOutputs;

// A fixed time makes the name of the folder for replaced files predictable:
// BEFORE-RESTORE-20261221-140509.
constexpr console::DateTime kNow{2026, 12, 21, 14, 5, 9};

// Every file below `dir`, sub-folders included, with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  // Keys are paths relative to `dir`. A folder has a trailing slash and no content, so even an
  // empty folder left behind makes two snapshots differ.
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
  // With the files written here the suite has 11 files in this directory; tests below rely on that
  // count. The user's notes.txt is the twelfth, which a backup must leave out and a restore must
  // not touch.
  dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-small");
  // 885 bytes, the size that the listing test looks for.
  dir.Write("CAVEL.DAT", std::string(59 * 15, 'P'));
  dir.Write("INV-MEM.DAT", std::string(126 * 9, '\x07'));
  dir.Write("BB-HELP.DAT", std::string(75 * 206, 'h'));
  std::string binary;
  // Every byte value occurs, zero and line ends included, so a copy that treats the content as
  // text would show.
  for (int i = 0; i < 256; ++i) binary.push_back(static_cast<char>(i));
  dir.Write("HOUSE.DAT", binary + binary);
  dir.Write("KARDO.DOC", "a disk report\n");
  dir.Write("notes.txt", "the user's own notes");
}

struct Archive {
  // Order counts because the MANIFEST is put first, as in a real backup.
  std::vector<std::pair<std::string, std::string>> files;  // in the archive's order
  // Set, it turns names that end in "/" into folder entries; otherwise even such a name is packed
  // as a regular file.
  bool directory_entry = false;
};

// A .tar.gz of our own making, for the archives a backup never is.
std::string MakeArchive(const Archive& a) {
  // The write callback below appends to this string through the pointer given to
  // archive_write_open, so it must outlive the writer.
  std::string bytes;
  ::archive* w = archive_write_new();
  archive_write_add_filter_gzip(w);
  archive_write_set_format_pax_restricted(w);
  archive_write_open(
      w, &bytes, nullptr,
      [](::archive*, void* out, const void* buffer, size_t n) -> la_ssize_t {
        static_cast<std::string*>(out)->append(static_cast<const char*>(buffer), n);
        // libarchive wants the number of bytes taken; the string always takes the whole block.
        return static_cast<la_ssize_t>(n);
      },
      nullptr);
  for (const auto& [name, content] : a.files) {
    archive_entry* e = archive_entry_new();
    archive_entry_set_pathname(e, name.c_str());
    // A tar header carries the size, so it must be set before the header is written.
    archive_entry_set_size(e, static_cast<la_int64_t>(content.size()));
    archive_entry_set_filetype(e, a.directory_entry && name.back() == '/' ? AE_IFDIR : AE_IFREG);
    archive_entry_set_perm(e, 0600);
    archive_write_header(w, e);
    if (!content.empty()) archive_write_data(w, content.data(), content.size());
    archive_entry_free(e);
  }
  // Closing pushes the end of the tar and of the gzip stream through the callback; before it,
  // `bytes` is only part of an archive.
  archive_write_close(w);
  archive_write_free(w);
  return bytes;
}

// Sizes and hashes are computed from the contents passed in, not from an archive. A test can
// therefore list one content and pack another, to make the two disagree.
std::string ManifestOf(const std::vector<std::pair<std::string, std::string>>& files) {
  std::vector<ManifestLine> lines;
  for (const auto& [name, content] : files) lines.push_back({Sha256Hex(content), content.size(), name});
  return FormatManifest(lines);
}

TEST(Backup, RoundTripRestoresEverySuiteFileByteForByte) {
  TempDir data, elsewhere;
  FillDataDirectory(data);
  // Taken before the backup; the restored directory is compared with it at the end.
  const auto original = Snapshot(data.path());
  PosixDataFolder folder(data.str());
  NoCatalogLock guard;
  utility::PosixOutputFiles outputs;
  const std::string backup = (elsewhere / "BACKUP.TAR.GZ").string();
  const auto manifest = WriteBackup(folder, guard, outputs, backup, kNow);
  std::vector<std::string> names;
  for (const auto& line : manifest) names.push_back(line.name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"BB-HELP.DAT", "CAVEL.DAT", "HOUSE.DAT", "INV-MEM.DAT", "KARDO.BMS", "KARDO.DAT",
                                      "KARDO.DOC", "KARDO.INV", "KARDOX01.NDX", "KARDOX02.NDX", "KARDOX03.NDX"}))
      << "every file of the suite and nothing else";
  // The archive stands alone in its folder under its final name.
  EXPECT_EQ(FilesIn(elsewhere.path()), (std::vector<std::string>{"BACKUP.TAR.GZ"})) << "no temporary file is left";
  // The check with the outside tool is skipped where tar is not installed. It also shows that the
  // MANIFEST is the archive's first entry.
  if (report_test::HaveTool("tar")) {
    EXPECT_EQ(report_test::Output("tar -tzf " + backup + " | head -1"), "MANIFEST\n") << "GNU tar reads it too";
  }

  // Later the catalog changes, an index is lost, a new catalog appears.
  data.Write("KARDO.DAT", "changed");
  // The three changes cover the three cases of a restore: a file to replace, one to bring back,
  // and one that the backup does not know and that has to move aside.
  fs::remove(data / "KARDOX02.NDX");
  data.Write("GARAGE.DAT", "made after the backup");
  const auto changed = Snapshot(data.path());

  // Reading checks the whole archive before RestoreArchive gets to touch the data folder.
  const CheckedArchive archive = ReadCheckedArchive(backup);
  const RestoreResult result = RestoreArchive(folder, guard, archive, kNow);
  EXPECT_EQ(result.saved_folder, "BEFORE-RESTORE-20261221-140509");
  EXPECT_EQ(result.restored.size(), manifest.size());

  auto now = Snapshot(data.path());
  std::map<std::string, std::string> saved;
  // Splits the snapshot in two: keys below the saved folder move to `saved` without that prefix,
  // and what remains is the restored directory. The folder's own key is just the prefix and its
  // slash, so it is dropped. erase already returns the next element, which is why only the other
  // branch advances.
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
  // The notes are no file of the suite, so they are not moved aside and must be missing from the
  // saved folder.
  expected_saved.erase("notes.txt");
  EXPECT_TRUE(now == original) << "the directory is as it was at the backup, notes.txt kept";
  EXPECT_TRUE(saved == expected_saved) << "every file the restore replaced (GARAGE.DAT too) waits in the folder";
}

TEST(Backup, ListShowsWhatTheArchiveHolds) {
  TempDir data, elsewhere;
  FillDataDirectory(data);
  console::PosixFileSystem files(console::FileNaming{data.str(), {}});
  PosixDataFolder folder(data.str());
  utility::PosixOutputFiles outputs;
  NoCatalogLock guard;
  console::FixedClock clock(kNow);
  std::istringstream in;
  std::ostringstream out, err;
  utility::VerbDevices devices{files, clock, in, out, err};
  utility::SafekeepingDevices safekeeping{folder, outputs, guard};
  const std::string backup = (elsewhere / "B.TGZ").string();
  // The source that NoPassphrase returns is a temporary; it lives until the end of this full
  // expression, long enough for the verb to use it.
  ASSERT_EQ(utility::BackupVerb(devices, safekeeping, backup, utility::Overwrite::kRefuse, false, *NoPassphrase()), 0) << err.str();
  EXPECT_NE(out.str().find("Wrote " + backup + ": 11 files of " + data.str()), std::string::npos) << out.str();
  // Empties the stream, so that the listing below holds only the text of the list verb.
  out.str("");
  ASSERT_EQ(utility::BackupListVerb(devices, backup, *NoPassphrase()), 0) << err.str();
  const std::string listing = out.str();
  EXPECT_NE(listing.find("         885  CAVEL.DAT  " + Sha256Hex(data.Read("CAVEL.DAT"))), std::string::npos)
      << listing;
  EXPECT_NE(listing.find("11 files, each matching its size and SHA-256 in the MANIFEST."), std::string::npos);
  // The user's own file is in the data directory but must not turn up in the archive.
  EXPECT_EQ(listing.find("notes.txt"), std::string::npos);
}

TEST(Restore, RefusesEveryArchiveThatIsNotAWholeBackupOfOurs) {
  TempDir data, elsewhere;
  FillDataDirectory(data);
  PosixDataFolder folder(data.str());
  NoCatalogLock guard;
  utility::PosixOutputFiles outputs;
  const std::string good_path = (elsewhere / "GOOD.TGZ").string();
  WriteBackup(folder, guard, outputs, good_path, kNow);
  const std::string good = elsewhere.Read("GOOD.TGZ");
  // Has no MANIFEST and serves as the archive that lacks one.
  const std::vector<std::pair<std::string, std::string>> plain = {{"KARDO.DAT", "entries"}};

  struct Case {
    const char* what;
    std::string bytes;
    // An empty text is found in any message, so such a case asks only for a refusal, whatever its
    // reason.
    const char* reason;  // a part of the message
  };
  std::string changed = good;
  // Flips a single bit in the middle of the compressed data. Which check notices it depends on
  // where it falls, so the case names no reason.
  changed[changed.size() / 2] = static_cast<char>(changed[changed.size() / 2] ^ 0x20);
  // Packs `files` behind a MANIFEST that describes `listed`. Passing them separately lets a case
  // break exactly one agreement between the two.
  auto with_manifest = [&](std::vector<std::pair<std::string, std::string>> files,
                           std::vector<std::pair<std::string, std::string>> listed) {
    files.insert(files.begin(), {"MANIFEST", ManifestOf(listed)});
    return MakeArchive({files});
  };
  // Each made archive aims at one check. "entries!" is 8 bytes against 7, so the size gives it
  // away; "entrieZ" has the right length and only the hash can tell. evil.sh is listed correctly,
  // so its kind alone is at fault. The paths that lead outside are not listed either, yet the
  // expected reason is the path, so names must be checked before the list is consulted.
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
  console::PosixFileSystem files(console::FileNaming{data.str(), {}});
  console::FixedClock clock(kNow);
  for (const Case& c : cases) {
    // Empty bytes stand for a file that does not exist: nothing is written and another name is
    // opened.
    const std::string path = (elsewhere / (c.bytes.empty() ? "MISSING.TGZ" : "BAD.TGZ")).string();
    if (!c.bytes.empty()) elsewhere.Write("BAD.TGZ", c.bytes);
    try {
      ReadCheckedArchive(path);
      // Reached only when the archive was accepted, since a refusal leaves the try block before
      // it.
      ADD_FAILURE() << c.what << " was taken";
    } catch (const ArchiveRefused& refused) {
      EXPECT_NE(std::string(refused.what()).find(c.reason), std::string::npos) << c.what << ": " << refused.what();
      EXPECT_NE(std::string(refused.what()).find("Nothing was changed."), std::string::npos);
    }
    // The same archive goes through the verb too, which has to turn the refusal into an exit
    // status and a message instead of letting the exception out.
    std::istringstream in;
    std::ostringstream out, err;
    utility::VerbDevices devices{files, clock, in, out, err};
    utility::SafekeepingDevices safekeeping{folder, outputs, guard};
    EXPECT_EQ(utility::RestoreVerb(devices, safekeeping, path, *NoPassphrase()), utility::kExitError) << c.what;
    EXPECT_NE(err.str().find("cannot be restored"), std::string::npos) << c.what << ": " << err.str();
    EXPECT_TRUE(Snapshot(data.path()) == before) << c.what << ": the data directory changed";
  }
  // Both temporary directories have the same parent, so this one place covers "../KARDO.DAT" seen
  // from either.
  EXPECT_FALSE(fs::exists(elsewhere.path().parent_path() / "KARDO.DAT")) << "nothing is written outside";
}

// The data folder on a disk that fills while the restore writes its files:
// the first `files` writes succeed, the next writes half and fails.
class FillingFolder : public PosixDataFolder {
 public:
  // Only WriteSynced is replaced. The other operations work as usual, so a restore can still
  // remove its temporaries and put files back.
  FillingFolder(std::string path, int files) : PosixDataFolder(std::move(path)), left_(files) {}
  void WriteSynced(const std::string& name, std::string_view bytes) override {
    // With 3, writes one to three pass and the fourth fails; with 0 the first does. The count goes
    // on below zero, so later writes fail as well, as on a disk that stays full.
    if (left_-- > 0) return PosixDataFolder::WriteSynced(name, bytes);
    // The half is really written, so a restore that does not clean up leaves a file that the
    // snapshot would show.
    PosixDataFolder::WriteSynced(name, bytes.substr(0, bytes.size() / 2));
    throw console::DeviceError(console::error_code::kDiskFull, "cannot write " + name + ": No space left on device");
  }

 private:
  int left_;
};

TEST(Restore, ADiskThatFillsLeavesTheOldFilesAsTheyWere) {
  TempDir data, elsewhere;
  FillDataDirectory(data);
  NoCatalogLock guard;
  utility::PosixOutputFiles outputs;
  {
    PosixDataFolder folder(data.str());
    WriteBackup(folder, guard, outputs, (elsewhere / "B.TGZ").string(), kNow);
  }
  // Makes today's catalog differ from the one in the archive; otherwise a restored file left in
  // place could go unnoticed.
  data.Write("KARDO.DAT", "the catalog as it is today");
  const auto before = Snapshot(data.path());
  const CheckedArchive archive = ReadCheckedArchive((elsewhere / "B.TGZ").string());
  // The archive has 11 files, so the failure comes at the first, in the middle and at the last.
  for (int succeeding : {0, 3, 10}) {
    FillingFolder full(data.str(), succeeding);
    try {
      RestoreArchive(full, guard, archive, kNow);
      ADD_FAILURE() << "restored on a full disk after " << succeeding;
    } catch (const console::DeviceError& error) {
      EXPECT_EQ(error.code(), console::error_code::kDiskFull);
    }
    // The saved folder must be gone too, as the snapshot includes folders.
    EXPECT_TRUE(Snapshot(data.path()) == before) << "after " << succeeding << " files: a temporary file or a move";
  }
}

TEST(Backup, ADiskThatFillsKeepsTheOlderBackupAndLeavesNoPart) {
  TempDir data, elsewhere;
  FillDataDirectory(data);
  PosixDataFolder folder(data.str());
  NoCatalogLock guard;
  utility::PosixOutputFiles outputs;
  WriteBackup(folder, guard, outputs, (elsewhere / "B.TGZ").string(), kNow);
  // The size of a complete backup of this data, from which the limits are taken: no room at all,
  // room for a third, and one byte too few.
  const std::size_t size = elsewhere.Read("B.TGZ").size();
  // Recognisable text in place of the first backup, to show that the file under the final name is
  // not touched until the new one is complete.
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
    // A partial archive under a temporary name would appear here.
    EXPECT_EQ(FilesIn(elsewhere.path()), (std::vector<std::string>{"B.TGZ"}));
  }
  try {
    // This time the outputs are the ordinary ones and the folder is missing; the error has to name
    // the path so that the user sees which one was wrong.
    WriteBackup(folder, guard, outputs, (elsewhere / "NOWHERE" / "B.TGZ").string(), kNow);
    ADD_FAILURE() << "a backup into a missing folder";
  } catch (const console::DeviceError& error) {
    EXPECT_NE(std::string(error.what()).find("NOWHERE/B.TGZ"), std::string::npos) << error.what();
  }
}

// The household's photos and receipts beside the catalog, and what the
// store leaves there that is not an attachment.
void AddAttachments(const TempDir& dir) {
  // The folders must exist first, because Write opens a file but creates no folder.
  fs::create_directories(dir / "KARDO.ATT" / "1");
  fs::create_directories(dir / "KARDO.ATT" / "3");
  std::string photo = "\xFF\xD8\xFF\xE0";
  // Steps of 7, cut to one byte, run through all 256 values before repeating, so the 3004-byte
  // photo is true binary data.
  for (int i = 0; i < 3000; ++i) photo.push_back(static_cast<char>(i * 7));
  dir.Write("KARDO.ATT/1/photo.jpg", photo);
  dir.Write("KARDO.ATT/1/photo-2.jpg", photo.substr(0, 100));
  dir.Write("KARDO.ATT/3/receipt.pdf", "%PDF-1.4 a receipt");
}

TEST(Backup, AttachmentsTravelWithTheBackupAndTheOldOnesWaitAside) {
  TempDir data, elsewhere;
  FillDataDirectory(data);
  AddAttachments(data);
  // Taken before the strays below are added. The restored directory must equal this state, which
  // proves that the strays were not in the backup.
  const auto original = Snapshot(data.path());
  // Not attachments: the store's temporary, a folder not named by a number.
  data.Write("KARDO.ATT/1/.stage-1", "half a copy");
  fs::create_directories(data / "KARDO.ATT" / "misc");
  data.Write("KARDO.ATT/misc/x.jpg", "x");
  PosixDataFolder folder(data.str());
  NoCatalogLock guard;
  utility::PosixOutputFiles outputs;
  const std::string backup = (elsewhere / "B.TGZ").string();
  const auto manifest = WriteBackup(folder, guard, outputs, backup, kNow);
  std::vector<std::string> attached;
  for (const auto& line : manifest) {
    // Suite files lie at the top of the directory, so a slash in the name marks an attachment.
    if (line.name.find('/') != std::string::npos) attached.push_back(line.name);
  }
  EXPECT_EQ(attached, (std::vector<std::string>{"KARDO.ATT/1/photo-2.jpg", "KARDO.ATT/1/photo.jpg",
                                                "KARDO.ATT/3/receipt.pdf"}));

  // Later: a receipt detached, a photo of entry 2 added, and a catalog with
  // attachments that the backup does not know.
  fs::remove(data / "KARDO.ATT" / "3" / "receipt.pdf");
  // The emptied folder goes too, so the restore has to create it again along with the file.
  fs::remove(data / "KARDO.ATT" / "3");
  fs::create_directories(data / "KARDO.ATT" / "2");
  data.Write("KARDO.ATT/2/new.png", "\x89PNG new");
  fs::create_directories(data / "GARAGE.ATT" / "4");
  data.Write("GARAGE.ATT/4/tools.jpg", "tools");
  // The state that each failed restore has to give back, strays included.
  const auto changed = Snapshot(data.path());

  const CheckedArchive archive = ReadCheckedArchive(backup);
  // A disk that fills among the attachments: nothing changed, no temporary left.
  for (int succeeding : {11, 12, 13}) {
    FillingFolder full(data.str(), succeeding);
    EXPECT_THROW(RestoreArchive(full, guard, archive, kNow), console::DeviceError);
    EXPECT_TRUE(Snapshot(data.path()) == changed) << "after " << succeeding << " files";
  }

  // The failed attempts left the folder as it was, so the same checked archive can now be restored
  // in full.
  const RestoreResult result = RestoreArchive(folder, guard, archive, kNow);
  EXPECT_EQ(result.restored.size(), manifest.size());
  auto now = Snapshot(data.path());
  std::map<std::string, std::string> saved;
  const std::string prefix = result.saved_folder + "/";
  // The same split as in the round trip above, with the slash already part of the prefix.
  for (auto it = now.begin(); it != now.end();) {
    if (it->first.rfind(prefix, 0) == 0) {
      if (it->first.size() > prefix.size()) saved[it->first.substr(prefix.size())] = it->second;
      it = now.erase(it);
    } else {
      ++it;
    }
  }
  // The comparison covers folders as well: entry 2's folder and misc must be gone from KARDO.ATT,
  // and entry 3's must be back.
  EXPECT_TRUE(now == original) << "every attachment back byte for byte, nothing else in KARDO.ATT";
  EXPECT_EQ(saved["KARDO.ATT/2/new.png"], "\x89PNG new") << "the old folder waits whole, with what was not attached";
  // An .ATT folder moves aside as a whole, so even files that a backup passes over are kept for
  // the user.
  EXPECT_EQ(saved["KARDO.ATT/1/.stage-1"], "half a copy");
  // GARAGE.ATT is not in the backup, yet it moves aside like the catalogs the backup does not
  // know.
  EXPECT_EQ(saved["GARAGE.ATT/4/tools.jpg"], "tools");
  // The restore creates the folders for the owner alone. The mask keeps the nine permission bits
  // and leaves out set-group-ID and sticky bits, which do not matter here.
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
  utility::PosixOutputFiles outputs;
  const auto before = Snapshot(data.path());
  console::PosixFileSystem files(console::FileNaming{data.str(), {}});
  console::FixedClock clock(kNow);
  // The names break the form X.ATT/number/name in different ways: climbing out, starting at the
  // root, one level too deep, a leading zero, a word for the number, a hidden or empty name, a
  // folder that is not .ATT, a hidden catalog, no number at all, and a control character.
  const char* refused[] = {"X.ATT/../evil",  "X.ATT/1/../../evil", "/abs",          "X.ATT/1/sub/deep.jpg",
                           "X.ATT/01/a.jpg", "X.ATT/one/a.jpg",    "X.ATT/1/.hide", "X.ATT/1/",
                           "X.DAT/1/a.jpg",  ".X.ATT/1/a.jpg",     "X.ATT//a.jpg",  "X.ATT/1/a\x01.jpg"};
  for (const char* name : refused) {
    // Each name is listed with its true size and hash, and a proper KARDO.DAT comes with it, so
    // the refusal can only be due to the name.
    const std::vector<std::pair<std::string, std::string>> listed = {{"KARDO.DAT", "e"}, {name, "evil"}};
    auto archive = listed;
    archive.insert(archive.begin(), {"MANIFEST", ManifestOf(listed)});
    elsewhere.Write("BAD.TGZ", MakeArchive({archive}));
    const std::string path = (elsewhere / "BAD.TGZ").string();
    // The reader alone must refuse the archive; the verb is then run on the same file to show that
    // its exit status and the data directory agree.
    EXPECT_THROW(ReadCheckedArchive(path), ArchiveRefused) << name;
    std::istringstream in;
    std::ostringstream out, err;
    utility::VerbDevices devices{files, clock, in, out, err};
    utility::SafekeepingDevices safekeeping{folder, outputs, guard};
    EXPECT_EQ(utility::RestoreVerb(devices, safekeeping, path, *NoPassphrase()), utility::kExitError) << name;
    EXPECT_TRUE(Snapshot(data.path()) == before) << name << ": the data directory changed";
  }
  // Looks beside both directories and at the root, places that a snapshot of the data directory
  // does not reach.
  EXPECT_FALSE(fs::exists(elsewhere.path().parent_path() / "evil"));
  EXPECT_FALSE(fs::exists(data.path().parent_path() / "evil"));
  EXPECT_FALSE(fs::exists("/abs"));

  // The counterpart to the refusals: a number of two digits and a name with blanks and parentheses
  // are accepted, so the rules are not too strict.
  const std::vector<std::pair<std::string, std::string>> good = {{"X.ATT/12/a photo (1).jpg", "ok"}};
  auto archive = good;
  archive.insert(archive.begin(), {"MANIFEST", ManifestOf(good)});
  elsewhere.Write("GOOD.TGZ", MakeArchive({archive}));
  EXPECT_EQ(ReadCheckedArchive((elsewhere / "GOOD.TGZ").string()).files.count("X.ATT/12/a photo (1).jpg"), 1u)
      << "a name the store makes is taken";
}

TEST(Manifest, ReadsWhatItWritesAndRefusesAnythingElse) {
  // The second line describes an empty file: size 0 is valid and has a hash of its own.
  const std::vector<ManifestLine> lines = {{Sha256Hex("abc"), 3, "KARDO.DAT"}, {Sha256Hex(""), 0, "KARDO.DOC"}};
  std::string problem;
  EXPECT_EQ(ParseManifest(FormatManifest(lines), problem), lines);
  // The published digest of "abc". The other tests use Sha256Hex on both sides and would not
  // notice a function that is wrong in a consistent way.
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // Four kinds of damage: a different first line, a hash that is not hexadecimal, a negative size,
  // and a line without a name. The last three follow valid lines, so one bad line is enough to
  // refuse the whole text.
  for (const std::string& bad :
       {std::string("BelongingsBook backup 2\n"), FormatManifest(lines) + "xyz  3  A.DAT\n",
        FormatManifest(lines) + Sha256Hex("") + "  -1  A.DAT\n", FormatManifest(lines) + Sha256Hex("") + "  3\n"}) {
    // A refusal comes back as an empty result with the reason in `problem`, not as an exception.
    EXPECT_FALSE(ParseManifest(bad, problem)) << bad;
    EXPECT_FALSE(problem.empty());
  }
}

}  // namespace
