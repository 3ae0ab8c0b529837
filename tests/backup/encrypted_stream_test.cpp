// The encrypted backup stream: round trips of every length that matters,
// and each refusal (wrong passphrase, a changed byte anywhere, a file cut
// short anywhere, bytes added, a header that is not ours or impossible).
#include "backup/encrypted_stream.h"

#include <gtest/gtest.h>

#include <string>

namespace backup {
namespace {

using Kind = EncryptionError::Kind;

// The tests derive keys at the smallest cost; the writer's own cost is
// checked once, by its header.
const KdfCost kCheap{crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};

// One byte of room more than the text needs, so the capacity is at least 1 even for an empty
// passphrase.
Secret Pass(const std::string& text) {
  Secret s(text.size() + 1);
  for (char c : text) s.Append(static_cast<std::uint8_t>(c));
  return s;
}

// Returns the whole encrypted file as a string. Finish must come before the bytes are taken,
// because it completes the stream; for an empty plain text the loop never runs and Finish alone
// produces the final chunk. The sink is declared before the writer so that it is destroyed after
// it.
std::string Encrypt(const std::string& plain, const std::string& passphrase, const KdfCost& cost = kCheap) {
  MemorySink sink;
  EncryptingSink writer(sink, Pass(passphrase), cost);
  // Written in uneven pieces, as an archive writer hands them over.
  for (std::size_t at = 0; at < plain.size(); at += 10007) {
    writer.Write(reinterpret_cast<const std::uint8_t*>(plain.data()) + at, std::min<std::size_t>(10007, plain.size() - at));
  }
  writer.Finish();
  EXPECT_TRUE(sink.finished());
  return sink.bytes();
}

// A refusal may come from the constructor or from a later Read, and both pass through to the
// caller. A Read of 0 marks the end. kCheap is here the highest cost accepted from the header, so
// files made at a greater cost cannot be read back with this helper.
std::string Decrypt(const std::string& file, const std::string& passphrase) {
  MemorySource source(file);
  DecryptingSource reader(source, Pass(passphrase), kCheap);
  std::string plain;
  std::uint8_t buffer[3000];
  for (std::size_t got; (got = reader.Read(buffer, sizeof buffer)) > 0;) plain.append(reinterpret_cast<char*>(buffer), got);
  return plain;
}

// The default passphrase is the one most tests encrypt with, so a refusal then comes from the
// changed file. If nothing is refused, the test is already marked failed, and kNoMemory is
// returned because no test here expects it.
Kind RefusalOf(const std::string& file, const std::string& passphrase = "correct horse") {
  try {
    Decrypt(file, passphrase);
  } catch (const EncryptionError& e) {
    return e.kind();
  }
  ADD_FAILURE() << "read without refusal";
  return Kind::kNoMemory;
}

// Repeatable bytes without a 256-byte period: i * 131 alone would give 0 at both 0 and 256, but i
// / 7 adds 36 at 256. The pattern starts over after 1792 bytes.
std::string Text(std::size_t size) {
  std::string s(size, '\0');
  for (std::size_t i = 0; i < size; ++i) s[i] = static_cast<char>((i * 131 + i / 7) & 0xFF);
  return s;
}

constexpr std::size_t kChunk = kEncryptedChunkBytes;
// A full chunk as stored, with the bytes the cipher adds for its tag. Counting from zero, chunk n
// starts at kEncryptedHeaderBytes + n * kSealed, which the tests below use to aim at a given
// chunk.
constexpr std::size_t kSealed = kEncryptedChunkBytes + crypto_secretstream_xchacha20poly1305_ABYTES;

TEST(EncryptedStreamTest, RoundTripsEveryLength) {
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, kChunk - 1, kChunk, kChunk + 1, 3 * kChunk + 17}) {
    SCOPED_TRACE(size);
    std::string plain = Text(size);
    std::string file = Encrypt(plain, "correct horse");
    EXPECT_TRUE(LooksEncrypted(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()));
    // No run of the plain text shows in the file.
    if (size >= 64) {
      // From 64 bytes on, the 32 bytes taken from the middle are all there. Shorter texts would
      // prove nothing: an empty string is found in any file, and a single byte may turn up by
      // chance.
      EXPECT_EQ(file.find(plain.substr(size / 2, 32)), std::string::npos);
    }
    EXPECT_EQ(Decrypt(file, "correct horse"), plain);
  }
}

