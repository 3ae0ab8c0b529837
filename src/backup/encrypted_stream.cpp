/*
 * Turns a plain byte stream into a sealed one and back. The sink writes an 88-byte header when it
 * is made, gathers plain bytes into chunks of 64 KiB and seals each, marking the last one in
 * Finish. The source checks the header and the key when it is made, then opens one chunk at a time
 * as Read needs bytes. Both sides derive their keys from the passphrase, salt and cost in the same
 * way and bind the header to every chunk, so layout and derivation must change on both sides
 * together.
 */
#include "backup/encrypted_stream.h"

#include <cstring>

namespace backup {
namespace {

// Eight characters without a closing zero, so sizeof is just the length to compare.
constexpr char kMagic[8] = {'B', 'B', 'O', 'O', 'K', 'E', 'N', 'C'};
constexpr std::uint8_t kVersion = 1;
// Header layout.
constexpr std::size_t kVersionAt = 8;
constexpr std::size_t kAlgorithmAt = 9;
constexpr std::size_t kReservedAt = 10;  // two zero bytes
constexpr std::size_t kChunkAt = 12;     // uint32, little-endian
constexpr std::size_t kOpsAt = 16;       // uint64
constexpr std::size_t kMemAt = 24;       // uint64
constexpr std::size_t kSaltAt = 32;
constexpr std::size_t kCheckAt = kSaltAt + crypto_pwhash_SALTBYTES;
constexpr std::size_t kCheckBytes = 16;
// With a salt of 16 bytes the check value starts at 48, the stream's own header at 64, and its 24
// bytes end at 88.
constexpr std::size_t kStreamHeaderAt = kCheckAt + kCheckBytes;
// Every chunk is sealed together with the header up to here, so no value
// of it can be changed on its own.
constexpr std::size_t kSealedHeaderBytes = kStreamHeaderAt;
static_assert(kStreamHeaderAt + crypto_secretstream_xchacha20poly1305_HEADERBYTES == kEncryptedHeaderBytes);

// The extra place is for the literal's closing zero; the derivation uses the eight characters
// before it.
constexpr char kKdfContext[crypto_kdf_CONTEXTBYTES + 1] = "BBbackup";
// Different ids give unrelated outputs from one master key, so the check value can stand openly in
// the header without giving away the stream key.
constexpr std::uint64_t kStreamKeyId = 1;
constexpr std::uint64_t kCheckId = 2;
// What sealing adds to a chunk, 17 bytes: a full one grows from 65,536 to 65,553.
constexpr std::size_t kABytes = crypto_secretstream_xchacha20poly1305_ABYTES;

// Lowest byte first, whatever the machine's own order: 65,536 in four bytes is 0, 0, 1, 0.
void PutLittle(std::uint8_t* at, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}
std::uint64_t GetLittle(const std::uint8_t* at, int bytes) {
  std::uint64_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | at[i];
  return value;
}

// The switch has no default, so a compiler can warn of a kind without a message; kNoMemory takes
// the text after it.
const char* MessageOf(EncryptionError::Kind kind) {
  switch (kind) {
    case EncryptionError::Kind::kNotEncrypted:
      return "not an encrypted backup";
    case EncryptionError::Kind::kDamagedHeader:
      return "the header of the encrypted backup is damaged";
    case EncryptionError::Kind::kWrongPassphrase:
      return "wrong passphrase (or the header of the backup was changed)";
    case EncryptionError::Kind::kChanged:
      return "the encrypted backup has been changed or damaged";
    case EncryptionError::Kind::kCutShort:
      return "the encrypted backup ends early: it was cut short or its end is damaged";
    case EncryptionError::Kind::kNoMemory:
      break;
  }
  return "not enough memory to derive the key from the passphrase";
}

// The stream key and the check value, both from the one Argon2id key.
void DeriveKeys(const Secret& passphrase, const std::uint8_t* salt, const KdfCost& cost, Secret& stream_key,
                Secret& check) {
  Secret master(crypto_kdf_KEYBYTES);
  if (crypto_pwhash(master.FillArea(crypto_kdf_KEYBYTES), crypto_kdf_KEYBYTES,
                    reinterpret_cast<const char*>(passphrase.data()), passphrase.size(), salt, cost.opslimit,
                    cost.memlimit, crypto_pwhash_ALG_ARGON2ID13) != 0)
    throw EncryptionError(EncryptionError::Kind::kNoMemory);
  // A changed id, context or length here would give other keys and make existing backups
  // unreadable.
  crypto_kdf_derive_from_key(stream_key.FillArea(crypto_secretstream_xchacha20poly1305_KEYBYTES),
                             crypto_secretstream_xchacha20poly1305_KEYBYTES, kStreamKeyId, kKdfContext,
                             master.data());
  crypto_kdf_derive_from_key(check.FillArea(kCheckBytes), kCheckBytes, kCheckId, kKdfContext, master.data());
}

}  // namespace

EncryptionError::EncryptionError(Kind kind) : console::UserError(MessageOf(kind)), kind_(kind) {}

bool LooksEncrypted(const std::uint8_t* data, std::size_t size) {
  // The size is tested first so that memcmp does not run past a shorter buffer.
  return size >= sizeof kMagic && std::memcmp(data, kMagic, sizeof kMagic) == 0;
}

EncryptingSink::EncryptingSink(ByteSink& out, const Secret& passphrase, const KdfCost& cost) : out_(out) {
  RequireSodium();
  // Also sets the two reserved bytes to zero, which the reader insists on.
  std::memset(header_, 0, sizeof header_);
  std::memcpy(header_, kMagic, sizeof kMagic);
  header_[kVersionAt] = kVersion;
  header_[kAlgorithmAt] = static_cast<std::uint8_t>(crypto_pwhash_ALG_ARGON2ID13);
  PutLittle(header_ + kChunkAt, kEncryptedChunkBytes, 4);
  PutLittle(header_ + kOpsAt, cost.opslimit, 8);
  PutLittle(header_ + kMemAt, cost.memlimit, 8);
  randombytes_buf(header_ + kSaltAt, crypto_pwhash_SALTBYTES);
  Secret stream_key(crypto_secretstream_xchacha20poly1305_KEYBYTES);
  Secret check(kCheckBytes);
  DeriveKeys(passphrase, header_ + kSaltAt, cost, stream_key, check);
  std::memcpy(header_ + kCheckAt, check.data(), kCheckBytes);
  // Fills the last 24 bytes of header_, so the header can be written out only after this.
  crypto_secretstream_xchacha20poly1305_init_push(&state_, header_ + kStreamHeaderAt, stream_key.data());
  // pending_ never grows past one chunk, so with this reserve it is not moved, which would leave
  // plain bytes behind in freed memory.
  pending_.reserve(kEncryptedChunkBytes);
  out_.Write(header_, sizeof header_);
}

// Does not finish the stream: one that is abandoned lacks its final chunk, and a reader refuses
// it.
EncryptingSink::~EncryptingSink() {
  sodium_memzero(&state_, sizeof state_);
  if (!pending_.empty()) sodium_memzero(pending_.data(), pending_.size());
}

// A write of 150,000 bytes seals two full chunks and leaves 18,928 bytes waiting; Finish seals
// those, for 150,139 bytes in all with the header and three times 17. Exactly 65,536 bytes stay
// pending and become the final chunk.
void EncryptingSink::Write(const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    // A full chunk waits until more comes: only Finish knows the last one.
    if (pending_.size() == kEncryptedChunkBytes) Push(crypto_secretstream_xchacha20poly1305_TAG_MESSAGE);
    std::size_t room = kEncryptedChunkBytes - pending_.size();
    std::size_t take = size < room ? size : room;
    pending_.insert(pending_.end(), data, data + take);
    data += take;
    size -= take;
  }
}

