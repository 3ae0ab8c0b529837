// The data directory: chosen by BELONGINGSBOOK_DATA or the XDG base
// directories, made ready before a program starts, the files without a
// drive kept in it, the drives and an explicit printer left where they
// point.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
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
  // A value of nullopt removes the variable, while an empty string leaves it set but empty; the
  // tests below need both states.
  ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
    // The old text is copied into a string before the change, because the pointer from getenv may
    // no longer hold it after setenv or unsetenv.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  // A variable that was unset before is unset again, not left empty. Objects in one scope are
  // destroyed in reverse order, so nested settings of the same name unwind correctly.
  ~ScopedVariable() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  // A copy would put the old value back a second time, perhaps over a newer setting.
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  // Not owned: the name must outlive the object, which the string literals passed here do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataDirectory, MissingDirectoriesAreCreatedWithTheirParents) {
  TempDir dir;
  const std::string data = (dir / "home" / "belongings").string();
  EXPECT_EQ(console::PrepareDataDirectory(data), std::nullopt);
  EXPECT_TRUE(fs::is_directory(data));
  // A second start finds it ready, with what the first one left in it.
  dir.Write("home/belongings/KARDO.BMS", "kept");
  // The trailing slash makes the same directory count as ready too.
  EXPECT_EQ(console::PrepareDataDirectory(data + "/"), std::nullopt);
  EXPECT_EQ(dir.Read("home/belongings/KARDO.BMS"), "kept");
}

TEST(DataDirectory, TheCurrentDirectoryIsUsedAsItIsAndNothingIsCreated) {
  EXPECT_EQ(console::PrepareDataDirectory(""), std::nullopt);
  // An empty directory stands for the current one, so the name comes back bare, with no slash
  // before it.
  EXPECT_EQ(console::InDataDirectory("", "PRINTER.TXT"), "PRINTER.TXT");
  EXPECT_EQ(console::InDataDirectory("/srv/bb", "PRINTER.TXT"), "/srv/bb/PRINTER.TXT");
  EXPECT_EQ(console::InDataDirectory("/srv/bb/", "PRINTER.TXT"), "/srv/bb/PRINTER.TXT");
}

TEST(DataDirectory, AFileInTheWayIsRefusedWithItsReason) {
  TempDir dir;
  dir.Write("taken", "a plain file");
  // The plain file stands first as the directory itself, then as a parent of it.
  for (const std::string& data : {(dir / "taken").string(), (dir / "taken" / "below").string()}) {
    SCOPED_TRACE(data);
    EXPECT_NE(console::PrepareDataDirectory(data), std::nullopt);
  }
  EXPECT_EQ(dir.Read("taken"), "a plain file");
}

TEST(DataDirectory, ADirectoryThatCannotBeWrittenIsRefused) {
  // Root passes the permission checks, so the refusal expected below would not come.
  if (::geteuid() == 0) GTEST_SKIP() << "root may write into any directory";
  TempDir dir;
  fs::create_directory(dir / "locked");
  // Without the write bit the directory can still be listed and entered, so only an attempt to
  // write in it tells.
  fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(console::PrepareDataDirectory((dir / "locked").string()), "Permission denied");
  EXPECT_NE(console::PrepareDataDirectory((dir / "locked" / "below").string()), std::nullopt);
  fs::permissions(dir / "locked", fs::perms::owner_all);
}

TEST(DataDirectory, NamesWithoutADriveGoThereAndDrivesKeepTheirOwnDirectory) {
  TempDir dir;
  fs::create_directory(dir / "floppy");
  ScopedVariable data("BELONGINGSBOOK_DATA", (dir / "data").string());
  ScopedVariable drive("BELONGINGSBOOK_DRIVE_B", (dir / "floppy").string());
  // Both variables must be set before this call and before the naming is read from the environment
  // below. The data directory is made here; the floppy's was made by the test itself.
  ASSERT_EQ(console::PrepareDataDirectory(console::DataDirectoryFromEnvironment()), std::nullopt);

  console::PosixFileSystem files(console::FileNaming::FromEnvironment());
  // The lower-case name reaches the disk as HOUSE.DAT. The same name on drive B must end up in a
  // separate file.
  files.OpenRecords("house.dat", 200)->Write(1, "ENTRY");
  files.OpenRecords("B:HOUSE.DAT", 200)->Write(1, "ON THE FLOPPY");
  files.CreateText("KARDO.DOC")->WriteLine("REPORT");
  // Only the text written is compared, 5 and then 13 characters, not the rest of the 200-byte
  // record.
  EXPECT_EQ(dir.Read("data/HOUSE.DAT").substr(0, 5), "ENTRY");
  EXPECT_EQ(dir.Read("floppy/HOUSE.DAT").substr(0, 13), "ON THE FLOPPY");
  EXPECT_EQ(dir.Read("data/KARDO.DOC"), "REPORT\n");
  EXPECT_TRUE(files.Exists("HOUSE.DAT"));
  EXPECT_EQ(files.PathOf("HOUSE.DAT"), (dir / "data" / "HOUSE.DAT").string());
}

