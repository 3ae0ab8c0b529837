// Entry numbers as the scans and the reports write them once per entry:
// in the template "#########," and in running text. Whole numbers of an
// everyday size are written digit by digit here, exactly as the template
// formatter and the running-text rule would write them; anything else goes
// to them. The text is built in storage kept from call to call.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kardo {

class EntryNumberText {
 public:
  // "#########,": right-aligned in 10 columns, digits grouped in threes.
  std::string_view Grouped(std::uint32_t entry);
  // Running text: a blank, the digits, a blank.
  std::string_view Running(double entry);

 private:
  std::string text_;
};

}  // namespace kardo
