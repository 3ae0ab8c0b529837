// The checksum that closes a journal (FNV-1a, 64 bits): a journal that a
// stop cut short while it was written fails it, and is known to belong to
// a change that had not begun.
#pragma once

#include <cstdint>
#include <string_view>

namespace catalog {

class JournalChecksum {
 public:
  void Add(std::string_view bytes) {
    for (const char c : bytes) {
      sum_ ^= static_cast<unsigned char>(c);
      sum_ *= 1099511628211ull;
    }
  }
  std::uint64_t value() const { return sum_; }

 private:
  std::uint64_t sum_ = 1469598103934665603ull;
};

}  // namespace catalog