// Two backups of the same data under one passphrase must not be recognisable as equal.
TEST(EncryptedStreamTest, TheSamePlainTextEncryptsDifferentlyEachTime) {
  EXPECT_NE(Encrypt("same", "correct horse"), Encrypt("same", "correct horse"));
}

TEST(EncryptedStreamTest, HeaderNamesTheBackupCost) {
  std::string file = Encrypt("x", "pw", kBackupKdfCost);
  ASSERT_GE(file.size(), kEncryptedHeaderBytes);
  EXPECT_EQ(file.substr(0, 8), "BBOOKENC");
  auto little = [&](std::size_t at, int bytes) {
    std::uint64_t v = 0;
    // Builds a little-endian number from its highest byte down: the bytes 01 02 give 0x0201, or
    // 513. The cast keeps bytes of 0x80 and above from being sign-extended.
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(file[at + i]);
    return v;
  };
  EXPECT_EQ(little(16, 8), crypto_pwhash_OPSLIMIT_MODERATE);
  EXPECT_EQ(little(24, 8), crypto_pwhash_MEMLIMIT_MODERATE);
  EXPECT_EQ(little(12, 4), kChunk);
}

TEST(EncryptedStreamTest, RefusesAWrongPassphrase) {
  std::string file = Encrypt(Text(1000), "correct horse");
  // Near misses in length, case and a trailing space show that the passphrase is neither trimmed
  // nor folded.
  for (std::string wrong : {"correct hors", "Correct horse", "correct horse ", "x"}) {
    EXPECT_EQ(RefusalOf(file, wrong), Kind::kWrongPassphrase) << wrong;
  }
}

TEST(EncryptedStreamTest, RefusesAChangedByteAnywhere) {
  std::string file = Encrypt(Text(2 * kChunk + 500), "correct horse");
  // The plain text fills two chunks and leaves 500 bytes, so the final, shorter chunk starts after
  // two sealed ones.
  const std::size_t last_chunk = kEncryptedHeaderBytes + 2 * kSealed;
  struct Case {
    const char* where;
    std::size_t at;
    Kind kind;
  } cases[] = {
      {"magic", 0, Kind::kNotEncrypted},
      {"version", 8, Kind::kDamagedHeader},
      {"algorithm", 9, Kind::kDamagedHeader},
      {"chunk size", 13, Kind::kDamagedHeader},
      // The costs above what the reader accepts (here the smallest).
      {"operations cost", 16, Kind::kDamagedHeader},
      {"operations cost, top byte", 23, Kind::kDamagedHeader},
      {"memory cost beyond the limit", 31, Kind::kDamagedHeader},
      {"salt", 40, Kind::kWrongPassphrase},
      {"key check", 50, Kind::kWrongPassphrase},
      {"stream header", 70, Kind::kChanged},
      {"first chunk", kEncryptedHeaderBytes + 5, Kind::kChanged},
      {"first chunk's tag", kEncryptedHeaderBytes + kSealed - 1, Kind::kChanged},
      {"second chunk", kEncryptedHeaderBytes + kSealed + 1000, Kind::kChanged},
      {"final chunk", last_chunk + 100, Kind::kCutShort},
      {"very last byte", file.size() - 1, Kind::kCutShort},
  };
  for (const auto& c : cases) {
    std::string changed = file;
    // Flipping one bit guarantees a different byte. In the top byte of either cost, which is 0 at
    // the smallest cost, it adds 2 to the power of 62.
    changed[c.at] = static_cast<char>(changed[c.at] ^ 0x40);
    EXPECT_EQ(RefusalOf(changed), c.kind) << c.where;
  }
}