TEST(DataDirectory, ThePrinterFileIsKeptThereUnlessAPrinterIsNamed) {
  TempDir dir;
  ScopedVariable data("BELONGINGSBOOK_DATA", (dir / "data").string());
  // Unset and empty must both lead to the file in the data directory.
  for (const std::optional<std::string>& printer : {std::optional<std::string>(), std::optional<std::string>("")}) {
    ScopedVariable named("BELONGINGSBOOK_PRINTER", printer);
    EXPECT_EQ(console::SystemPrinter::DestinationFromEnvironment(), (dir / "data" / "PRINTER.TXT").string());
  }
  // A named printer comes back exactly as given, with no directory put before it.
  ScopedVariable named("BELONGINGSBOOK_PRINTER", "|lp -d kitchen");
  EXPECT_EQ(console::SystemPrinter::DestinationFromEnvironment(), "|lp -d kitchen");
}

// BELONGINGSBOOK_DATA names the data directory, "." the current one;
// unset or empty, the user's own data directory of the XDG base
// directories is used, never the directory the program was started from.
TEST(DataDirectory, TheEnvironmentChoosesItAndUnsetItIsTheUsersOwnDataDirectory) {
  struct Case {
    std::optional<std::string> data, xdg, home;
    std::string expected;
  };
  // The home is copied out at once, since getpwuid returns storage that later calls may overwrite;
  // it returns null for a user without an entry.
  const passwd* user = ::getpwuid(::getuid());
  const std::string user_home = user ? user->pw_dir : "";
  for (const Case& c : {
           Case{std::nullopt, std::nullopt, "/home/ann", "/home/ann/.local/share/belongingsbook"},
           Case{"", "", "/home/ann/", "/home/ann/.local/share/belongingsbook"},
           Case{std::nullopt, "/home/ann/data", "/home/ann", "/home/ann/data/belongingsbook"},
           // A relative XDG_DATA_HOME is invalid and ignored.
           Case{std::nullopt, "data", "/home/ann", "/home/ann/.local/share/belongingsbook"},
           // Without HOME (a service, env -i) the user database's home.
           Case{std::nullopt, std::nullopt, std::nullopt, user_home + "/.local/share/belongingsbook"},
           Case{".", "/home/ann/data", "/home/ann", ""},
           Case{"/srv/bb", "/home/ann/data", "/home/ann", "/srv/bb"},
           Case{"belongings", std::nullopt, "/home/ann", "belongings"},
       }) {
    ScopedVariable data("BELONGINGSBOOK_DATA", c.data);
    ScopedVariable xdg("XDG_DATA_HOME", c.xdg);
    ScopedVariable home("HOME", c.home);
    EXPECT_EQ(console::DataDirectoryFromEnvironment(), c.expected)
        << "BELONGINGSBOOK_DATA=" << c.data.value_or("(unset)") << " XDG_DATA_HOME=" << c.xdg.value_or("(unset)")
        << " HOME=" << c.home.value_or("(unset)");
  }
}

TEST(DataDirectory, TheUsersOwnIsCreatedOnFirstUseForItsOwnerOnly) {
  TempDir dir;
  ScopedVariable data("BELONGINGSBOOK_DATA", std::nullopt);
  ScopedVariable xdg("XDG_DATA_HOME", std::nullopt);
  ScopedVariable home("HOME", dir.str());
  // With this umask a directory made with mode 0777 would get 0775, so the 0700 expected below
  // cannot come from the umask.
  const mode_t old_umask = ::umask(0002);
  // EXPECT lets the test go on after a failure, so the process-wide umask is put back either way;
  // an ASSERT would return before that.
  EXPECT_EQ(console::PrepareDataDirectory(console::DataDirectoryFromEnvironment()), std::nullopt);
  ::umask(old_umask);
  const fs::path own = dir / ".local" / "share" / "belongingsbook";
  ASSERT_TRUE(fs::is_directory(own));
  EXPECT_EQ(fs::status(own).permissions() & fs::perms::all, fs::perms::owner_all);

  console::PosixFileSystem files(console::FileNaming::FromEnvironment());
  files.OpenRecords("KARDO.BMS", 22)->Write(1, "SETTINGS");
  EXPECT_TRUE(fs::exists(own / "KARDO.BMS"));
}

TEST(DataDirectory, AskedForTheFilesStayInTheCurrentDirectory) {
  ScopedVariable data("BELONGINGSBOOK_DATA", ".");
  ScopedVariable printer("BELONGINGSBOOK_PRINTER", std::nullopt);
  // The "." has become an empty base directory, so the two names below carry no "./" in front.
  EXPECT_EQ(console::FileNaming::FromEnvironment().base_directory, "");
  EXPECT_EQ(console::MapFileName(console::FileNaming::FromEnvironment(), "kardo.bms"), "KARDO.BMS");
  EXPECT_EQ(console::SystemPrinter::DestinationFromEnvironment(), "PRINTER.TXT");
}

}  // namespace
