// What a user is told when a request cannot be carried out: one line that
// names what was asked for (the file, the row and column, the entry, the
// archive). Every refusal the programs show derives from UserError; the
// classes that callers tell apart (an archive refused, a claim refused, a
// passphrase not given ...) keep their own names. Nothing has been changed
// when one is thrown, except for a PartialChange.
#pragma once

#include <stdexcept>
#include <string>

namespace console {

class UserError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  // The line a command-line verb prints after the program's name: the
  // message, and for a refusal whose message leaves it out, what became of
  // the request ("No backup was made.").
  virtual std::string Line() const { return what(); }
};

// A request that changed files and could not put them back: the line
// tells what was kept (a verb's exit status is then the partial one).
class PartialChange : public UserError {
 public:
  using UserError::UserError;
};

}  // namespace console
