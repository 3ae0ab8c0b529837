// Fuzz target for the encrypted backup stream.
//
// The first byte picks what the rest of the input is:
//   even: a file to read with the passphrase "fuzz": it reads whole, or it
//         is refused with an EncryptionError, nothing else.
//   odd:  a plain text, encrypted with that passphrase, then changed as
//         the next bytes say (a byte flipped, the end cut off, or nothing):
//         unchanged it must read back exactly, changed it must be refused.
// Any disagreement aborts, so that libFuzzer keeps the input. The key is
// derived at the smallest Argon2id cost, so that each run stays quick.
//
// The regression test runs every kept input through this same function.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "backup/encrypted_stream.h"

namespace {

using backup::EncryptionError;

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "encrypted_fuzz: %s\n", what);
  std::abort();
}

const backup::KdfCost kCheapest{crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};

backup::Secret Passphrase() {
  backup::Secret secret(8);
  for (char c : std::string("fuzz")) secret.Append(static_cast<std::uint8_t>(c));
  return secret;
}

// The whole plain text, or the kind of refusal.
bool ReadAll(const std::string& file, std::string& plain, EncryptionError::Kind& refusal) {
  backup::MemorySource source(file);
  try {
    backup::DecryptingSource reader(source, Passphrase(), kCheapest);
    std::uint8_t buffer[4096];
    for (std::size_t got; (got = reader.Read(buffer, sizeof buffer)) > 0;) plain.append(reinterpret_cast<char*>(buffer), got);
    return true;
  } catch (const EncryptionError& e) {
    refusal = e.kind();
    return false;
  }
}

void RunFile(const std::uint8_t* data, std::size_t size) {
  std::string plain;
  EncryptionError::Kind refusal{};
  ReadAll(std::string(reinterpret_cast<const char*>(data), size), plain, refusal);
}

std::uint32_t Number(const std::uint8_t* data, std::size_t size, std::size_t& at) {
  std::uint32_t value = 0;
  for (int i = 0; i < 3; ++i) value = value << 8 | (at < size ? data[at++] : 0);
  return value;
}

void RunRoundTrip(const std::uint8_t* data, std::size_t size) {
  std::size_t at = 0;
  std::uint8_t change = at < size ? data[at++] : 0;
  std::uint32_t where = Number(data, size, at);
  std::uint8_t flip = at < size ? data[at++] : 0;
  std::uint8_t copies = at < size ? data[at++] : 0;
  std::string text(reinterpret_cast<const char*>(data + at), size - at);
  // Repeats the text so that some runs span several chunks.
  std::string plain = text;
  for (int i = 0; i < (copies % 4) && !text.empty(); ++i) {
    while (plain.size() < (i + 1) * backup::kEncryptedChunkBytes) plain += text;
  }
  backup::MemorySink sink;
  {
    backup::EncryptingSink writer(sink, Passphrase(), kCheapest);
    writer.Write(reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size());
    writer.Finish();
  }
  std::string file = sink.bytes();
  bool changed = false;
  if (change % 3 == 1 && flip != 0) {
    file[where % file.size()] = static_cast<char>(file[where % file.size()] ^ flip);
    changed = true;
  } else if (change % 3 == 2) {
    file.resize(where % file.size());
    changed = true;
  }
  std::string back;
  EncryptionError::Kind refusal{};
  bool read = ReadAll(file, back, refusal);
  if (changed) {
    Require(!read, "a changed file was read");
  } else {
    Require(read && back == plain, "the round trip differs");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  if (data[0] % 2 == 0) {
    RunFile(data + 1, size - 1);
  } else {
    RunRoundTrip(data + 1, size - 1);
  }
  return 0;
}
