// The files UTILITY's verbs write (export csv, export dbf, report pdf,
// backup): never over a file of the suite, however it is named, never over
// anything but a regular file, over an existing file only with --force;
// written beside the target under a temporary name that no other file
// has, so the user's files beside it stay as they were.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <map>

#include "exchange/exchange_harness.h"

namespace {

using namespace exchange_test;
namespace fs = std::filesystem;

// Every entry below `dir`: a folder, a link and where it points, a pipe,
// or a file's bytes.
std::map<std::string, std::string> Tree(const TempDir& dir) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
    const std::string name = fs::relative(entry.path(), dir.path()).string();
    const fs::file_status status = entry.symlink_status();
    if (fs::is_symlink(status)) {
      tree[name] = "<link to " + fs::read_symlink(entry.path()).string() + ">";
    } else if (fs::is_directory(status)) {
      tree[name] = "<folder>";
    } else if (fs::is_fifo(status)) {
      tree[name] = "<pipe>";
    } else if (fs::is_character_file(status)) {
      tree[name] = "<device>";
    } else {
      tree[name] = dir.Read(name);
    }
  }
  return tree;
}

// The small catalog with an attachment, and beside it a hard link and a
// symbolic link to its main file, a pipe, a folder, an older output, and
// the user's own ".part" files next to the names the verbs write.
void MakeDataDirectory(const TempDir& dir) {
  dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-small");
  fs::create_directories(dir / "KARDO.ATT/1");
  dir.Write("KARDO.ATT/1/photo.jpg", "photo");
  fs::create_hard_link(dir / "KARDO.DAT", dir / "LINKED.OUT");
  fs::create_symlink("KARDO.DAT", dir / "SYMLINK.OUT");
  ASSERT_EQ(::mkfifo((dir / "PIPE").c_str(), 0600), 0);
  fs::create_directory(dir / "FOLDER");
  dir.Write("OLD.OUT", "old bytes");
  dir.Write("NEW.OUT.part", "the user's own");
  dir.Write("OLD.OUT.part", "the user's own");
  dir.Write("NEW.OUT.partAbC123", "the user's own");
}

// A device to write to. Root, who could replace /dev/null itself were the
// refusal to fail, gets a null device of its own in `dir`; nothing else
// can replace /dev/null. Empty when root cannot make one.
std::string DeviceIn(const TempDir& dir) {
  if (::geteuid() != 0) return "/dev/null";
  if (::mknod((dir / "DEVICE").c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0) return "";
  return "DEVICE";
}

TEST(OutputFiles, EveryVerbThatWritesAFileRefusesWhatItMayNotWriteAndKeepsEveryOtherFile) {
  struct Target {
    const char* what;
    std::string arguments;  // after the verb
    int status;
    std::string told;  // a part of the line on stderr
  };
  TempDir probe;  // only for the name of a path through "../"
  const std::vector<Target> targets = {
      {"the main file by name", "KARDO.DAT", 2, "a file of the suite"},
      {"the main file in another case", "kardo.dat", 2, "a file of the suite"},
      {"the main file by a path through ../", "../DIR/./KARDO.DAT", 2, "a file of the suite"},
      {"a hard link to the main file", "LINKED.OUT", 2, "a file of the suite"},
      {"a symbolic link to the main file", "SYMLINK.OUT", 2, "a file of the suite"},
      {"an index", "KARDOX02.NDX", 2, "a file of the suite"},
      {"the settings", "KARDO.BMS", 2, "a file of the suite"},
      {"the save journal, not there yet", "KARDO.SAV", 2, "a file of the suite"},
      {"the import journal, not there yet", "KARDO.IMJ", 2, "a file of the suite"},
      {"the record of imported files", "KARDO.IMP", 2, "a file of the suite"},
      {"an attachment", "KARDO.ATT/1/photo.jpg", 2, "a file of the suite"},
      {"a new file in the attachment folder", "KARDO.ATT/1/NEW.OUT", 2, "inside the attachment folder"},
      {"the attachment folder", "KARDO.ATT", 2, "a file of the suite"},
      {"the main file, even with --force", "--force KARDO.DAT", 2, "a file of the suite"},
      {"a device", "DEVICE", 2, "not a regular file"},
      {"a pipe", "PIPE", 2, "not a regular file"},
      {"a folder", "FOLDER", 2, "a folder, not a file"},
      {"an existing file", "OLD.OUT", 2, "OLD.OUT: exists; --force overwrites it"},
      {"an existing file with --force", "--force OLD.OUT", 0, ""},
      {"a new file", "NEW.OUT", 0, ""},
  };
  for (const char* verb : {"export csv", "export dbf", "report pdf", "backup"}) {
    for (Target target : targets) {
      SCOPED_TRACE(std::string(verb) + ", " + target.what);
      TempDir dir;
      MakeDataDirectory(dir);
      const std::string through_parent = "../" + dir.path().filename().string() + "/./KARDO.DAT";
      if (target.arguments == "../DIR/./KARDO.DAT") target.arguments = through_parent;
      if (target.arguments == "DEVICE") target.arguments = DeviceIn(dir);
      if (target.arguments.empty()) {
        std::cerr << "note: the device case is left out: root cannot make a device node here\n";
        continue;
      }
      const auto before = Tree(dir);
      const RunResult run = RunUtility(dir, std::string(verb) + " " + target.arguments);
      EXPECT_EQ(run.status, target.status) << run.err;
      if (run.status != target.status) continue;
      auto after = Tree(dir);
      if (target.status != 0) {
        EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
        EXPECT_NE(run.err.find(target.told), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(after == before) << "nothing changed";
        continue;
      }
      const std::string written = target.arguments.substr(target.arguments.rfind(' ') + 1);
      ASSERT_TRUE(after.count(written));
      EXPECT_NE(after[written], "old bytes");
      EXPECT_NE(after[written], "");
      after.erase(written);
      auto others = before;
      others.erase(written);
      EXPECT_TRUE(after == others) << "the user's .part files kept, no temporary left";
    }
  }
}

}  // namespace
