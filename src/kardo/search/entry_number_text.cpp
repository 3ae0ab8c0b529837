#include "kardo/search/entry_number_text.h"

#include <cmath>

#include "console/templates.h"

namespace kardo {
namespace {

constexpr const char* kGroupedTemplate = "#########,";
constexpr std::size_t kGroupedWidth = 10;
// The largest whole number whose grouped digits fill the field exactly.
constexpr double kLargestGrouped = 99'999'999;
constexpr double kLargestRunning = 4'000'000'000.0;

bool IsWhole(double value, double largest) { return value >= 0 && value <= largest && value == std::floor(value); }

// The digits of `n` written backwards from `end`, a comma before every
// third one when `grouped`; returns where they begin.
char* DigitsBackwards(char* end, unsigned long n, bool grouped) {
  int in_group = 0;
  do {
    if (grouped && in_group == 3) {
      *--end = ',';
      in_group = 0;
    }
    *--end = static_cast<char>('0' + n % 10);
    n /= 10;
    ++in_group;
  } while (n != 0);
  return end;
}

}  // namespace

std::string_view EntryNumberText::Grouped(std::uint32_t entry) {
  if (entry > kLargestGrouped) {
    text_ = console::FormatTemplate(kGroupedTemplate, static_cast<double>(entry));
    return text_;
  }
  char digits[kGroupedWidth];
  char* end = digits + kGroupedWidth;
  char* begin = DigitsBackwards(end, entry, true);
  text_.assign(kGroupedWidth - static_cast<std::size_t>(end - begin), ' ');
  text_.append(begin, end);
  return text_;
}

std::string_view EntryNumberText::Running(double entry) {
  if (!IsWhole(entry, kLargestRunning)) {
    text_ = console::RunningNumber(entry);
    return text_;
  }
  char digits[16];
  char* end = digits + sizeof digits;
  *--end = ' ';
  char* begin = DigitsBackwards(end, static_cast<unsigned long>(entry), false);
  *--begin = ' ';
  text_.assign(begin, digits + sizeof digits);
  return text_;
}

}  // namespace kardo
