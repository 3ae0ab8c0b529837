// Files the programs create are their owner's only (0600, folders 0700),
// whatever the umask; a file that exists keeps the mode it was given, so
// a catalog shared on purpose stays shared.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "console/data_directory.h"
#include "console/files.h"
#include "console/printer.h"
#include "catalog/ndx/ndx_builder.h"
#include "support/temp_dir.h"

namespace {

// Creates files through the record, text, printer and index code, and a folder through
// PrepareDataDirectory, then reads their permission bits back from the file system. ModeOf keeps
// the permission and special bits and gives 0 when stat fails, so a file that was not created
// fails the comparison with 0600 or 0700.
unsigned ModeOf(const std::filesystem::path& path) {
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0) return 0;
  return st.st_mode & 07777;
}

class PrivateFilesTest : public testing::Test {
 protected:
  // The umask belongs to the whole process, so TearDown puts the old one back. With 0002, a file
  // asked for as 0666 would come out as 0664, and the 0600 check would notice.
  void SetUp() override { old_umask_ = ::umask(0002); }
  void TearDown() override { ::umask(old_umask_); }

  testing_support::TempDir dir;
  mode_t old_umask_ = 0;
};

TEST_F(PrivateFilesTest, NewFilesOfEveryKindAreTheOwnersOnly) {
  console::FileNaming naming;
  naming.base_directory = dir.str();
  console::PosixFileSystem files(naming);
  files.OpenRecords("HOUSE.DAT", 200)->Write(1, std::string(200, 'x'));
  auto report = files.CreateText("KARDO.DOC");
  report->WriteLine("a line");
  report->Close();
  console::SystemPrinter printer((dir / "PRINTER.TXT").string());
  printer.PrintLine("a printed line");
  printer.EndJob();
  ASSERT_EQ(ndx::CreateIndex((dir / "HOUSEX01.NDX").string(), ndx::IndexDefinition{40, false, "DESC"}), ndx::kDone);
  for (const char* name : {"HOUSE.DAT", "KARDO.DOC", "PRINTER.TXT", "HOUSEX01.NDX"}) {
    EXPECT_EQ(ModeOf(dir / name), 0600u) << name;
  }
  ASSERT_EQ(console::PrepareDataDirectory((dir / "new/data").string()), std::nullopt);
  EXPECT_EQ(ModeOf(dir / "new/data"), 0700u);
}

TEST_F(PrivateFilesTest, AFileSharedOnPurposeKeepsItsMode) {
  dir.Write("HOUSE.DAT", "");
  // Sets the mode explicitly, so the umask has no part in the 0660 expected after the write.
  std::filesystem::permissions(dir / "HOUSE.DAT", std::filesystem::perms(0660));
  console::FileNaming naming;
  naming.base_directory = dir.str();
  console::PosixFileSystem files(naming);
  files.OpenRecords("HOUSE.DAT", 200)->Write(1, std::string(200, 'x'));
  EXPECT_EQ(ModeOf(dir / "HOUSE.DAT"), 0660u);
}

}  // namespace
