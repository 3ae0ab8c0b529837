// The encrypted backup as a file: only ciphertext on disk, the owner's
// only, the target untouched until the file is whole.
#include "backup/encrypted_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>

#include "support/temp_dir.h"

namespace backup {
namespace {

// Runs the writer and reader against real files in a temporary folder, then looks at the folder
// itself: which names it holds, the bytes in them and the mode of the result. The two writers that
// get data live in inner blocks, so later checks see the folder once the writer is destroyed.
// Finish puts the new file in the target's place; a writer destroyed without it must leave no
// trace.
const KdfCost kCheap{crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};

// Keep the text within 64 characters: that is the capacity, and a refused Append goes unnoticed
// here.
Secret Pass(const std::string& text) {
  Secret s(64);
  for (char c : text) s.Append(static_cast<std::uint8_t>(c));
  return s;
}

std::set<std::string> Names(const testing_support::TempDir& dir) {
  std::set<std::string> names;
  for (const auto& item : std::filesystem::directory_iterator(dir.path())) names.insert(item.path().filename());
  return names;
}

TEST(EncryptedFileTest, WrittenWholeThenRenamedAndReadBack) {
  testing_support::TempDir dir;
  dir.Write("backup.tar.gz.enc", "the old backup");
  const std::string target = (dir / "backup.tar.gz.enc").string();
  const std::string plain = "KARDO.DAT and its MANIFEST, serial numbers SN0001 SN0002";
  {
    EncryptedFileWriter writer(target, Pass("tiger lily"), kCheap);
    writer.Write(reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size());
    EXPECT_EQ(dir.Read("backup.tar.gz.enc"), "the old backup") << "untouched until finished";
    // The second name is the unfinished file, kept in the target's own folder; after Finish only
    // the target's name is left.
    EXPECT_EQ(Names(dir).size(), 2u);
    writer.Finish();
  }
  EXPECT_EQ(Names(dir), std::set<std::string>{"backup.tar.gz.enc"});
  const std::string file = dir.Read("backup.tar.gz.enc");
  EXPECT_EQ(file.find("SN0001"), std::string::npos);
  EXPECT_TRUE(FileLooksEncrypted(target));
  struct stat st{};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  // The mask drops the file type bits, so a regular file's 0100600 compares as 0600.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  EncryptedFileReader reader(target, Pass("tiger lily"), kCheap);
  std::string back(200, '\0');
  // One Read must deliver all 56 bytes; resize then cuts the 200-byte buffer to the count
  // returned.
  back.resize(reader.Read(reinterpret_cast<std::uint8_t*>(back.data()), back.size()));
  EXPECT_EQ(back, plain);
  // The constructor itself refuses the wrong passphrase, before any Read.
  EXPECT_THROW(EncryptedFileReader(target, Pass("tiger"), kCheap), EncryptionError);
}

TEST(EncryptedFileTest, AbandonedWritingLeavesTheTargetAsItWas) {
  testing_support::TempDir dir;
  dir.Write("backup.enc", "the old backup");
  {
    EncryptedFileWriter writer((dir / "backup.enc").string(), Pass("tiger lily"), kCheap);
    writer.Write(reinterpret_cast<const std::uint8_t*>("half"), 4);
  }
  EXPECT_EQ(Names(dir), std::set<std::string>{"backup.enc"});
  EXPECT_EQ(dir.Read("backup.enc"), "the old backup");
  EXPECT_FALSE(FileLooksEncrypted((dir / "backup.enc").string()));
  // A file that does not exist counts as not encrypted instead of throwing.
  EXPECT_FALSE(FileLooksEncrypted((dir / "missing").string()));
  EXPECT_THROW(EncryptedFileWriter((dir / "no/such/folder/x.enc").string(), Pass("p"), kCheap), std::system_error);
}

}  // namespace
}  // namespace backup
