// Every writer of a whole file stages it the one way (".NAME.bb-" and six
// letters or digits beside it): the user's own files under the names that
// earlier builds gave their temporaries ("NAME.part", "NAME.partAbC123",
// ".incoming-" copies) or that only look like a staged file stay as they
// are, beside each export, report (a file or a folder), the claim
// details, a backup (encrypted too), a restore and an attach, and no
// temporary of any writer is left once it is done.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "console/durable_file.h"
#include "console/temporary_files.h"
#include "exchange/exchange_harness.h"

namespace {

using namespace exchange_test;
namespace fs = std::filesystem;

constexpr const char* kUsersOwn = "the user's own";

// The regular files under `dir`, by their path inside it, with their bytes.
std::map<std::string, std::string> Tree(const TempDir& dir) {
  std::map<std::string, std::string> tree;
  for (const auto& item : fs::recursive_directory_iterator(dir.path())) {
    const std::string name = fs::relative(item.path(), dir.path()).string();
    if (item.is_regular_file()) tree[name] = dir.Read(name);
  }
  return tree;
}

// Whether a name is a temporary some writer makes, in this build or an
// earlier one.
bool IsWritersTemporary(const std::string& name) {
  return console::IsStagedFileName(name) || name.find(".bb-folder-") != std::string::npos ||
         name.starts_with(".encrypting-") ||
         (name.starts_with(".incoming-") && console::EndsInUniquePart(name)) || name.ends_with(".restoring") ||
         name == ".RESTORE.JOURNAL";
}

// The names beside `target` that earlier builds wrote, or that look like
// a staged file of it without being one.
std::vector<std::string> LookAlikesOf(const std::string& target) {
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  const std::string name = target.substr(folder.size());
  return {target + ".part", target + ".partAbC123", folder + "." + name + ".part", folder + "." + name + ".bb-notes",
          folder + "." + name + ".bb-AbC123.txt", folder + ".incoming-notes.txt"};
}

TEST(DurableFiles, EveryWriterKeepsTheUsersFilesUnderTheTemporariesNamesAndLeavesNoTemporary) {
  TempDir elsewhere;
  elsewhere.Write("right", "tiger lily\n");
  ::setenv("BELONGINGSBOOK_PASSPHRASE_FILE", (elsewhere / "right").c_str(), 1);
  struct Writer {
    std::string arguments;
    std::string target;   // the file beside which the look-alikes lie
    std::string written;  // a file the writer makes or replaces
  };
  const std::string saved = (elsewhere / "SAVED.TGZ").string();
  const Writer writers[] = {
      {"export csv OUT.CSV", "OUT.CSV", "OUT.CSV"},
      {"export dbf OUT.DBF", "OUT.DBF", "OUT.DBF"},
      {"export csv --force OLD.CSV", "OLD.CSV", "OLD.CSV"},
      {"report pdf OUT.PDF", "OUT.PDF", "OUT.PDF"},
      {"report xlsx OUT.XLSX", "OUT.XLSX", "OUT.XLSX"},
      {"report folder OUTDIR", "OUTDIR", "OUTDIR/claim-report.pdf"},
      {"claim set holder 'Ann Example'", "CLAIM.TXT", "CLAIM.TXT"},
      {"backup OUT.TGZ", "OUT.TGZ", "OUT.TGZ"},
      {"backup --encrypt OUT.ENC", "OUT.ENC", "OUT.ENC"},
      {"restore " + saved, "KARDO.DAT", "CLAIM.TXT"},
      {"attach 1 SOURCE.JPG", "KARDO.ATT/1/SOURCE.JPG", "KARDO.ATT/1/SOURCE.JPG"},
  };
  {
    TempDir source;
    source.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-small");
    source.Write("CLAIM.TXT", "the claim as it was saved\n");
    const RunResult made = RunUtility(source, "backup " + saved);
    ASSERT_EQ(made.status, 0) << made.err;
  }
  for (const Writer& writer : writers) {
    SCOPED_TRACE(writer.arguments);
    TempDir dir;
    dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-small");
    fs::create_directories(dir / "KARDO.ATT/1");
    dir.Write("KARDO.ATT/1/photo.jpg", "photo");
    dir.Write("SOURCE.JPG", "another photo");
    dir.Write("OLD.CSV", "an older export");
    const std::vector<std::string> planted = LookAlikesOf(writer.target);
    for (const std::string& name : planted) dir.Write(name, kUsersOwn);
    const auto before = Tree(dir);

    const RunResult run = RunUtility(dir, writer.arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto after = Tree(dir);
    for (const std::string& name : planted) {
      EXPECT_TRUE(after.count(name) && after.at(name) == kUsersOwn) << name;
    }
    ASSERT_TRUE(after.count(writer.written)) << writer.written;
    EXPECT_TRUE(!before.count(writer.written) || before.at(writer.written) != after.at(writer.written));
    for (const auto& [path, bytes] : after) {
      for (const fs::path& part : fs::path(path)) EXPECT_FALSE(IsWritersTemporary(part.string())) << path << " left";
    }
  }
  ::unsetenv("BELONGINGSBOOK_PASSPHRASE_FILE");
}

}  // namespace
