// The durable-file facility: a staged file is the owner's only, held while
// it is written, invisible under the target's name until committed, gone
// when it is not; the clean-up takes only the staged files nobody holds;
// a rename that must not replace does not; the read-all and write-all
// calls take every piece. And the one digest, raw and in hexadecimal.
#include "console/durable_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <thread>

#include "console/sha256.h"
#include "console/temporary_files.h"
#include "support/temp_dir.h"

namespace console {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

std::set<std::string> Names(const TempDir& dir) {
  std::set<std::string> names;
  for (const auto& item : fs::directory_iterator(dir.path())) names.insert(item.path().filename().string());
  return names;
}

TEST(StagedFile, IsHeldBesideItsTargetUntilCommittedAndThenReplacesIt) {
  TempDir dir;
  dir.Write("OUT.CSV", "the older export");
  const std::string target = (dir / "OUT.CSV").string();
  {
    StagedFile staged(target);
    const std::string name = fs::path(staged.path()).filename().string();
    EXPECT_TRUE(IsStagedFileName(name)) << name;
    EXPECT_TRUE(name.starts_with(".OUT.CSV.bb-")) << name;
    struct stat st{};
    ASSERT_EQ(::stat(staged.path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_FALSE(IsLeftBehind(staged.path())) << "held by its writer";
    EXPECT_TRUE(LeftBehindStagedFiles(dir.str()).empty());
    staged.Write("new ");
    staged.Write("rows");
    EXPECT_EQ(dir.Read("OUT.CSV"), "the older export");
    staged.Commit();
    EXPECT_EQ(dir.Read("OUT.CSV"), "new rows");
  }
  EXPECT_EQ(Names(dir), std::set<std::string>{"OUT.CSV"});
}

TEST(StagedFile, NotCommittedLeavesTheTargetAsItWasAndNothingBeside) {
  TempDir dir;
  dir.Write("OUT.CSV", "the older export");
  {
    StagedFile staged((dir / "OUT.CSV").string());
    staged.Write("half of it");
  }
  EXPECT_EQ(Names(dir), std::set<std::string>{"OUT.CSV"});
  EXPECT_EQ(dir.Read("OUT.CSV"), "the older export");
}

// A writer that renames the staged file itself (the attachment store)
// leaves it uncommitted; whatever takes the staged name afterwards is not
// the staged file's to remove.
TEST(StagedFile, RenamedAwayItRemovesNothingThatTookItsName) {
  TempDir dir;
  std::string staged_path;
  {
    StagedFile staged((dir / "incoming").string());
    staged_path = staged.path();
    staged.Write("photo");
    EXPECT_TRUE(RenameNoReplace(staged.path(), (dir / "a.jpg").string()));
    std::ofstream(staged_path) << "another writer's";
  }
  EXPECT_EQ(dir.Read("a.jpg"), "photo");
  EXPECT_TRUE(fs::exists(staged_path));
}

TEST(StagedFile, AFolderThatCannotBeWrittenIsToldWithTheTargetsName) {
  TempDir dir;
  const std::string target = (dir / "no such folder/OUT.CSV").string();
  try {
    StagedFile staged(target);
    ADD_FAILURE() << "staged";
  } catch (const FileWriteError& e) {
    EXPECT_EQ(std::string(e.what()), "cannot write " + target + ": No such file or directory");
    EXPECT_EQ(e.error_number(), ENOENT);
    EXPECT_EQ(e.code(), ErrorCodeForErrno(ENOENT));
  }
  EXPECT_EQ(Names(dir), std::set<std::string>{});
}

// A folder its user may write but not read cannot be opened to be synced;
// an output goes there all the same, as it always did.
TEST(StagedFile, AFolderThatCannotBeReadStillTakesTheFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every folder";
  TempDir dir;
  const fs::path folder = dir / "drop";
  fs::create_directory(folder);
  const std::string target = (folder / "OUT.CSV").string();
  ::chmod(folder.c_str(), 0300);
  {
    StagedFile staged(target);
    staged.Write("a,b\n");
    staged.Commit();
  }
  EXPECT_EQ(SyncFolderNames(folder.string()), 0);
  ::chmod(folder.c_str(), 0700);
  EXPECT_EQ(fs::file_size(target), 4u);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);
}

TEST(StagedFile, TheCleanUpTakesOnlyStagedFilesNobodyHolds) {
  TempDir dir;
  const StagedFile running((dir / "LIVE.CSV").string());
  for (const char* name : {".OUT.CSV.bb-Dead12", "OUT.CSV.part", "OUT.CSV.partAbC123", ".OUT.CSV.bb-notes",
                           ".OUT.CSV.bb-Dead12.txt", ".bb-Dead12"}) {
    dir.Write(name, "left here");
  }
  EXPECT_EQ(LeftBehindStagedFiles(dir.str()), std::vector<std::string>{".OUT.CSV.bb-Dead12"});
  RemoveLeftBehindStagedFiles(dir.str());
  const std::set<std::string> kept = {fs::path(running.path()).filename().string(), "OUT.CSV.part",
                                      "OUT.CSV.partAbC123", ".OUT.CSV.bb-notes", ".OUT.CSV.bb-Dead12.txt", ".bb-Dead12"};
  EXPECT_EQ(Names(dir), kept);
}

TEST(DurableCalls, RenameNoReplaceKeepsATakenNameAndNewFilesRefuseOne) {
  TempDir dir;
  dir.Write("from", "new");
  dir.Write("taken", "old");
  EXPECT_FALSE(RenameNoReplace((dir / "from").string(), (dir / "taken").string()));
  EXPECT_EQ(dir.Read("taken"), "old");
  EXPECT_EQ(dir.Read("from"), "new");
  EXPECT_TRUE(RenameNoReplace((dir / "from").string(), (dir / "free").string()));
  EXPECT_EQ(Names(dir), (std::set<std::string>{"free", "taken"}));

  fs::create_symlink("taken", dir / "link");
  for (const char* name : {"taken", "link"}) {
    EXPECT_EQ(CreateNewFile((dir / name).string()), -1) << name;
    EXPECT_EQ(errno, EEXIST) << name;
  }
  EXPECT_EQ(dir.Read("taken"), "old");
  const int fd = CreateNewFile((dir / "new").string());
  ASSERT_GE(fd, 0);
  ::close(fd);
  EXPECT_EQ(fs::status(dir / "new").permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST(DurableCalls, ReadAllAndWriteAllTakeEveryPiece) {
  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  // The reader sees the pieces one by one; one read would stop after the first.
  std::thread writer([&] {
    EXPECT_EQ(WriteAll(pipe_fds[1], "first "), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(WriteAll(pipe_fds[1], std::string(100000, 'x')), 0);
    ::close(pipe_fds[1]);
  });
  std::string bytes(200000, '\0');
  std::size_t got = 0;
  EXPECT_EQ(ReadAll(pipe_fds[0], bytes.data(), bytes.size(), got), 0);
  writer.join();
  EXPECT_EQ(got, 6u + 100000u) << "up to the end";
  EXPECT_EQ(bytes.substr(0, 7), "first x");
  ::close(pipe_fds[0]);

  EXPECT_EQ(WriteAll(-1, "x"), EBADF);
  EXPECT_EQ(ReadAll(-1, bytes.data(), 1, got), EBADF);
  EXPECT_EQ(SyncFolderNames("/no/such/folder"), ENOENT);
  EXPECT_THROW(SyncFolder("/no/such/folder"), FileWriteError);
}

TEST(Sha256, RawAndHexadecimalAreOneDigestOfAllThePieces) {
  const char* const kAbc = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
  EXPECT_EQ(Sha256Hex("abc"), kAbc);
  Sha256 pieces;
  pieces.Add("a");
  pieces.Add("");
  pieces.Add("bc");
  EXPECT_EQ(pieces.Raw(), std::string("\xba\x78\x16\xbf\x8f\x01\xcf\xea\x41\x41\x40\xde\x5d\xae\x22\x23"
                                       "\xb0\x03\x61\xa3\x96\x17\x7a\x9c\xb4\x10\xff\x61\xf2\x00\x15\xad", 32));
}

}  // namespace
}  // namespace console
