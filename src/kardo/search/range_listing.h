// What the range listing shares with the sorted listing.
#pragma once

#include "kardo/shell/kardo.h"

namespace kardo {

// The preparation of both listings: the prompt area cleared, " F10 - EXIT "
// on row 25, and for DISK and LINE - DSK the report file created.
void PrepareListing(Kardo& k);

}  // namespace kardo
