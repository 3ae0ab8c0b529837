/*
 * Exchanges the one-time pairing token for a session and its form token, all held in memory under
 * one mutex. CurrentToken supplies the token to show, Pair uses it up and makes the session, and
 * later requests are checked with FormTokenOf and FormTokenMatches. Secrets come from RandomHex
 * and are compared with SameSecret.
 */
#include "phone/pairing.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace phone {

std::string RandomHex(std::size_t bytes) {
  std::vector<unsigned char> raw(bytes);
  if (RAND_bytes(raw.data(), static_cast<int>(raw.size())) != 1) throw std::runtime_error("no random bytes to be had");
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char b : raw) {
    hex += kDigits[b >> 4];
    hex += kDigits[b & 15];
  }
  return hex;
}

// The sizes must agree first, because CRYPTO_memcmp reads a.size() bytes of both.
bool SameSecret(const std::string& a, const std::string& b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

Pairing::Pairing(Now now) : now_(std::move(now)) { RenewLocked(); }

// The caller holds mutex_, except the constructor, where no other thread can know the object yet.
void Pairing::RenewLocked() {
  token_ = RandomHex(16);
  token_made_ = now_();
  token_used_ = false;
}

std::string Pairing::CurrentToken(bool* renewed) {
  std::lock_guard lock(mutex_);
  const bool stale = token_used_ || now_() - token_made_ >= kPairingLifetime;
  if (stale) RenewLocked();
  if (renewed) *renewed = stale;
  return token_;
}

PairingAnswer Pairing::Pair(const std::string& token) {
  std::lock_guard lock(mutex_);
  const auto now = now_();
  // A try within the gap leaves last_failure_ as it was, so repeated tries do not prolong the
  // wait.
  if (last_failure_ && now - *last_failure_ < kPairingRetryGap) return {PairingOutcome::kTooSoon, {}};
  const bool good = !token_used_ && now - token_made_ < kPairingLifetime && SameSecret(token, token_);
  if (!good) {
    last_failure_ = now;
    return {PairingOutcome::kRefused, {}};
  }
  token_used_ = true;
  if (sessions_.size() >= kMaxSessions) {
    // `order` grows with each pairing, so the smallest is the oldest session.
    auto oldest = std::min_element(sessions_.begin(), sessions_.end(),
                                   [](const auto& a, const auto& b) { return a.second.order < b.second.order; });
    sessions_.erase(oldest);
  }
  std::string session = RandomHex(32);
  sessions_[session] = Session{RandomHex(32), ++paired_};
  return {PairingOutcome::kPaired, session};
}

std::optional<std::string> Pairing::FormTokenOf(const std::string& session) const {
  std::lock_guard lock(mutex_);
  auto found = sessions_.find(session);
  if (found == sessions_.end()) return std::nullopt;
  return found->second.form_token;
}

bool Pairing::FormTokenMatches(const std::string& session, const std::string& form_token) const {
  // FormTokenOf locks mutex_, which is not recursive, so it must not be held here.
  const std::optional<std::string> expected = FormTokenOf(session);
  return expected && SameSecret(*expected, form_token);
}

}  // namespace phone
