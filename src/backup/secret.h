// Passphrases and keys in memory libsodium guards: kept out of swap where
// the system allows, and wiped (sodium_memzero) as soon as they are freed.
#pragma once

#include <cstddef>
#include <cstdint>

namespace backup {

// Initialises libsodium (it may be called any number of times); throws
// std::runtime_error when the library cannot start.
void RequireSodium();

class Secret {
 public:
  explicit Secret(std::size_t capacity);
  ~Secret();
  Secret(Secret&& other) noexcept;
  Secret& operator=(Secret&& other) noexcept;
  Secret(const Secret&) = delete;
  Secret& operator=(const Secret&) = delete;

  std::uint8_t* data() { return data_; }
  const std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }
  std::size_t capacity() const { return capacity_; }
  bool empty() const { return size_ == 0; }

  // The first size bytes (at most the capacity), to be filled by the caller.
  std::uint8_t* FillArea(std::size_t size);
  // False when the secret is full.
  bool Append(std::uint8_t byte);
  // Takes the last byte back (and wipes it).
  void DropLast();
  // Keeps the first size bytes and wipes the rest.
  void Truncate(std::size_t size);
  void Clear();

  // Same length and bytes, compared in constant time.
  bool SameAs(const Secret& other) const;

 private:
  void Release();

  std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace backup
