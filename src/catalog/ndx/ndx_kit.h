// The index kit: the handle-based operations the program calls on .NDX files.
//
//   ndx::Kit kit;                          // one per program run
//   ndx::Handle h = 0;
//   ndx::Result r = kit.Open("KARDOX01", 40, h);   // "KARDOX01.NDX"; 2 when missing
//   r = kit.AddKey(h, description40, 17);           // 40-character key, entry 17
//   std::string key = "LAMP";
//   std::uint32_t entry = 0;
//   r = kit.Step(h, key, entry, ndx::kStepFind);    // first key beginning "LAMP"
//   while (r == ndx::kDone) { ...; r = kit.Step(h, key, entry, ndx::kStepNext); }
//   kit.Sync(h);                                    // once, when the change must be durable
//   kit.Close(h);
//
// Every operation returns its result code (ndx_result.h): 0 done, 2 file
// missing, 104 handle not open, 122 not found, 123 no further key, 124 key
// already in a unique index, 125 key of the wrong length, 130 and up the
// kit's own failures (damaged file, refused layout, I/O error, ...).
//
// Each handle has its own position. After AddKey the handle stands on the key
// added; after DeleteKey in the gap the key leaves (step 1 gives the key that
// followed it, step -1 the one before). A freshly opened handle stands before
// the first key. Two handles on the same file share one open file and see
// each other's changes.
//
// Every AddKey and DeleteKey is durable when it returns (the program may
// hand over or be stopped without closing): a stop at any of its writes
// leaves the change whole or undone once the file is opened again. The
// exception is a file whose changes are held for the catalog's redo log
// (NdxFile::HoldChanges): the log makes them durable. A file
// found damaged once stays refused (133) for the run of the kit, also when
// it is opened again.
#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <string>
#include <string_view>

#include "catalog/ndx/ndx_file.h"
#include "catalog/ndx/ndx_result.h"

namespace ndx {

// 0 denotes no open index.
using Handle = std::uint16_t;

// Step modes.
inline constexpr int kStepFirst = -2;     // the first key
inline constexpr int kStepPrevious = -1;  // the key before the current one; 123 before the first
inline constexpr int kStepFind = 0;       // the first key beginning with the given text; 122 when none
inline constexpr int kStepNext = 1;       // the key after the current one; 123 after the last
inline constexpr int kStepLast = 2;       // the last key

struct KitOptions {
  std::size_t cache_blocks = 4096;       // clean blocks kept in memory per open file
  console::FileSystem* files = nullptr;  // the file device; none: the real files
};

class Kit {
 public:
  explicit Kit(KitOptions options = {}) : options_(options) {}
  explicit Kit(console::FileSystem& files) : options_{4096, &files} {}

  // Opens an existing index file; a name whose last part has no "." gets
  // ".NDX". The file's keys must be character keys of `key_length` bytes.
  // On success `handle` is set (from 1); otherwise it is 0 and the result is
  // 2 (missing), 130 (not a dBASE III index, including the dBASE II
  // layout), 131 (other key length), 132 (not character keys), 133
  // (damaged), 134 (cannot be opened for writing) or 136 (no handle free).
  Result Open(std::string_view file_name, int key_length, Handle& handle);
  // Closes the handle: 104 when it is not open.
  Result Close(Handle handle);

  // `key` must be exactly the index's key length (125). `record` is the
  // entry number, from 1 (135 for 0). 124 when the index holds unique keys
  // and already has this key.
  Result AddKey(Handle handle, std::string_view key, std::uint32_t record);
  // Removes `key` with `record`: 122 when the index has no such entry, 125
  // when the key is longer than the index's keys; a shorter key is filled
  // up with blanks, as keys are stored.
  Result DeleteKey(Handle handle, std::string_view key, std::uint32_t record);
  // A record number held as a real would be cut to a whole one on the way
  // in; the caller converts it first, deciding what a fraction stands for.
  template <std::floating_point Real> Result AddKey(Handle, std::string_view, Real) = delete;
  template <std::floating_point Real> Result DeleteKey(Handle, std::string_view, Real) = delete;

  // Moves the handle's position by `mode` (kStepFirst .. kStepLast; 135 for
  // any other). For kStepFind, `key` holds the text to look for, compared
  // over its whole length (trailing blanks included), 125 when longer than
  // the keys; an empty text acts as kStepFirst. On result 0, `key` is
  // replaced by the whole key found and `record` set to its entry number;
  // otherwise both are left as they were. Stepping an empty index gives 123
  // (122 for kStepFind with a text).
  Result Step(Handle handle, std::string& key, std::uint32_t& record, int mode);

  // Every change is durable already; 104 for a handle not open, 133 for a
  // damaged file.
  Result Sync(Handle handle);

  // The open file behind a handle (for block statistics), or nullptr.
  NdxFile* File(Handle handle);

 private:
  struct OpenIndex {
    std::shared_ptr<NdxFile> file;
    Cursor cursor;
  };

  OpenIndex* Find(Handle handle);
  std::shared_ptr<NdxFile> SharedFileFor(std::unique_ptr<NdxFile> opened);
  Result Noted(const OpenIndex& index, Result r);

  KitOptions options_;
  std::map<Handle, OpenIndex> open_;
  // Files (device, inode) found damaged in this run.
  std::set<std::pair<std::uint64_t, std::uint64_t>> damaged_;
};

}  // namespace ndx
