// A verb that cannot go on: a usage or data error, told in one line that
// names the file (and, for input, the row and column). Nothing has been
// changed when it is thrown.
#pragma once

#include <stdexcept>
#include <string>

namespace console {

struct ExchangeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A verb that changed files and could not put them back: one line telling
// what was kept (exit status kExitPartial).
struct PartialChange : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace console
