// Where a text set in a column breaks into lines: at blanks only, so a
// serial number or a model number with a hyphen or a slash in it stays
// whole; only a word longer than the whole column is broken, between
// characters, filling each line.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace claim {

// The advance of a UTF-8 text on its line, in the units of `width`.
using AdvanceOf = std::function<double(std::string_view)>;

// `text` with a line end ("\n") wherever it breaks so that no line is wider
// than `width`: each blank at a break becomes the line end, and a word
// wider than `width` on its own starts a line and is cut into pieces that
// fill lines. Line ends of the text stay. Characters (UTF-8 sequences) are
// never split.
std::string BreakAtBlanks(std::string_view text, double width, const AdvanceOf& advance);

}  // namespace claim
