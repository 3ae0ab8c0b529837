// What KARDO shows when its indexes cannot be opened or its keys cannot be
// changed: the texts and places of the index messages.
#pragma once

#include "kardo/shell/kardo.h"

namespace kardo {

// The catalog's name has a digit: no index file can be named for it.
void ShowNameHasDigit(Kardo& k);
// An index file is missing: indexing is off.
void ShowIndexIsOff(Kardo& k);
// An index file exists but cannot be used.
void ShowCannotUseIndexes(Kardo& k);
// The old keys of an edited entry were removed, or one could not be.
void ShowKeyRemoval(Kardo& k, const KeyRemoval& removal);
// The message of a failed add; the program goes on at the full restart.
void ShowAddKeysFailure(Kardo& k, ndx::Result failure);

}  // namespace kardo
