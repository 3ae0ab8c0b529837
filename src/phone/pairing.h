// Who may use the pages: a phone pairs once by the address with the
// pairing token that the console shows (128 random bits, good for one
// pairing and ten minutes), and gets a session for the rest of the run: a
// random cookie kept in this process's memory only, and with it a random
// anti-forgery token that every form changing something must carry.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace phone {

using SteadyClock = std::chrono::steady_clock;
using Now = std::function<SteadyClock::time_point()>;

inline constexpr auto kPairingLifetime = std::chrono::minutes(10);
// After a failed pairing every try is refused for this long, so that the
// token cannot be guessed faster than one try a second.
inline constexpr auto kPairingRetryGap = std::chrono::seconds(1);
// Phones paired at once; pairing one more forgets the one paired first.
inline constexpr std::size_t kMaxSessions = 32;

// `bytes` random bytes (the system's CSPRNG) as lowercase hex.
std::string RandomHex(std::size_t bytes);

// Whether two secrets are equal, in a time that does not depend on where
// they differ.
bool SameSecret(const std::string& a, const std::string& b);

enum class PairingOutcome {
  kPaired,   // `session` holds the new session's cookie value
  kRefused,  // a wrong, used or expired token
  kTooSoon,  // within kPairingRetryGap of a failed try: not even looked at
};

struct PairingAnswer {
  PairingOutcome outcome = PairingOutcome::kRefused;
  std::string session;
};

class Pairing {
 public:
  explicit Pairing(Now now = SteadyClock::now);

  // The token the console shows now. A used or expired token is replaced
  // by a new one first (`renewed` tells when).
  std::string CurrentToken(bool* renewed = nullptr);
  PairingAnswer Pair(const std::string& token);

  // The session's anti-forgery token; nothing when `session` names none.
  std::optional<std::string> FormTokenOf(const std::string& session) const;
  bool FormTokenMatches(const std::string& session, const std::string& form_token) const;

 private:
  void RenewLocked();

  Now now_;
  mutable std::mutex mutex_;
  std::string token_;
  SteadyClock::time_point token_made_{};
  bool token_used_ = false;
  std::optional<SteadyClock::time_point> last_failure_;
  struct Session {
    std::string form_token;
    std::size_t order = 0;
  };
  std::map<std::string, Session> sessions_;
  std::size_t paired_ = 0;
};

}  // namespace phone