TEST(EncryptedStreamTest, RefusesAFileCutShortAnywhere) {
  std::string file = Encrypt(Text(2 * kChunk + 500), "correct horse");
  // Eight bytes are just the magic, enough to be known as an encrypted backup with its header
  // missing. The cuts exactly between chunks matter most: every chunk left is intact, and only the
  // absence of a final one gives the cut away.
  for (std::size_t length : {std::size_t{8}, std::size_t{40}, kEncryptedHeaderBytes, kEncryptedHeaderBytes + 10,
                             kEncryptedHeaderBytes + kSealed,  // exactly after the first chunk
                             kEncryptedHeaderBytes + 2 * kSealed, file.size() - 1}) {
    EXPECT_EQ(RefusalOf(file.substr(0, length)), Kind::kCutShort) << length;
  }
  // Even an empty backup has its final chunk.
  std::string empty = Encrypt("", "correct horse");
  EXPECT_EQ(RefusalOf(empty.substr(0, kEncryptedHeaderBytes)), Kind::kCutShort);
}

TEST(EncryptedStreamTest, RefusesBytesAfterTheEndAndChunksSwapped) {
  std::string file = Encrypt(Text(3 * kChunk), "correct horse");
  EXPECT_EQ(RefusalOf(file + "x"), Kind::kChanged);
  EXPECT_EQ(RefusalOf(file + file), Kind::kChanged);
  // Header, second chunk, first chunk, then the rest: the length is right and each chunk is
  // unaltered, so only the order can be refused.
  std::string swapped = file.substr(0, kEncryptedHeaderBytes) + file.substr(kEncryptedHeaderBytes + kSealed, kSealed) +
                        file.substr(kEncryptedHeaderBytes, kSealed) + file.substr(kEncryptedHeaderBytes + 2 * kSealed);
  EXPECT_EQ(RefusalOf(swapped), Kind::kChanged);
  // A chunk taken from another backup made with the same passphrase.
  std::string other = Encrypt(Text(3 * kChunk), "correct horse");
  // Both backups hold the same plain text and every chunk keeps its position, so the refusal rests
  // on the chunks belonging to another stream.
  std::string mixed = file.substr(0, kEncryptedHeaderBytes + kSealed) + other.substr(kEncryptedHeaderBytes + kSealed);
  EXPECT_EQ(RefusalOf(mixed), Kind::kChanged);
}

TEST(EncryptedStreamTest, TellsOtherFilesApart) {
  // "BBOOKEN" is one byte short of the magic and so is not ours, whereas the full eight bytes
  // count as cut short.
  for (std::string other : {std::string(""), std::string("PK\x03\x04 a zip"), std::string("BBOOKEN"),
                            std::string(200, '\0')}) {
    EXPECT_FALSE(LooksEncrypted(reinterpret_cast<const std::uint8_t*>(other.data()), other.size()));
    EXPECT_EQ(RefusalOf(other), Kind::kNotEncrypted);
  }
}

TEST(EncryptedStreamTest, RefusalsCarryClearMessages) {
  std::string file = Encrypt("x", "right");
  try {
    Decrypt(file, "wrong");
    // FAIL returns from the test and throws nothing, so the handler below cannot swallow it.
    FAIL();
  } catch (const EncryptionError& e) {
    EXPECT_STREQ(e.what(), "wrong passphrase (or the header of the backup was changed)");
  }
  try {
    // One byte of text and its 17 added bytes make 18; with three gone, the 15 left are too few
    // even for an empty chunk.
    Decrypt(file.substr(0, file.size() - 3), "right");
    FAIL();
  } catch (const EncryptionError& e) {
    EXPECT_STREQ(e.what(), "the encrypted backup ends early: it was cut short or its end is damaged");
  }
}

}  // namespace
}  // namespace backup
