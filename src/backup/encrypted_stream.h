// The encrypted form of a backup: a small header (what it is, the Argon2id
// cost and salt the key was derived with, a check value of the key), then
// the archive in chunks sealed by crypto_secretstream_xchacha20poly1305,
// the last one tagged final. Any changed, missing or added byte is found.
#pragma once

#include <sodium.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "backup/byte_stream.h"
#include "backup/secret.h"
#include "console/concat.h"
#include "console/user_error.h"

namespace backup {

inline constexpr std::size_t kEncryptedHeaderBytes = 88;
inline constexpr std::size_t kEncryptedChunkBytes = 64 * 1024;

// The cost of the key derivation.
struct KdfCost {
  unsigned long long opslimit;
  std::size_t memlimit;
};
// What a backup is written with: about a second and 256 MiB.
inline const KdfCost kBackupKdfCost{crypto_pwhash_OPSLIMIT_MODERATE, crypto_pwhash_MEMLIMIT_MODERATE};
// The most a reader accepts from a header, so that a crafted file cannot
// make it work for hours or claim all memory.
inline const KdfCost kReaderKdfLimit{crypto_pwhash_OPSLIMIT_SENSITIVE, crypto_pwhash_MEMLIMIT_SENSITIVE};

// Whether the bytes begin as an encrypted backup does.
bool LooksEncrypted(const std::uint8_t* data, std::size_t size);

class EncryptionError : public console::UserError {
 public:
  enum class Kind {
    kNotEncrypted,     // no header of ours
    kDamagedHeader,    // ours, but its values are impossible
    kWrongPassphrase,  // the key does not fit the header's check value
    kChanged,          // a chunk does not authenticate, or bytes follow the end
    kCutShort,         // the stream ends before its final chunk
    kNoMemory,         // the key derivation could not get its memory
  };
  explicit EncryptionError(Kind kind);
  Kind kind() const { return kind_; }
  std::string Line() const override { return console::Concat({what(), "; nothing was changed."}); }

 private:
  Kind kind_;
};

// Encrypts what is written into it onto out. Finish must be called: the
// final chunk is what tells a reader the stream is whole.
class EncryptingSink : public ByteSink {
 public:
  EncryptingSink(ByteSink& out, const Secret& passphrase, const KdfCost& cost = kBackupKdfCost);
  ~EncryptingSink() override;
  EncryptingSink(const EncryptingSink&) = delete;
  EncryptingSink& operator=(const EncryptingSink&) = delete;

  void Write(const std::uint8_t* data, std::size_t size) override;
  void Finish() override;

 private:
  void Push(unsigned char tag);

  ByteSink& out_;
  crypto_secretstream_xchacha20poly1305_state state_;
  std::uint8_t header_[kEncryptedHeaderBytes];
  std::vector<std::uint8_t> pending_;
  std::vector<std::uint8_t> sealed_;
  bool finished_ = false;
};

// Reads the plain bytes back; the header is read and the key checked when
// it is made. Throws EncryptionError for every refusal. Each chunk is
// authenticated before any of its bytes is handed out, but the stream is
// known whole only once Read has returned 0: a restore keeps what it read
// aside until then.
class DecryptingSource : public ByteSource {
 public:
  DecryptingSource(ByteSource& in, const Secret& passphrase, const KdfCost& limit = kReaderKdfLimit);
  ~DecryptingSource() override;
  DecryptingSource(const DecryptingSource&) = delete;
  DecryptingSource& operator=(const DecryptingSource&) = delete;

  std::size_t Read(std::uint8_t* out, std::size_t size) override;

 private:
  void PullChunk();

  ByteSource& in_;
  crypto_secretstream_xchacha20poly1305_state state_;
  std::uint8_t header_[kEncryptedHeaderBytes];
  std::vector<std::uint8_t> sealed_;
  std::vector<std::uint8_t> plain_;
  std::size_t plain_at_ = 0;
  bool final_seen_ = false;
};

}  // namespace backup
