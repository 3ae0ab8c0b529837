// A fixed number of elements that a program numbers from 1 (KARDO's pages
// 1..3 and criteria 1..21, a catalog's captions 1..11): stored from 0,
// reached only through the program's own numbers, so no element stands
// unused.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>

namespace console {

template <typename T, int N>
class NumberedArray {
 public:
  static constexpr int kCount = N;

  // Element `number`, from 1 to N.
  T& operator[](int number) { return items_[Index(number)]; }
  const T& operator[](int number) const { return items_[Index(number)]; }

  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  static std::size_t Index(int number) {
    assert(number >= 1 && number <= N);
    return static_cast<std::size_t>(number - 1);
  }

  std::array<T, static_cast<std::size_t>(N)> items_{};
};

}  // namespace console
