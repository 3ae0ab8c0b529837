// The attachment store: copies in, safe names, listing with types by
// content, detaching, refusals, and a copy that fails half-way.
#include "attachments/attachment_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <system_error>

#include "attachments/safe_name.h"
#include "attachments/store_limits.h"
#include "support/temp_dir.h"

namespace attachments {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing_support::TempDir;

// Each sample starts with its format's signature and goes on with plain filler, so a type reported
// for it can come only from the first bytes. Nothing here is a readable picture or document.
const std::string kJpegBytes = std::string("\xFF\xD8\xFF\xE0", 4) + "rest of a photo";
const std::string kPngBytes = std::string("\x89PNG\r\n\x1A\n", 8) + "rest of a png";
const std::string kPdfBytes = "%PDF-1.4 a receipt";

// Entries 1 to 5 exist, except 3.
bool HeldOneToFiveButThree(std::uint32_t entry) { return entry >= 1 && entry <= 5 && entry != 3; }

// Keeps the order of the list, so that ElementsAre on the result checks the sorting as well as the
// names.
std::vector<std::string> Names(const std::vector<Attachment>& list) {
  std::vector<std::string> names;
  for (const auto& a : list) names.push_back(a.name);
  return names;
}

// Every name in a folder, hidden ones included.
std::set<std::string> FolderContent(const fs::path& folder) {
  std::set<std::string> names;
  std::error_code ec;
  // With the error code passed in, a folder that does not exist yields the end iterator and so an
  // empty set, not an exception. Tests rely on this where a refused attach may have left no entry
  // folder at all.
  for (const auto& item : fs::directory_iterator(folder, ec)) names.insert(item.path().filename().string());
  return names;
}

// Runs a store on the real disk, with its root in one temporary folder and the source files in
// another. An unexpected name under the root can then only come from the store or from a write the
// test itself made there, and the originals can be checked apart from the copies.
class StoreTest : public testing::Test {
 protected:
  TempDir dir;
  TempDir outside;
  PosixStoreDisk disk;
  // Must stay below `dir` and `disk`: members are initialised in the order of declaration, and
  // this one is built from both.
  AttachmentStore store{(dir / "HOUSE.ATT").string(), disk};

