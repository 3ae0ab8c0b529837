// The data directory: BELONGINGSBOOK_DATA made ready before a program
// starts, the files without a drive kept in it, the drives and an explicit
// printer left where they point.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "console/data_directory.h"
#include "console/files.h"
#include "console/printer.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// Sets an environment variable for one test and puts the old value back.
class ScopedVariable {
 public:
  // No value means the variable is removed for the test, which differs from setting it to an empty
  // string. The old value is copied before the change, because setenv may invalidate the pointer
  // getenv returned.
  ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedVariable() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  // A copy would put the old value back a second time, perhaps in the middle of a test.
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char* name_;
  // Empty when the variable was not set before, in which case the destructor removes it again.
  std::optional<std::string> old_;
};

TEST(DataDirectory, MissingDirectoriesAreCreatedWithTheirParents) {
  TempDir dir;
  const std::string data = (dir / "home" / "belongings").string();
  // An empty string means success; anything else is the reason for the refusal.
  EXPECT_EQ(console::PrepareDataDirectory(data), "");
  EXPECT_TRUE(fs::is_directory(data));
  // A second start finds it ready, with what the first one left in it.
  dir.Write("home/belongings/KARDO.BMS", "kept");
  EXPECT_EQ(console::PrepareDataDirectory(data + "/"), "");
  EXPECT_EQ(dir.Read("home/belongings/KARDO.BMS"), "kept");
}

TEST(DataDirectory, UnsetMeansTheCurrentDirectoryAndCreatesNothing) {
  EXPECT_EQ(console::PrepareDataDirectory(""), "");
  // With no directory the name stays bare, as a slash put before it would point to the root. A
  // slash already at the end is not doubled.
  EXPECT_EQ(console::InDataDirectory("", "PRINTER.TXT"), "PRINTER.TXT");
  EXPECT_EQ(console::InDataDirectory("/srv/bb", "PRINTER.TXT"), "/srv/bb/PRINTER.TXT");
  EXPECT_EQ(console::InDataDirectory("/srv/bb/", "PRINTER.TXT"), "/srv/bb/PRINTER.TXT");
}

TEST(DataDirectory, AFileInTheWayIsRefusedWithItsReason) {
  TempDir dir;
  dir.Write("taken", "a plain file");
  // The second path has the plain file as its parent, so creating the missing parents must fail as
  // well.
  for (const std::string& data : {(dir / "taken").string(), (dir / "taken" / "below").string()}) {
    SCOPED_TRACE(data);
    EXPECT_NE(console::PrepareDataDirectory(data), "");
  }
  EXPECT_EQ(dir.Read("taken"), "a plain file");
}

TEST(DataDirectory, ADirectoryThatCannotBeWrittenIsRefused) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write into any directory";
  TempDir dir;
  fs::create_directory(dir / "locked");
  // Read and execute let the owner list and enter the directory but create nothing in it.
  fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(console::PrepareDataDirectory((dir / "locked").string()), "Permission denied");
  EXPECT_NE(console::PrepareDataDirectory((dir / "locked" / "below").string()), "");
  fs::permissions(dir / "locked", fs::perms::owner_all);
}

TEST(DataDirectory, NamesWithoutADriveGoThereAndDrivesKeepTheirOwnDirectory) {
  TempDir dir;
  fs::create_directory(dir / "floppy");
  // The data directory does not exist yet and is made by the call below, while the floppy's was
  // created by hand above. Both variables must be set before FromEnvironment reads them.
  ScopedVariable data("BELONGINGSBOOK_DATA", (dir / "data").string());
  ScopedVariable drive("BELONGINGSBOOK_DRIVE_B", (dir / "floppy").string());
  ASSERT_EQ(console::PrepareDataDirectory(console::DataDirectoryFromEnvironment()), "");

  console::PosixFileSystem files(console::FileNaming::FromEnvironment());
  // Record 1 begins at the first byte of the file, so comparing the opening bytes is enough to
  // tell the two files apart. The lower-case name ends up as HOUSE.DAT, the name read back below.
  files.OpenRecords("house.dat", 200)->Write(1, "ENTRY");
  files.OpenRecords("B:HOUSE.DAT", 200)->Write(1, "ON THE FLOPPY");
  files.CreateText("KARDO.DOC")->WriteLine("REPORT");
  EXPECT_EQ(dir.Read("data/HOUSE.DAT").substr(0, 5), "ENTRY");
  EXPECT_EQ(dir.Read("floppy/HOUSE.DAT").substr(0, 13), "ON THE FLOPPY");
  EXPECT_EQ(dir.Read("data/KARDO.DOC"), "REPORT\n");
  EXPECT_TRUE(files.Exists("HOUSE.DAT"));
  EXPECT_EQ(files.PathOf("HOUSE.DAT"), (dir / "data" / "HOUSE.DAT").string());
}

TEST(DataDirectory, ThePrinterFileIsKeptThereUnlessAPrinterIsNamed) {
  TempDir dir;
  ScopedVariable data("BELONGINGSBOOK_DATA", (dir / "data").string());
  // A variable that is unset and one that is empty both count as no printer named.
  for (const std::optional<std::string>& printer : {std::optional<std::string>(), std::optional<std::string>("")}) {
    ScopedVariable named("BELONGINGSBOOK_PRINTER", printer);
    EXPECT_EQ(console::SystemPrinter::DestinationFromEnvironment(), (dir / "data" / "PRINTER.TXT").string());
  }
  // This value is passed on unchanged, with no data directory put before it.
  ScopedVariable named("BELONGINGSBOOK_PRINTER", "|lp -d kitchen");
  EXPECT_EQ(console::SystemPrinter::DestinationFromEnvironment(), "|lp -d kitchen");
}

TEST(DataDirectory, UnsetTheFilesStayInTheCurrentDirectory) {
  // Cleared on purpose, since the environment the tests run in may have its own values.
  ScopedVariable data("BELONGINGSBOOK_DATA", std::nullopt);
  ScopedVariable printer("BELONGINGSBOOK_PRINTER", std::nullopt);
  EXPECT_EQ(console::FileNaming::FromEnvironment().base_directory, "");
  EXPECT_EQ(console::MapFileName(console::FileNaming::FromEnvironment(), "kardo.bms"), "KARDO.BMS");
  EXPECT_EQ(console::SystemPrinter::DestinationFromEnvironment(), "PRINTER.TXT");
}

}  // namespace
