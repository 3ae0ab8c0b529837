// The folder's lock beside the locks of its files: one exclusive lock of
// the folder holds every file in it, and is refused while any is held.
#include "console/folder_lock.h"

#include <gtest/gtest.h>

#include "console/files.h"
#include "support/temp_dir.h"

namespace {

using console::FolderLock;

TEST(FolderLock, OneExclusiveLockHoldsEveryFileOfTheFolder) {
  testing_support::TempDir dir;
  console::PosixFileSystem files(console::FileNaming{dir.str(), {}});
  auto kardo = files.OpenRecords("KARDO.DAT", 200);
  auto house = files.OpenRecords("HOUSE.DAT", 200);
  ASSERT_TRUE(kardo->TryLock());
  ASSERT_TRUE(house->TryLock()) << "files of one folder are held side by side";
  EXPECT_TRUE(console::FileLockIsHeld((dir / "HOUSE.DAT").string()));
  FolderLock whole;
  EXPECT_FALSE(whole.Take(dir.str(), FolderLock::Mode::kExclusive)) << "a file of the folder is held";
  kardo.reset();
  EXPECT_FALSE(whole.Take(dir.str(), FolderLock::Mode::kExclusive)) << "another one still is";
  house.reset();
  EXPECT_FALSE(console::FileLockIsHeld((dir / "HOUSE.DAT").string()));
  ASSERT_TRUE(whole.Take(dir.str(), FolderLock::Mode::kExclusive));
  EXPECT_FALSE(files.OpenRecords("GARAGE.DAT", 200)->TryLock()) << "no file of a held folder can be taken";
  FolderLock second;
  EXPECT_FALSE(second.Take(dir.str(), FolderLock::Mode::kShared));
  whole.Release();
  EXPECT_TRUE(files.OpenRecords("GARAGE.DAT", 200)->TryLock());
}

}  // namespace