  // Writes the file and returns its full path, the form Attach() is given.
  std::string Source(const std::string& name, const std::string& bytes) {
    outside.Write(name, bytes);
    return (outside / name).string();
  }
};

TEST_F(StoreTest, RootSitsBesideTheCatalogUnderItsStem) {
  EXPECT_EQ(AttachmentRoot("/home/ann/HOUSE.DAT"), "/home/ann/HOUSE.ATT");
  EXPECT_EQ(AttachmentRoot("KARDO.DAT"), "KARDO.ATT");
  // The dot in the folder name must not be taken for the start of the extension: cutting at the
  // first dot would give "/a.ATT".
  EXPECT_EQ(AttachmentRoot("/a.b/KARDO.DAT"), "/a.b/KARDO.ATT");
}

TEST_F(StoreTest, AttachCopiesAndLeavesTheOriginal) {
  std::string source = Source("tv.jpg", kJpegBytes);
  struct stat before{};
  ASSERT_EQ(::stat(source.c_str(), &before), 0);
  EXPECT_EQ(store.Attach(2, source, HeldOneToFiveButThree), "tv.jpg");
  EXPECT_EQ(dir.Read("HOUSE.ATT/2/tv.jpg"), kJpegBytes);
  struct stat after{};
  ASSERT_EQ(::stat(source.c_str(), &after), 0);
  EXPECT_EQ(outside.Read("tv.jpg"), kJpegBytes);
  // The same inode means that the original was not replaced by a new file under its name; the
  // unchanged time below means that it was not written in place either.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  // Nothing but the copy is left in the folder (no temporary).
  EXPECT_EQ(FolderContent(dir / "HOUSE.ATT/2"), std::set<std::string>{"tv.jpg"});
}

TEST_F(StoreTest, WhatIsCreatedIsTheOwnersOnly) {
  ::umask(0022);
  // Under the umask just set, the usual creation modes would come out as 0755 and 0644. The 0700
  // and 0600 expected below must therefore come from the store itself.
  store.Attach(1, Source("a.pdf", kPdfBytes), HeldOneToFiveButThree);
  auto mode = [](const fs::path& p) {
    struct stat st{};
    ::stat(p.c_str(), &st);
    // Drops the file type bits, which st_mode carries beside the permissions.
    return st.st_mode & 0777;
  };
  EXPECT_EQ(mode(dir / "HOUSE.ATT"), 0700u);
  EXPECT_EQ(mode(dir / "HOUSE.ATT/1"), 0700u);
  EXPECT_EQ(mode(dir / "HOUSE.ATT/1/a.pdf"), 0600u);
}

TEST_F(StoreTest, NamesAreMadeSafeAndNumberedWhenTaken) {
  // The rows depend on their order, since all go to entry 4 and each finds the names stored before
  // it. "..." has nothing usable left and becomes "attachment"; "...." ends up at the same name,
  // finds it taken and becomes "attachment-2".
  struct Case {
    std::string file;
    std::string stored;
  } cases[] = {
      {"receipt.pdf", "receipt.pdf"},
      {"receipt.pdf", "receipt-2.pdf"},
      {"receipt.pdf", "receipt-3.pdf"},
      {"...", "attachment"},
      {"....", "attachment-2"},
      {".bashrc", "bashrc"},
      {"we\x01ird\x1B[2Jname.png", "weird[2Jname.png"},
      {"back\\slash.jpg", "back_slash.jpg"},
      {"a..b.jpg", "a.b.jpg"},
      {"trailing. . ", "trailing"},
      {"caf\xC3\xA9 table.jpg", "caf\xC3\xA9 table.jpg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(store.Attach(4, Source(c.file, kPdfBytes), HeldOneToFiveButThree), c.stored);
    EXPECT_EQ(dir.Read("HOUSE.ATT/4/" + c.stored), kPdfBytes);
  }
  // As many attachments as rows: no copy has overwritten an earlier one, even where the names
  // given were equal.
  EXPECT_EQ(store.List(4).size(), std::size(cases));
}

TEST(SafeNameTest, Table) {
  // Only the part after the last slash counts, and "attachment" stands in when nothing usable is
  // left of it, as with "dir/" or "x/..". Long names come down to 200 bytes with the extension
  // kept: 250 letters and ".jpeg" become 195 letters and the 5 bytes of ".jpeg".
  struct Case {
    std::string given;
    std::string safe;
  } cases[] = {
      {"/etc/passwd", "passwd"},
      {"../../x.jpg", "x.jpg"},
      {"dir/", "attachment"},
      {"..", "attachment"},
      {"x/..", "attachment"},
      {"", "attachment"},
      {"\x7F\x1F", "attachment"},
      {std::string(250, 'a') + ".jpeg", std::string(195, 'a') + ".jpeg"},
      // A long name of two-byte characters is never cut inside one.
      {[] {
         std::string s;
         for (int i = 0; i < 150; ++i) s += "\xC3\xA9";
         return s;
       }(),
       [] {
         std::string s;
         // 100 characters of two bytes each make 200 bytes, the same length as the shortened name
         // in the row above; the 150 given make 300.
         for (int i = 0; i < 100; ++i) s += "\xC3\xA9";
         return s;
       }()},
  };
  for (const auto& c : cases) EXPECT_EQ(SafeName(c.given), c.safe) << c.given;
  // Number 1 leaves the name as it is, so the first copy carries no number. Higher numbers go
  // before the extension, or at the end when there is none.
  EXPECT_EQ(NumberedName("photo.jpg", 1), "photo.jpg");
  EXPECT_EQ(NumberedName("photo.jpg", 12), "photo-12.jpg");
  EXPECT_EQ(NumberedName("notes", 2), "notes-2");
}

TEST_F(StoreTest, ListShowsSizeAndTypeToldByContent) {
  store.Attach(2, Source("photo.jpg", kJpegBytes), HeldOneToFiveButThree);
  store.Attach(2, Source("scan.png", kPngBytes), HeldOneToFiveButThree);
  // Named as a photo, holds a PDF; named as text, holds a JPEG.
  store.Attach(2, Source("receipt.jpg", kPdfBytes), HeldOneToFiveButThree);
  store.Attach(2, Source("notes.txt", kJpegBytes), HeldOneToFiveButThree);
  store.Attach(2, Source("empty.pdf", ""), HeldOneToFiveButThree);
  std::vector<Attachment> list = store.List(2);
  // Has to stop the test on a mismatch: the loop below indexes `expected` by the length of `list`,
  // and a longer list would run past the table.
  ASSERT_EQ(list.size(), 5u);
  // The rows are in order of name, not in the order of attaching. The empty file is told as plain
  // "file" although it is named .pdf, as it has no content to go by.
  struct Row {
    std::string name;
    std::uint64_t size;
    std::string type;
  } expected[] = {
      {"empty.pdf", 0, "file"},
      {"notes.txt", kJpegBytes.size(), "JPEG"},
      {"photo.jpg", kJpegBytes.size(), "JPEG"},
      {"receipt.jpg", kPdfBytes.size(), "PDF"},
      {"scan.png", kPngBytes.size(), "PNG"},
  };
  for (std::size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i].name, expected[i].name);
    EXPECT_EQ(list[i].size, expected[i].size) << list[i].name;
    EXPECT_EQ(TypeName(list[i].type), expected[i].type) << list[i].name;
  }
  // Listing takes no test for existing entries, so entry 1, which has no attachments, and entry
  // 99, which does not exist, both give an empty list and no error.
  EXPECT_TRUE(store.List(1).empty());
  EXPECT_TRUE(store.List(99).empty());
}

