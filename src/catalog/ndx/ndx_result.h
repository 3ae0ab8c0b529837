// Result codes of the NDX index component.
//
// Every operation of the component returns one of these codes instead of
// throwing; the program keeps the last one in its shared index result code.
// Codes 0 to 125 are those the program tells apart; 130 and up are the
// component's own failures, all of them "any other failure" to the program.
#pragma once

#include <cstdint>

namespace ndx {

using Result = std::int16_t;

inline constexpr Result kDone = 0;
// The index file does not exist (the operating system's code for a missing file).
inline constexpr Result kFileMissing = 2;
// The handle does not denote an open index.
inline constexpr Result kNotOpen = 104;
// The key (with that record number) is not in the index; for a prefix step,
// no key begins with the text.
inline constexpr Result kKeyNotFound = 122;
// There is no further key in the requested direction.
inline constexpr Result kNoMoreKeys = 123;
// The key is already there and the index holds unique keys.
inline constexpr Result kKeyExists = 124;
// The key text is longer than the index's keys (when adding: not exactly as long).
inline constexpr Result kBadKeyLength = 125;

// The file is not a dBASE III character index that this component can use:
// shorter than a header block, or a header whose key length, key record size
// or keys per block do not fit together. Files in the older dBASE II layout
// are refused this way too.
inline constexpr Result kNotAnIndex = 130;
// The index's key length differs from the one the caller asked for.
inline constexpr Result kWrongKeyLength = 131;
// The index's keys are not character keys (key type other than 0).
inline constexpr Result kWrongKeyType = 132;
// The tree is damaged: the file is shorter than its header says, the root is
// 0 or beyond the file, a block holds more keys than fit, a child pointer
// leads beyond the file or back up the tree, or a walk visits more blocks than
// the file has. Nothing is written once damage has been seen.
inline constexpr Result kDamaged = 133;
// The operating system refused a read, write or sync (other than a missing file).
inline constexpr Result kIoError = 134;
// An argument out of range: a record number that is not a whole number from 1
// to 4294967295, an unknown step mode, a key length or key expression that an
// index file cannot hold.
inline constexpr Result kBadArgument = 135;
// All 65535 handles are in use.
inline constexpr Result kNoHandle = 136;
// The bulk builder was given keys out of order, or fewer or more keys than announced.
inline constexpr Result kNotSorted = 137;
// The file has reached the largest block number its header can hold.
inline constexpr Result kFileFull = 138;

}  // namespace ndx
