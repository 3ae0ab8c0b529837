// SHA-256 through libsodium: the one digest of the suite,
// raw as the record of imported files stores it (exchange/imported_files.h)
// and in hexadecimal as a backup's manifest lists it (backup/manifest.h).
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace console {

// A digest taken piece by piece, for files streamed rather than held.
// Failures of the library throw std::runtime_error.
class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;

  void Add(std::string_view piece);
  // The digest of everything given, as its 32 bytes or as 64 lower-case
  // hexadecimal digits; no piece may follow.
  std::string Raw();
  std::string Hex();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The digest of `bytes` as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);

}  // namespace console
