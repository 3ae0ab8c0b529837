/*
 * Computes SHA-256 digests through OpenSSL's EVP interface, as lower-case hexadecimal text. Data
 * may come in pieces through Update, and HexDigest then ends the calculation; Sha256Hex does both
 * for a text already in memory.
 */
#include "backup/sha256.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace backup {
namespace {

[[noreturn]] void Unavailable() { throw std::runtime_error("SHA-256 is not available"); }

}  // namespace

Sha256::Sha256() : context_(EVP_MD_CTX_new()) {
  if (!context_ || EVP_DigestInit_ex(context_, EVP_sha256(), nullptr) != 1) {
    // The destructor does not run when a constructor throws, so the context is freed here; freeing
    // null does nothing.
    EVP_MD_CTX_free(context_);
    Unavailable();
  }
}

Sha256::~Sha256() { EVP_MD_CTX_free(context_); }

void Sha256::Update(std::string_view bytes) {
  if (EVP_DigestUpdate(context_, bytes.data(), bytes.size()) != 1) Unavailable();
}

// Finalising closes the context, so this is called once and no Update may follow.
std::string Sha256::HexDigest() {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(context_, digest, &length) != 1) Unavailable();
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    // High half first: the byte 0x9f gives '9', then 'f'. The 32 bytes of a digest become 64
    // characters, the form IsHexDigest in manifest.cpp accepts.
    hex.push_back(kHex[digest[i] >> 4]);
    hex.push_back(kHex[digest[i] & 15]);
  }
  return hex;
}

std::string Sha256Hex(std::string_view bytes) {
  Sha256 digest;
  digest.Update(bytes);
  return digest.HexDigest();
}

}  // namespace backup