TEST_F(StoreTest, ListAllGivesEveryEntryWithAttachments) {
  store.Attach(4, Source("b.pdf", kPdfBytes), HeldOneToFiveButThree);
  store.Attach(1, Source("a.jpg", kJpegBytes), HeldOneToFiveButThree);
  store.Attach(4, Source("c.png", kPngBytes), HeldOneToFiveButThree);
  auto all = store.ListAll();
  // Checked before the lookups by entry number below, since looking up a missing key with [] could
  // itself add an empty element.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_THAT(Names(all[1]), ElementsAre("a.jpg"));
  EXPECT_THAT(Names(all[4]), ElementsAre("b.pdf", "c.png"));
  AttachmentStore empty((dir / "NONE.ATT").string(), disk);
  EXPECT_TRUE(empty.ListAll().empty());
}

TEST_F(StoreTest, DetachRemovesOnlyTheNamedCopy) {
  store.Attach(5, Source("a.jpg", kJpegBytes), HeldOneToFiveButThree);
  store.Attach(5, Source("b.pdf", kPdfBytes), HeldOneToFiveButThree);
  store.Detach(5, "a.jpg");
  EXPECT_THAT(Names(store.List(5)), ElementsAre("b.pdf"));
  EXPECT_EQ(outside.Read("a.jpg"), kJpegBytes);
  store.Detach(5, "b.pdf");
  EXPECT_TRUE(store.List(5).empty());
  // The entry's folder goes with its last attachment, while the root stays.
  EXPECT_FALSE(fs::exists(dir / "HOUSE.ATT/5"));
  EXPECT_TRUE(fs::exists(dir / "HOUSE.ATT"));
}

TEST_F(StoreTest, DetachRefusesNamesThatAreNotStoredOnes) {
  store.Attach(5, Source("a.jpg", kJpegBytes), HeldOneToFiveButThree);
  outside.Write("victim", "keep me");
  // Sits where "../keep" leads from the folder of entry 5, so a name joined to the path unchecked
  // would delete it.
  dir.Write("HOUSE.ATT/keep", "keep me");
  // Names must match a stored one exactly as given. Cleaning them first would be wrong: SafeName()
  // drops control characters, which would turn "a.jpg\n" into the stored "a.jpg" and detach it.
  for (std::string name : {std::string("b.jpg"), std::string("../keep"), std::string(".."), std::string(""),
                           std::string("/") + (outside / "victim").string(), std::string("a.jpg\n"),
                           std::string(".incoming-abc")}) {
    SCOPED_TRACE(name);
    try {
      store.Detach(5, name);
      ADD_FAILURE() << "detached";
    } catch (const AttachmentError& e) {
      EXPECT_EQ(e.kind(), AttachmentError::Kind::kNotAttached);
      EXPECT_THAT(e.what(), testing::HasSubstr("entry 5 has no attachment named"));
    }
  }
  EXPECT_EQ(outside.Read("victim"), "keep me");
  EXPECT_EQ(dir.Read("HOUSE.ATT/keep"), "keep me");
  EXPECT_THAT(Names(store.List(5)), ElementsAre("a.jpg"));
}

