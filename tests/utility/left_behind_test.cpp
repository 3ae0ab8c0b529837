// The temporaries of runs that were killed: each verb removes those of its
// own kind when it starts (an output's beside its target, a claim folder's
// beside its folder, the rebuild's index files, the attach's copies), never one a running verb still holds
// and never a file of the user's that only looks like one; `utility check`
// names them, and the symbolic links where the catalog keeps its copies.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "exchange/exchange_harness.h"

namespace {

using namespace exchange_test;
namespace fs = std::filesystem;

// A temporary a running verb holds, as long as this lives.
class HeldFile {
 public:
  explicit HeldFile(const fs::path& path) : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
    EXPECT_EQ(::flock(fd_, LOCK_EX), 0) << path;
  }
  ~HeldFile() { ::close(fd_); }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;

 private:
  int fd_;
};

// A folder a running `report folder` holds, as long as this lives.
class HeldFolder {
 public:
  explicit HeldFolder(const fs::path& path) {
    fs::create_directories(path);
    fd_ = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    EXPECT_EQ(::flock(fd_, LOCK_EX), 0) << path;
  }
  ~HeldFolder() { ::close(fd_); }
  HeldFolder(const HeldFolder&) = delete;
  HeldFolder& operator=(const HeldFolder&) = delete;

 private:
  int fd_ = -1;
};

constexpr const char* kDeadOutput = ".OUT.CSV.bb-Dead12";
constexpr const char* kDeadFolder = ".CLAIM.bb-folder-Dead12";
constexpr const char* kDeadIndex = "KARDOX01.TMP";
constexpr const char* kDeadCopy = "KARDO.ATT/1/.incoming-Dead12";

// What the user keeps beside the catalog under names like the temporaries'.
const char* const kLookAlikes[] = {
    "OUT.CSV.part", "OUT.CSV.bb-Dead12", ".OUT.CSV.bb-notes", ".OUT.CSV.bb-Dead12.txt", "KARDOX01.TMP.bak",
    "HOUSEX01.TMP", "KARDO.ATT/1/.incoming-notes.txt", "VICTIM.TXT", ".CLAIM.bb-folder-File12",
};

// The small catalog with an attachment and a file to attach, a temporary
// of each kind that a killed run left, one of each that a running verb
// writes, and the look-alikes; a link at a temporary index's name too.
void PlantTemporaries(const TempDir& dir) {
  dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-small");
  fs::create_directories(dir / "KARDO.ATT/1");
  dir.Write("KARDO.ATT/1/photo.jpg", "photo");
  dir.Write("SOURCE.JPG", "another photo");
  for (const char* name : {kDeadOutput, kDeadIndex, kDeadCopy}) dir.Write(name, "left by a killed run");
  fs::create_directories(dir / kDeadFolder);
  dir.Write(std::string(kDeadFolder) + "/claim-report.pdf", "left by a killed run");
  for (const char* name : kLookAlikes) dir.Write(name, "the user's own");
  fs::create_symlink("VICTIM.TXT", dir / "KARDOX02.TMP");
}

TEST(LeftBehind, EachVerbRemovesWhatAKilledRunOfItsKindLeftAndCheckNamesIt) {
  struct Verb {
    std::string arguments;
    std::vector<std::string> removes;
  };
  const Verb verbs[] = {
      {"export csv NEW.CSV", {kDeadOutput}},  {"export dbf NEW.DBF", {kDeadOutput}},
      {"report pdf NEW.PDF", {kDeadOutput}},  {"backup NEW.TGZ", {kDeadOutput}},
      {"rebuild", {kDeadIndex, "KARDOX02.TMP"}}, {"attach 1 SOURCE.JPG", {kDeadCopy}},
      {"report folder NEW", {kDeadFolder}},
  };
  for (const Verb& verb : verbs) {
    SCOPED_TRACE(verb.arguments);
    TempDir dir;
    PlantTemporaries(dir);
    const HeldFile running_output(dir / ".OUT.CSV.bb-Live12");
    const HeldFile running_copy(dir / "KARDO.ATT/1/.incoming-Live12");
    const HeldFolder running_folder(dir / ".CLAIM.bb-folder-Live12");

    const std::string index_line = ": an index file a stopped rebuild left unfinished; the next rebuild removes it";
    const std::vector<std::string> findings = {
        std::string(kDeadIndex) + index_line,
        "KARDOX02.TMP" + index_line,
        fs::canonical(dir.path()).string() + "/" + kDeadOutput +
            ": the unfinished file of a stopped export, report or backup; the next one written there removes it",
        fs::canonical(dir.path()).string() + "/" + kDeadFolder +
            ": the unfinished folder of a stopped report folder; the next one written there removes it",
        std::string(kDeadCopy) + ": a copy a stopped attach left unfinished; the next attach removes it",
    };
    const RunResult check = RunUtility(dir, "check");
    EXPECT_EQ(check.status, 1);
    for (const std::string& line : findings) {
      EXPECT_NE(check.out.find(line + "\n"), std::string::npos) << line << "\n" << check.out;
    }
    EXPECT_EQ(Lines(check.out).size(), 3u + findings.size()) << "the three indexes' lines and these: " << check.out;
    EXPECT_EQ(check.out.find("Live12"), std::string::npos) << "a running verb's temporary is no finding";

    const RunResult run = RunUtility(dir, verb.arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* name : {kDeadOutput, kDeadIndex, "KARDOX02.TMP", kDeadCopy, kDeadFolder}) {
      const bool removed = std::find(verb.removes.begin(), verb.removes.end(), name) != verb.removes.end();
      EXPECT_EQ(fs::exists(fs::symlink_status(dir / name)), !removed) << name;
    }
    for (const char* name : kLookAlikes) EXPECT_EQ(dir.Read(name), "the user's own") << name;
    EXPECT_TRUE(dir.Exists(".OUT.CSV.bb-Live12"));
    EXPECT_TRUE(dir.Exists("KARDO.ATT/1/.incoming-Live12"));
    EXPECT_TRUE(dir.Exists(".CLAIM.bb-folder-Live12"));
  }
}

TEST(LeftBehind, CheckNamesASymbolicLinkWhereTheCatalogKeepsItsCopies) {
  struct Case {
    const char* link;
    const char* target;
  };
  const Case cases[] = {
      {"KARDO.ATT", "ELSEWHERE"},
      {"KARDO.ATT/2", "../ELSEWHERE"},
      {"KARDO.ATT/1/tv.jpg", "../../ELSEWHERE/photo.jpg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    TempDir dir;
    dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-small");
    fs::create_directories(dir / "ELSEWHERE");
    dir.Write("ELSEWHERE/photo.jpg", "photo");
    fs::create_directories((dir / c.link).parent_path());
    fs::create_symlink(c.target, dir / c.link);
    const RunResult check = RunUtility(dir, "check");
    EXPECT_EQ(check.status, 1);
    EXPECT_NE(check.out.find(std::string(c.link) + ": a symbolic link, where the catalog keeps copies of its own\n"),
              std::string::npos)
        << check.out;
  }
}

}  // namespace
