// The keys one entry gives the three indexes of its catalog: the first 40
// characters of DESCRIPTION (index 1), MODEL# (2) and ID MARK (3) of its
// main record, each with the entry number. KARDO's save and UTILITY's
// import add them through here.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "catalog/ndx/ndx_kit.h"

namespace catalog {

inline constexpr int kEntryKeyLength = 40;

// The key of index 1, 2 or 3 in a main record.
std::string EntryKey(std::string_view main_record, int index);

// Adds the keys of the entry whose main record is `main_record` to the
// indexes behind `handles` (index 1, 2, 3 in this order); a key made only
// of blanks is not added. Stops at the first failure and returns its
// result, kDone when every key went in.
ndx::Result AddEntryKeys(ndx::Kit& kit, const std::array<ndx::Handle, 3>& handles, std::string_view main_record,
                         double entry);

}  // namespace catalog