TEST_F(StoreTest, RefusalsLeaveNothingStored) {
  fs::create_directories(outside / "a folder");
  ::mkfifo((outside / "pipe").c_str(), 0600);
  // Building the table also writes ok.jpg, which the "ok.jpg/inside" row needs: a path leading
  // through a regular file has to be told as a missing file. The pipe has no writer, so a plain
  // blocking open for reading would hang the test, and /dev/zero would never come to an end.
  struct Case {
    std::uint32_t entry;
    std::string source;
    AttachmentError::Kind kind;
    std::string message;
  } cases[] = {
      {3, Source("ok.jpg", kJpegBytes), AttachmentError::Kind::kNoSuchEntry, "entry 3 holds no saved or deleted entry"},
      {0, Source("ok.jpg", kJpegBytes), AttachmentError::Kind::kNoSuchEntry, "entry 0 holds no saved"},
      {6, Source("ok.jpg", kJpegBytes), AttachmentError::Kind::kNoSuchEntry, "entry 6 holds no saved"},
      {1, (outside / "missing.jpg").string(), AttachmentError::Kind::kMissingFile, "missing.jpg: no such file"},
      {1, (outside / "ok.jpg/inside").string(), AttachmentError::Kind::kMissingFile, "no such file"},
      {1, (outside / "a folder").string(), AttachmentError::Kind::kIsFolder, "is a folder, not a file"},
      {1, (outside / "pipe").string(), AttachmentError::Kind::kNotRegular, "is not a regular file"},
      {1, "/dev/zero", AttachmentError::Kind::kNotRegular, "is not a regular file"},
      // Opens as a regular file, but its reading fails.
      {1, "/proc/self/mem", AttachmentError::Kind::kStoreFailed, "cannot store mem with entry 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    try {
      store.Attach(c.entry, c.source, HeldOneToFiveButThree);
      ADD_FAILURE() << "attached";
    } catch (const AttachmentError& e) {
      EXPECT_EQ(e.kind(), c.kind);
      EXPECT_THAT(e.what(), testing::HasSubstr(c.message));
    }
  }
  EXPECT_TRUE(store.ListAll().empty());
  // Looks at the folder itself, hidden names included, because a leftover temporary copy need not
  // show up in ListAll().
  EXPECT_TRUE(FolderContent(dir / "HOUSE.ATT/1").empty());
}

// A file above the limit, made sparse so the test writes nothing.
TEST_F(StoreTest, RefusesAFileAboveTheLimit) {
  std::string source = Source("huge.iso", "");
  // One byte above the limit is refused; further down the same file, cut to exactly the limit, is
  // accepted. The limit itself is thus still allowed.
  fs::resize_file(source, kMaxAttachmentBytes + 1);
  try {
    store.Attach(1, source, HeldOneToFiveButThree);
    ADD_FAILURE() << "attached";
  } catch (const AttachmentError& e) {
    EXPECT_EQ(e.kind(), AttachmentError::Kind::kTooLarge);
    EXPECT_THAT(e.what(), testing::HasSubstr("larger than 100 MiB"));
  }
  fs::resize_file(source, kMaxAttachmentBytes);
  EXPECT_EQ(store.Attach(1, source, HeldOneToFiveButThree), "huge.iso");
  EXPECT_EQ(store.List(1).at(0).size, kMaxAttachmentBytes);
}

