// Result codes of the NDX index component.
//
// Every operation of the component returns one of these codes instead of
// throwing. They are not numbers to compute with: where a code is shown or
// kept as a number (KARDO's shared index result code, a message's "index
// code"), ResultNumber says which number it is.
// Codes 0 to 125 are those the program tells apart; 130 and up are the
// component's own failures, all of them "any other failure" to the program.
#pragma once

#include <cstdint>

namespace ndx {

enum class Result : std::int16_t {
  kDone = 0,
  // The index file does not exist (the operating system's code for a missing file).
  kFileMissing = 2,
  // The handle does not denote an open index.
  kNotOpen = 104,
  // The key (with that record number) is not in the index; for a prefix step,
  // no key begins with the text.
  kKeyNotFound = 122,
  // There is no further key in the requested direction.
  kNoMoreKeys = 123,
  // The key is already there and the index holds unique keys.
  kKeyExists = 124,
  // The key text is longer than the index's keys (when adding: not exactly as long).
  kBadKeyLength = 125,

  // The file is not a dBASE III character index that this component can use:
  // shorter than a header block, or a header whose key length, key record size
  // or keys per block do not fit together. Files in the older dBASE II layout
  // are refused this way too.
  kNotAnIndex = 130,
  // The index's key length differs from the one the caller asked for.
  kWrongKeyLength = 131,
  // The index's keys are not character keys (key type other than 0).
  kWrongKeyType = 132,
  // The tree is damaged: the file is shorter than its header says, the root is
  // 0 or beyond the file, a block holds more keys than fit, a child pointer
  // leads beyond the file or back up the tree, or a walk visits more blocks than
  // the file has. Nothing is written once damage has been seen.
  kDamaged = 133,
  // The operating system refused a read, write or sync (other than a missing file).
  kIoError = 134,
  // An argument out of range: a record number that is not a whole number from 1
  // to 4294967295, an unknown step mode, a key length or key expression that an
  // index file cannot hold.
  kBadArgument = 135,
  // All 65535 handles are in use.
  kNoHandle = 136,
  // The bulk builder was given keys out of order, or fewer or more keys than announced.
  kNotSorted = 137,
  // The file has reached the largest block number its header can hold.
  kFileFull = 138,
};
using enum Result;

// The number a result stands for on screens and in messages.
constexpr std::int16_t ResultNumber(Result r) { return static_cast<std::int16_t>(r); }

}  // namespace ndx