void EncryptingSink::Finish() {
  if (finished_) return;
  // Pushed even when nothing is pending: an empty backup is the header and a chunk of 17 bytes,
  // 105 in all.
  Push(crypto_secretstream_xchacha20poly1305_TAG_FINAL);
  finished_ = true;
  out_.Finish();
}

void EncryptingSink::Push(unsigned char tag) {
  sealed_.resize(pending_.size() + kABytes);
  unsigned long long sealed_size = 0;
  // Each push moves state_ on, so chunks open only in the order they were sealed. header_ is
  // authenticated with the chunk but not written again.
  crypto_secretstream_xchacha20poly1305_push(&state_, sealed_.data(), &sealed_size, pending_.data(), pending_.size(),
                                             header_, kSealedHeaderBytes, tag);
  // Wiped before clear, which only sets the size to 0 and leaves the bytes in memory.
  sodium_memzero(pending_.data(), pending_.size());
  pending_.clear();
  out_.Write(sealed_.data(), static_cast<std::size_t>(sealed_size));
}

DecryptingSource::DecryptingSource(ByteSource& in, const Secret& passphrase, const KdfCost& limit) : in_(in) {
  RequireSodium();
  std::size_t got = ReadFully(in_, header_, sizeof header_);
  // The opening bytes are judged before the length: a file of 5 bytes is not encrypted, while one
  // of 20 that begins with kMagic was cut short.
  if (!LooksEncrypted(header_, got)) throw EncryptionError(EncryptionError::Kind::kNotEncrypted);
  if (got < sizeof header_) throw EncryptionError(EncryptionError::Kind::kCutShort);
  KdfCost cost{GetLittle(header_ + kOpsAt, 8), static_cast<std::size_t>(GetLittle(header_ + kMemAt, 8))};
  // Nothing has authenticated these values yet, so the costs are held to the limit before
  // DeriveKeys spends time and memory on them. The memory cost is compared in its 64-bit form,
  // since the cast to size_t can lose high bits where that type is narrower.
  if (header_[kVersionAt] != kVersion || header_[kAlgorithmAt] != crypto_pwhash_ALG_ARGON2ID13 ||
      header_[kReservedAt] != 0 || header_[kReservedAt + 1] != 0 ||
      GetLittle(header_ + kChunkAt, 4) != kEncryptedChunkBytes || cost.opslimit < crypto_pwhash_OPSLIMIT_MIN ||
      cost.opslimit > limit.opslimit || GetLittle(header_ + kMemAt, 8) < crypto_pwhash_MEMLIMIT_MIN ||
      GetLittle(header_ + kMemAt, 8) > limit.memlimit)
    throw EncryptionError(EncryptionError::Kind::kDamagedHeader);
  Secret stream_key(crypto_secretstream_xchacha20poly1305_KEYBYTES);
  Secret check(kCheckBytes);
  DeriveKeys(passphrase, header_ + kSaltAt, cost, stream_key, check);
  // A changed salt or an altered cost within the limits ends here too, as it gives another key.
  // The comparison takes the same time wherever the bytes differ.
  if (sodium_memcmp(check.data(), header_ + kCheckAt, kCheckBytes) != 0)
    throw EncryptionError(EncryptionError::Kind::kWrongPassphrase);
  if (crypto_secretstream_xchacha20poly1305_init_pull(&state_, header_ + kStreamHeaderAt, stream_key.data()) != 0)
    throw EncryptionError(EncryptionError::Kind::kChanged);
}