// A disk that fails at one step of storing: after a number of bytes
// written (a full disk), at the sync, or at the rename.
class FailingDisk : public PosixStoreDisk {
 public:
  // The step at which the disk fails. The other steps go through to the real disk, so real files
  // and folders are there to be cleaned up when the error comes.
  enum class Step { kWrite, kSync, kRename, kSyncFolder };
  FailingDisk(Step step, std::size_t bytes_before_full) : step_(step), room_(bytes_before_full) {}

  std::unique_ptr<StagedFile> CreateStaged(const std::string& folder) override {
    // Writing and syncing belong to the staged file, not to the disk, so the real one is wrapped
    // to make them fail too. The wrapper refers back to this disk, which must outlive it.
    return std::make_unique<Staged>(PosixStoreDisk::CreateStaged(folder), *this);
  }
  bool RenameNoReplace(const std::string& from, const std::string& to) override {
    if (step_ == Step::kRename) throw std::system_error(EIO, std::generic_category(), "rename");
    return PosixStoreDisk::RenameNoReplace(from, to);
  }
  void SyncFolder(const std::string& path) override {
    if (step_ == Step::kSyncFolder) throw std::system_error(EIO, std::generic_category(), "fsync");
    PosixStoreDisk::SyncFolder(path);
  }

 private:
  class Staged : public StagedFile {
   public:
    Staged(std::unique_ptr<StagedFile> real, FailingDisk& disk) : real_(std::move(real)), disk_(disk) {}
    const std::string& path() const override { return real_->path(); }
    void Write(const std::uint8_t* data, std::size_t size) override {
      if (disk_.step_ == Step::kWrite) {
        // Behaves like a disk filling up: the part that fits is really written before the error.
        // With room for 100 KiB and writes of 64 KiB, the first passes and leaves 36 KiB; the
        // second writes those 36 KiB and throws. A write that fits exactly does not fail.
        std::size_t fits = size < disk_.room_ ? size : disk_.room_;
        real_->Write(data, fits);
        disk_.room_ -= fits;
        if (fits < size) throw std::system_error(ENOSPC, std::generic_category(), "write");
        return;
      }
      real_->Write(data, size);
    }
    void Sync() override {
      if (disk_.step_ == Step::kSync) throw std::system_error(EIO, std::generic_category(), "fsync");
      real_->Sync();
    }

   private:
    std::unique_ptr<StagedFile> real_;
    FailingDisk& disk_;
  };

  Step step_;
  // Bytes that can still be written, used for Step::kWrite only. It is counted down across all
  // staged files of this disk.
  std::size_t room_;
};

