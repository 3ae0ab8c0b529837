// What the sorted listing leaves for the end of the search.
#pragma once

#include "kardo/shell/kardo.h"

namespace kardo {

// Entries saved while the sorted listing showed them keep their old index
// keys until the listing is over (changing the keys would move the walk);
// this brings those keys up to date once it is. False when adding a key
// failed: the message has been shown and the program goes on at the full
// restart.
bool UpdateKeysOfListedEntries(Kardo& k);

}  // namespace kardo
