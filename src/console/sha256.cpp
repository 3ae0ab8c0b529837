#include "console/sha256.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace console {
namespace {

constexpr unsigned int kDigestLength = 32;

[[noreturn]] void Unavailable() { throw std::runtime_error("SHA-256 is not available"); }
[[noreturn]] void Failed() { throw std::runtime_error("SHA-256 failed"); }

}  // namespace

Sha256::Sha256() : context_(EVP_MD_CTX_new()) {
  if (!context_ || EVP_DigestInit_ex(context_, EVP_sha256(), nullptr) != 1) {
    EVP_MD_CTX_free(context_);
    Unavailable();
  }
}

Sha256::~Sha256() { EVP_MD_CTX_free(context_); }

void Sha256::Add(std::string_view piece) {
  if (EVP_DigestUpdate(context_, piece.data(), piece.size()) != 1) Failed();
}

std::string Sha256::Raw() {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(context_, digest, &length) != 1 || length != kDigestLength) Failed();
  return std::string(reinterpret_cast<const char*>(digest), length);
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