DecryptingSource::~DecryptingSource() {
  sodium_memzero(&state_, sizeof state_);
  if (!plain_.empty()) sodium_memzero(plain_.data(), plain_.size());
}

// Fills out across chunk borders; fewer bytes than asked come back only after the final chunk. A
// size of 0 returns 0 without reading, so that alone does not show the end.
std::size_t DecryptingSource::Read(std::uint8_t* out, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    if (plain_at_ == plain_.size()) {
      if (final_seen_) break;
      // Goes round again instead of copying, because the chunk just opened may be empty and final.
      PullChunk();
      continue;
    }
    std::size_t n = plain_.size() - plain_at_;
    if (n > size - done) n = size - done;
    std::memcpy(out + done, plain_.data() + plain_at_, n);
    plain_at_ += n;
    done += n;
  }
  return done;
}

void DecryptingSource::PullChunk() {
  const std::size_t whole = kEncryptedChunkBytes + kABytes;
  sealed_.resize(whole);
  // ReadFully gathers a whole chunk, so that a source handing out small pieces is not taken for
  // one that has ended.
  std::size_t got = ReadFully(in_, sealed_.data(), whole);
  // Only the final chunk may be short; a stream that stops early never
  // showed its final tag.
  if (got < kABytes) throw EncryptionError(EncryptionError::Kind::kCutShort);
  plain_.resize(got - kABytes);
  plain_at_ = 0;
  unsigned long long plain_size = 0;
  unsigned char tag = 0;
  if (crypto_secretstream_xchacha20poly1305_pull(&state_, plain_.data(), &plain_size, &tag, sealed_.data(), got,
                                                 header_, kSealedHeaderBytes) != 0) {
    // With plain_at_ at 0 as well, a later Read finds no bytes of the refused chunk to hand out.
    plain_.clear();
    // The length chooses the message: a piece of 40,000 bytes that does not open is reported as
    // cut short, a full one of 65,553 as changed.
    throw EncryptionError(got < whole ? EncryptionError::Kind::kCutShort : EncryptionError::Kind::kChanged);
  }
  plain_.resize(static_cast<std::size_t>(plain_size));
  if (tag == crypto_secretstream_xchacha20poly1305_TAG_FINAL) {
    std::uint8_t extra = 0;
    // The final tag must be the end of the file; even one byte after it is refused before the last
    // plain bytes are handed out.
    if (in_.Read(&extra, 1) != 0) throw EncryptionError(EncryptionError::Kind::kChanged);
    final_seen_ = true;
    return;
  }
  // EncryptingSink writes no other tags, and gives the message tag only to full chunks, so
  // anything else is refused even though it authenticated.
  if (tag != crypto_secretstream_xchacha20poly1305_TAG_MESSAGE || got < whole)
    throw EncryptionError(got < whole ? EncryptionError::Kind::kCutShort : EncryptionError::Kind::kChanged);
}

}  // namespace backup
