// The policy screen in list mode, and the printed list.
#pragma once

#include <string>
#include <vector>

#include "cavel/cavel.h"

namespace cavel {

// Draws the policy screen: frame, key legend, heading and the fifteen rows.
// With `reload` each row of the policy table is read from the file first.
void DrawPolicyScreen(Cavel& cavel, bool reload);

// The printed list of `table`, each line without its line end.
std::vector<std::string> PolicyListLines(const PolicyTable& table);

// The fifteen records of the policy file as they stand.
PolicyTable ReadPolicyFile(console::RecordFile& file);

}  // namespace cavel
