// backup --encrypt and its restore through the built utility: the
// passphrase from BELONGINGSBOOK_PASSPHRASE_FILE, nothing in the clear on
// disk, and every refusal (wrong passphrase, a changed byte, a file cut
// short) with the data directory unchanged. (Asking on the terminal is
// the passphrase probe's tmux test.)
#include <gtest/gtest.h>

#include "exchange/exchange_harness.h"

namespace {

using namespace exchange_test;

TEST(EncryptedBackup, RoundTripAndRefusals) {
  TempDir dir;
  dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-small");
  TempDir keys;
  keys.Write("right", "tiger lily\n");
  keys.Write("wrong", "tiger lilly\n");
  const std::string backup = (keys / "house.enc").string();
  // The utility run by the harness inherits the variable.
  auto passphrase_from = [&](const char* key) {
    if (key == nullptr) {
      ::unsetenv("BELONGINGSBOOK_PASSPHRASE_FILE");
    } else {
      ::setenv("BELONGINGSBOOK_PASSPHRASE_FILE", (keys / key).c_str(), 1);
    }
  };

  passphrase_from("right");
  RunResult run = RunUtility(dir, "backup --encrypt " + backup);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string file = keys.Read("house.enc");
  EXPECT_EQ(file.substr(0, 8), "BBOOKENC");
  EXPECT_EQ(file.find("KARDO.DAT"), std::string::npos) << "no name, let alone a record, in the clear";
  EXPECT_EQ(std::filesystem::status(keys / "house.enc").permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  const std::string original = dir.Read("KARDO.DAT");
  std::string changed = file;
  changed[file.size() / 2] ^= 0x01;
  keys.Write("changed.enc", changed);
  keys.Write("cut.enc", file.substr(0, file.size() - 40));
  struct Case {
    const char* key;
    std::string file;
    std::string err;
  } refusals[] = {
      {"wrong", backup, "wrong passphrase"},
      {"right", (keys / "changed.enc").string(), "cannot be restored"},
      {"right", (keys / "cut.enc").string(), "ends early"},
  };
  const auto before = Snapshot(dir);
  for (const Case& c : refusals) {
    SCOPED_TRACE(c.file);
    passphrase_from(c.key);
    const RunResult refused = RunUtility(dir, "restore " + c.file);
    EXPECT_EQ(refused.status, 2) << refused.out;
    EXPECT_NE(refused.err.find(c.err), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("othing was changed"), std::string::npos) << refused.err;
  }
  EXPECT_EQ(Snapshot(dir), before);

  dir.Write("KARDO.DAT", "spoilt");
  passphrase_from("right");
  run = RunUtility(dir, "restore " + backup);
  passphrase_from(nullptr);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(dir.Read("KARDO.DAT"), original);
}

// The file BELONGINGSBOOK_PASSPHRASE_FILE names is told escaped when it
// cannot be read: the value is the environment's, and may hold anything.
TEST(EncryptedBackup, AnUnreadablePassphraseFileIsNamedEscaped) {
  TempDir dir;
  dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-small");
  const auto before = Snapshot(dir);
  ::setenv("BELONGINGSBOOK_PASSPHRASE_FILE", (dir / "none\x1B]0;pwned\x07").c_str(), 1);
  const RunResult run = RunUtility(dir, "backup --encrypt out.tar.gz");
  ::unsetenv("BELONGINGSBOOK_PASSPHRASE_FILE");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "utility: cannot read the passphrase file " + dir.str() +
                         "/none\\x1B]0;pwned\\x07: No such file or directory; nothing was changed.\n");
  EXPECT_EQ(RawControls(run.err), 0u);
  EXPECT_EQ(Snapshot(dir), before);
}

}  // namespace
