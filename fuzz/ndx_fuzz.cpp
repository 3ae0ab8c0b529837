// Fuzz target for the NDX component.
//
// The first byte picks what the rest of the input is (by its value modulo 4):
//   0: a file image. It is opened, walked both ways, searched, and a
//      few keys are added and deleted in it; every result is a code, and a
//      walk can never yield more entries than the file has room for.
//   2: the same with a journal image beside it (two bytes give the length
//      of the index image, the journal follows): the opening's repair from
//      a journal meets any bytes.
//   1: a script of adds, deletes and steps on a fresh index whose key
//      length comes from the script, checked against a simple model of
//      the key order after every few operations, with the whole tree
//      checked at the end (balanced, exact interior keys, no empty leaf).
//   3: the same script on a file device that stops the program at a change
//      the script's second byte picks: the index opened again holds the
//      keys from before or from after the operation that was stopped, and
//      passes the tree check.
// Any disagreement aborts, so that libFuzzer keeps the input.
//
// The regression test runs every kept input through this same function.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "catalog/ndx/ndx_builder.h"
#include "catalog/ndx/ndx_check.h"
#include "catalog/ndx/ndx_file.h"
#include "catalog/ndx/ndx_journal.h"
#include "support/fault_files.h"

namespace {

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "ndx_fuzz: %s\n", what);
  std::abort();
}

