// Text put together from parts in one go: Concat({"+", std::to_string(n), " more"}).
//
// Use it where a literal would stand in front of a temporary string
// ("+" + std::to_string(n)): libstdc++ does that by inserting at the front
// of the temporary, and GCC 12 at -O3 then reports an overlapping copy
// inside the library (-Wrestrict) that cannot happen. Appending every part
// to a new string of the right size is what such an expression means, and
// compiles without that report.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace console {

inline std::string Concat(std::initializer_list<std::string_view> parts) {
  std::size_t size = 0;
  for (std::string_view part : parts) size += part.size();
  std::string text;
  text.reserve(size);
  for (std::string_view part : parts) text.append(part);
  return text;
}

}  // namespace console
