#include "console/sha256.h"

#include <sodium.h>

#include <stdexcept>

namespace console {

// libsodium's, not OpenSSL's: UTILITY loads libsodium for its encrypted
// backups anyway, and OpenSSL's libcrypto would be loaded on every start
// for the digest alone (the phone's module brings it for TLS).
struct Sha256::State {
  crypto_hash_sha256_state sodium;
};

Sha256::Sha256() : state_(std::make_unique<State>()) {
  if (sodium_init() < 0 || crypto_hash_sha256_init(&state_->sodium) != 0) {
    throw std::runtime_error("SHA-256 is not available");
  }
}

Sha256::~Sha256() = default;

void Sha256::Add(std::string_view piece) {
  if (crypto_hash_sha256_update(&state_->sodium, reinterpret_cast<const unsigned char*>(piece.data()),
                                piece.size()) != 0) {
    throw std::runtime_error("SHA-256 failed");
  }
}

std::string Sha256::Raw() {
  unsigned char digest[crypto_hash_sha256_BYTES];
  if (crypto_hash_sha256_final(&state_->sodium, digest) != 0) throw std::runtime_error("SHA-256 failed");
  return std::string(reinterpret_cast<const char*>(digest), sizeof digest);
}

std::string Sha256::Hex() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (const char byte : Raw()) {
    const auto b = static_cast<unsigned char>(byte);
    hex.push_back(kHex[b >> 4]);
    hex.push_back(kHex[b & 15]);
  }
  return hex;
}

std::string Sha256Hex(std::string_view bytes) {
  Sha256 digest;
  digest.Add(bytes);
  return digest.Hex();
}

}  // namespace console