// Reads the input byte by byte; zeros once it runs out.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool more() const { return at_ < size_; }
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::string Text(std::size_t length) {
    std::string out;
    for (std::size_t i = 0; i < length; ++i) out += static_cast<char>(Byte());
    return out;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// A file in the temporary directory, removed again at the end.
class ScratchFile {
 public:
  ScratchFile() {
    const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    path_ = std::string(dir) + "/ndx_fuzz_XXXXXX";
    int fd = mkstemp(path_.data());
    Require(fd >= 0, "cannot make a scratch file");
    close(fd);
  }
  ~ScratchFile() {
    unlink(path_.c_str());
    unlink(ndx::JournalPathOf(path_).c_str());
  }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  void Write(const std::uint8_t* data, std::size_t size) const { WriteTo(path_, data, size); }
  void WriteJournal(const std::uint8_t* data, std::size_t size) const {
    WriteTo(ndx::JournalPathOf(path_), data, size);
  }
  static void WriteTo(const std::string& path, const std::uint8_t* data, std::size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    Require(f != nullptr, "cannot write the scratch file");
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

bool Expected(ndx::Result r) {
  switch (r) {
    case ndx::kDone:
    case ndx::kKeyNotFound:
    case ndx::kNoMoreKeys:
    case ndx::kKeyExists:
    case ndx::kBadKeyLength:
    case ndx::kDamaged:
    case ndx::kBadArgument:
    case ndx::kFileFull:
      return true;
    default:
      return false;
  }
}

// Walks the whole index in one direction; the count of entries is bounded by
// what the blocks of the file can hold.
void Walk(ndx::NdxFile& file, bool forward) {
  std::uint64_t limit = static_cast<std::uint64_t>(file.header().block_count()) *
                        static_cast<std::uint64_t>(file.layout().max_keys);
  ndx::Cursor cursor;
  ndx::Entry entry;
  ndx::Result r = forward ? file.First(cursor, &entry) : file.Last(cursor, &entry);
  std::uint64_t steps = 0;
  while (r == ndx::kDone) {
    Require(++steps <= limit, "a walk yields more entries than the file can hold");
    Require(entry.key.size() == static_cast<std::size_t>(file.layout().key_length), "a key of the wrong length");
    r = forward ? file.Next(cursor, &entry) : file.Previous(cursor, &entry);
  }
  Require(Expected(r), "an unexpected result while walking");
}

void RunImage(Input& in, const std::uint8_t* data, std::size_t size, bool with_journal) {
  ScratchFile scratch;
  if (with_journal) {
    std::size_t length = size >= 2 ? (data[0] | (static_cast<std::size_t>(data[1]) << 8)) : 0;
    std::size_t at = std::min<std::size_t>(2, size);
    length = std::min(length, size - at);
    scratch.Write(data + at, length);
    scratch.WriteJournal(data + at + length, size - at - length);
  } else {
    scratch.Write(data, size);
  }
  std::unique_ptr<ndx::NdxFile> file;
  ndx::OpenOptions options;
  options.cache_blocks = 16;
  ndx::Result r = ndx::NdxFile::Open(scratch.path(), options, file);
  if (r != ndx::kDone) return;
  Walk(*file, true);
  Walk(*file, false);
  int length = file->layout().key_length;
  ndx::Cursor cursor;
  for (int i = 0; i < 4; ++i) {
    std::string prefix = in.Text(in.Byte() % (static_cast<std::size_t>(length) + 2));
    ndx::Entry entry;
    Require(Expected(file->Seek(cursor, prefix, &entry)), "an unexpected result of a seek");
    Require(Expected(file->Next(cursor, &entry)), "an unexpected result of a step");
    Require(Expected(file->Previous(cursor, &entry)), "an unexpected result of a step");
  }
  for (int i = 0; i < 8 && in.more(); ++i) {
    std::string key = in.Text(static_cast<std::size_t>(length));
    std::uint32_t record = in.Byte() + 1u;
    r = (i % 2 == 0) ? file->Insert(key, record, &cursor) : file->Erase(key, record, &cursor);
    Require(Expected(r), "an unexpected result of a change");
    ndx::Entry entry;
    Require(Expected(file->Next(cursor, &entry)), "an unexpected result of a step after a change");
  }
  ndx::TreeReport report;
  Require(Expected(ndx::CheckTree(*file, report)), "an unexpected result of the tree check");
}

// The order the index must hold: by key, equal keys in the order added.
using Entries = std::vector<std::pair<std::string, std::uint32_t>>;

void ModelAdd(Entries& model, const std::string& key, std::uint32_t record) {
  auto at = std::upper_bound(model.begin(), model.end(), key,
                             [](const std::string& k, const auto& e) { return k < e.first; });
  model.insert(at, {key, record});
}

Entries WalkAll(ndx::NdxFile& file) {
  Entries out;
  ndx::Cursor cursor;
  ndx::Entry entry;
  for (ndx::Result r = file.First(cursor, &entry); r == ndx::kDone; r = file.Next(cursor, &entry)) {
    out.emplace_back(entry.key, entry.record);
  }
  return out;
}

// Keys from a small alphabet, so that equal keys and shared prefixes abound.
std::string ScriptKey(Input& in, int length) {
  std::string key(static_cast<std::size_t>(length), ' ');
  std::size_t letters = 1 + in.Byte() % 3;
  for (std::size_t i = 0; i < letters && i < key.size(); ++i) key[i] = static_cast<char>('A' + in.Byte() % 4);
  return key;
}

void RunOperations(Input& in, ndx::NdxFile& index, bool unique, int length, Entries& model, Entries& pending);

// The program stopped while the index held `before` and was to hold
// `after`: opened again, it holds one of the two and is sound.
void CheckAfterStop(const std::string& path, const Entries& before, const Entries& after) {
  std::unique_ptr<ndx::NdxFile> file;
  Require(ndx::NdxFile::Open(path, {}, file) == ndx::kDone, "the index does not open after a stop");
  Entries now = WalkAll(*file);
  Require(now == before || now == after, "after a stop the index holds other keys than before or after");
  ndx::TreeReport report;
  Require(ndx::CheckTree(*file, report) == ndx::kDone, "the tree check failed after a stop");
}

void RunScript(Input& in, bool with_stop) {
  ScratchFile scratch;
  std::uint8_t shape = in.Byte();
  testing_support::FaultFileSystem stopping(console::FileNaming{});
  const int lengths[] = {40, 100, 12, 1};
  int length = lengths[shape % 4];
  bool unique = (shape & 4) != 0;
  Require(ndx::CreateIndex(scratch.path(), ndx::IndexDefinition{length, unique, "KEY"}) == ndx::kDone, "create failed");
  std::unique_ptr<ndx::NdxFile> file;
  ndx::OpenOptions options;
  options.cache_blocks = (shape & 8) ? 0 : 64;
  if (with_stop) {
    options.files = &stopping;
    stopping.StopAt(1 + in.Byte() * 4);
  }
  Entries model;
  Entries pending;  // what the index is to hold once the running operation is through
  try {
    Require(ndx::NdxFile::Open(scratch.path(), options, file) == ndx::kDone, "open of a new index failed");
    RunOperations(in, *file, unique, length, model, pending);
  } catch (const testing_support::ProgramStopped&) {
    file.reset();
    CheckAfterStop(scratch.path(), model, pending);
    return;
  }
  Require(WalkAll(*file) == model, "the index differs from the model at the end");
  ndx::TreeReport report;
  Require(ndx::CheckTree(*file, report) == ndx::kDone, "the tree check failed");
  Require(report.keys == model.size(), "the tree check counts other keys");
  Require(report.empty_leaves == 0, "an empty leaf stayed in the tree");
  Require(report.inexact_separators == 0, "an interior key is not the highest key below it");
}

void RunOperations(Input& in, ndx::NdxFile& index, bool unique, int length, Entries& model, Entries& pending) {
  ndx::NdxFile* file = &index;
  ndx::Cursor cursor;
  std::uint32_t next_record = 1;
  for (int op = 0; in.more() && op < 2000; ++op) {
    std::uint8_t code = in.Byte();
    switch (code % 4) {
      case 0:
      case 1: {
        std::string key = ScriptKey(in, length);
        bool present = std::any_of(model.begin(), model.end(), [&](const auto& e) { return e.first == key; });
        pending = model;
        if (!(unique && present)) ModelAdd(pending, key, next_record);
        ndx::Result r = file->Insert(key, next_record, &cursor);
        Require(r == ((unique && present) ? ndx::kKeyExists : ndx::kDone), "insert result differs from the model");
        if (r == ndx::kDone) {
          ModelAdd(model, key, next_record);
          // The cursor stands on the key just added: one step on and back returns it.
          ndx::Entry entry;
          Require(Expected(file->Next(cursor, &entry)), "an unexpected result of a step");
          Require(file->Previous(cursor, &entry) == ndx::kDone && entry.key == key && entry.record == next_record,
                  "the cursor does not stand on the key just added");
        }
        ++next_record;
        break;
      }
      case 2: {
        if (model.empty()) break;
        std::size_t pick = in.Byte() % model.size();
        auto victim = model[pick];
        pending = model;
        pending.erase(std::find(pending.begin(), pending.end(), victim));
        Require(file->Erase(victim.first, victim.second, &cursor) == ndx::kDone, "erase of a present key failed");
        auto gap = model.erase(std::find(model.begin(), model.end(), victim));
        // The cursor stands in the gap the entry left.
        ndx::Entry entry;
        ndx::Result r = file->Next(cursor, &entry);
        if (gap == model.end()) {
          Require(r == ndx::kNoMoreKeys, "a step after the last key's delete found a key");
        } else {
          Require(r == ndx::kDone && entry.key == gap->first && entry.record == gap->second,
                  "the cursor does not stand where the deleted key was");
        }
        break;
      }
      case 3: {
        pending = model;
        std::string key = ScriptKey(in, length);
        std::uint32_t record = in.Byte() + 1u;
        bool present = std::find(model.begin(), model.end(), std::make_pair(key, record)) != model.end();
        if (!present) Require(file->Erase(key, record, &cursor) == ndx::kKeyNotFound, "erase of a missing key");
        std::string prefix = key.substr(0, 1 + in.Byte() % key.size());
        ndx::Entry entry;
        auto first = std::find_if(model.begin(), model.end(),
                                  [&](const auto& e) { return e.first.compare(0, prefix.size(), prefix) == 0; });
        ndx::Result r = file->Seek(cursor, prefix, &entry);
        if (first == model.end()) {
          Require(r == ndx::kKeyNotFound, "a seek found a key the model does not have");
        } else {
          Require(r == ndx::kDone && entry.key == first->first && entry.record == first->second,
                  "a seek found another key than the model");
        }
        break;
      }
    }
    if (op % 64 == 63) Require(WalkAll(*file) == model, "the index differs from the model");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Input in(data + 1, size - 1);
  switch (data[0] % 4) {
    case 0: RunImage(in, data + 1, size - 1, false); break;
    case 2: RunImage(in, data + 1, size - 1, true); break;
    case 1: RunScript(in, false); break;
    default: RunScript(in, true); break;
  }
  return 0;
}