TEST_F(StoreTest, AFailedCopyLeavesNothingHalfWritten) {
  // Larger than the 100 KiB of room in the second case, so that the failure comes in the middle of
  // the copy.
  std::string big(300 * 1024, 'x');
  std::string source = Source("scan.pdf", "%PDF-" + big);
  // Stored through the working disk, so the folder exists before the failures; the cleanup must
  // leave this file and the folder alone.
  store.Attach(1, Source("earlier.jpg", kJpegBytes), HeldOneToFiveButThree);
  struct Case {
    FailingDisk::Step step;
    std::size_t room;
    std::string message;
  } cases[] = {
      {FailingDisk::Step::kWrite, 0, "No space left on device"},
      {FailingDisk::Step::kWrite, 100 * 1024, "No space left on device"},
      {FailingDisk::Step::kSync, 0, "Input/output error"},
      {FailingDisk::Step::kRename, 0, "Input/output error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.room);
    // A new disk for each case, as a failed write uses up the room. The store on it shares the
    // root with the fixture's store.
    FailingDisk failing(c.step, c.room);
    AttachmentStore store_on_failing(store.root(), failing);
    try {
      store_on_failing.Attach(1, source, HeldOneToFiveButThree);
      ADD_FAILURE() << "attached";
    } catch (const AttachmentError& e) {
      EXPECT_EQ(e.kind(), AttachmentError::Kind::kStoreFailed);
      EXPECT_THAT(e.what(), testing::HasSubstr("cannot store scan.pdf with entry 1: " + c.message));
    }
    EXPECT_EQ(FolderContent(dir / "HOUSE.ATT/1"), std::set<std::string>{"earlier.jpg"});
  }
  // A new entry's folder made for the copy goes again as well.
  FailingDisk full(FailingDisk::Step::kWrite, 10);
  // Entry 2 has no folder yet, unlike entry 1 above, so this attach has to create one and take it
  // away again.
  EXPECT_THROW(AttachmentStore(store.root(), full).Attach(2, source, HeldOneToFiveButThree), AttachmentError);
  EXPECT_FALSE(fs::exists(dir / "HOUSE.ATT/2"));
}

// A stopped attach leaves its copy under the staged name of this build or
// of an earlier one; only those that no running attach holds go, and
// nothing that merely looks like one.
TEST_F(StoreTest, LeftBehindCopiesAreEitherBuildsCopiesThatNoAttachHolds) {
  fs::create_directories(dir / "HOUSE.ATT/1");
  // Each differs in one way from the two staged names written below: too few or too many
  // characters after the dash where those have six, another beginning, or an extension after the
  // six.
  const std::vector<std::string> look_alikes = {".incoming.bb-notes", ".incoming-notes.txt", ".photo.jpg.bb-Dead56",
                                                ".incoming.bb-Dead12.txt"};
  for (const std::string& name : look_alikes) dir.Write("HOUSE.ATT/1/" + name, "the user's own");
  for (const char* name : {".incoming.bb-Dead12", ".incoming-Dead34"}) dir.Write(std::string("HOUSE.ATT/1/") + name, "x");
  // Stands for an attach still at work, and has to stay alive until the folder is checked at the
  // end.
  const std::unique_ptr<StagedFile> running = disk.CreateStaged((dir / "HOUSE.ATT/1").string());
  const std::string running_name = fs::path(running->path()).filename().string();
  // Makes sure that this copy is spared because it is held, not because its name goes
  // unrecognised.
  EXPECT_TRUE(IsStagedName(running_name)) << running_name;

  // Paths are relative to the root and sorted by bytes, which puts "-" before ".".
  EXPECT_THAT(store.LeftBehindCopies(), ElementsAre("1/.incoming-Dead34", "1/.incoming.bb-Dead12"));
  store.RemoveLeftBehindCopies();
  std::set<std::string> kept(look_alikes.begin(), look_alikes.end());
  kept.insert(running_name);
  EXPECT_EQ(FolderContent(dir / "HOUSE.ATT/1"), kept);
}

TEST_F(StoreTest, OrphanFoldersAreThoseOfNoEntry) {
  store.Attach(1, Source("a.jpg", kJpegBytes), HeldOneToFiveButThree);
  store.Attach(4, Source("b.jpg", kJpegBytes), HeldOneToFiveButThree);
  // Entry 3 is the gap and 12 lies past the last entry. The others cannot be the folder of an
  // entry: "007" is not how 7 is written, and 99999999999 does not fit in 32 bits.
  for (const char* folder : {"3", "12", "007", "0", "junk", "99999999999"}) fs::create_directories(dir / "HOUSE.ATT" / folder);
  dir.Write("HOUSE.ATT/stray.txt", "x");
  // Entry numbers come first, in order of value (3 before 12), then all other names in order of
  // text. A stray file is reported as well as the folders.
  EXPECT_THAT(store.OrphanFolders(HeldOneToFiveButThree),
              ElementsAre("3", "12", "0", "007", "99999999999", "junk", "stray.txt"));
  // Entry 4 marked deleted still holds its attachments; once it is gone
  // altogether its folder is an orphan.
  EXPECT_THAT(store.OrphanFolders([](std::uint32_t e) { return e == 1 || e == 3 || e == 12; }),
              ElementsAre("4", "0", "007", "99999999999", "junk", "stray.txt"));
  AttachmentStore none((dir / "NONE.ATT").string(), disk);
  // A root that was never created counts as having no orphans, not as an error.
  EXPECT_TRUE(none.OrphanFolders(HeldOneToFiveButThree).empty());
}

}  // namespace
}  // namespace attachments
