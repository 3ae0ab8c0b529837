/*
 * Holds a passphrase or key in one fixed block from sodium_malloc that never grows. Each block has
 * one owner: moving hands it over, and Release wipes and frees it on destruction or before another
 * is taken in. The bytes that count are the first size_, never more than capacity_, and the
 * methods that shorten them wipe what they cut off.
 */
#include "backup/secret.h"

#include <sodium.h>

#include <new>
#include <stdexcept>
#include <utility>

namespace backup {

void RequireSodium() {
  // sodium_init returns 1 when it has already run, so only a negative result is a failure.
  if (sodium_init() < 0) throw std::runtime_error("the encryption library cannot start");
}

Secret::Secret(std::size_t capacity) : capacity_(capacity) {
  RequireSodium();
  // A capacity of 0 still gets a block of one byte, though Append refuses to use it.
  data_ = static_cast<std::uint8_t*>(sodium_malloc(capacity == 0 ? 1 : capacity));
  if (data_ == nullptr) throw std::bad_alloc();
}

Secret::~Secret() { Release(); }

// The source is left with a null pointer and zero sizes, so its destructor frees nothing.
Secret::Secret(Secret&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

Secret& Secret::operator=(Secret&& other) noexcept {
  if (this != &other) {
    Release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
  }
  return *this;
}

void Secret::Release() {
  if (data_ == nullptr) return;
  sodium_memzero(data_, capacity_);
  sodium_free(data_);  // wipes again and unlocks
  data_ = nullptr;
  size_ = 0;
}

std::uint8_t* Secret::FillArea(std::size_t size) {
  // A request beyond the capacity is cut down: 100 on a capacity of 32 gives a size of 32. The
  // caller must not write past size().
  size_ = size < capacity_ ? size : capacity_;
  return data_;
}

bool Secret::Append(std::uint8_t byte) {
  if (size_ >= capacity_) return false;
  data_[size_++] = byte;
  return true;
}

void Secret::DropLast() {
  if (size_ == 0) return;
  data_[--size_] = 0;
}

void Secret::Truncate(std::size_t size) {
  if (size >= size_) return;
  sodium_memzero(data_ + size, size_ - size);
  size_ = size;
}

void Secret::Clear() { Truncate(0); }

bool Secret::SameAs(const Secret& other) const {
  // sodium_memcmp takes the same time wherever the bytes differ. Two empty secrets are equal
  // without touching data_, which may be null after a move.
  return size_ == other.size_ && (size_ == 0 || sodium_memcmp(data_, other.data_, size_) == 0);
}

}  // namespace backup
