/*
 * Maps small numbers to open index files and checks handles and arguments before passing each
 * operation to NdxFile. Every handle owns a cursor, while handles on the same file share one
 * NdxFile. AddKey, DeleteKey and Step send their results through Noted, which remembers damaged
 * files by identity; Open consults that set, so closing a damaged file does not make it usable
 * again.
 */
#include "catalog/ndx/ndx_kit.h"

namespace ndx {
namespace {

// The kit adds ".NDX" to a name whose last part has no extension.
std::string WithExtension(std::string_view file_name) {
  std::string name(file_name);
  std::size_t last_part = name.find_last_of('/');
  last_part = last_part == std::string::npos ? 0 : last_part + 1;
  if (name.find('.', last_part) == std::string::npos) name += ".NDX";
  return name;
}

}  // namespace

Kit::OpenIndex* Kit::Find(Handle handle) {
  auto found = open_.find(handle);
  return found == open_.end() ? nullptr : &found->second;
}

NdxFile* Kit::File(Handle handle) {
  OpenIndex* index = Find(handle);
  return index == nullptr ? nullptr : index->file.get();
}

// A file already open under another handle is shared, so that both handles
// see the same blocks.
std::shared_ptr<NdxFile> Kit::SharedFileFor(std::unique_ptr<NdxFile> opened) {
  // The identity comes from an opened file, so the file is opened first and compared afterwards.
  // When a match is found, the new NdxFile is destroyed on return and the older one is used.
  auto identity = opened->Identity();
  for (auto& [handle, index] : open_) {
    if (index.file->Identity() == identity) return index.file;
  }
  return std::shared_ptr<NdxFile>(std::move(opened));
}

Result Kit::Open(std::string_view file_name, int key_length, Handle& handle) {
  handle = 0;
  Handle free_handle = 1;
  // The map is sorted, so the first mismatch is the lowest gap: with 1, 2 and 4 in use the new
  // handle is 3.
  for (const auto& [used, index] : open_) {
    if (used != free_handle) break;
    ++free_handle;
  }
  // With all 65535 handles in use the 16-bit counter wraps to 0, the value that means no handle.
  if (free_handle == 0) return kNoHandle;
  if (key_length < 1 || key_length > kMaxKeyLength) return kBadArgument;
  std::unique_ptr<NdxFile> file;
  OpenOptions options;
  options.key_length = key_length;
  options.cache_blocks = options_.cache_blocks;
  options.files = options_.files;
  Result r = NdxFile::Open(WithExtension(file_name), options, file);
  if (r != kDone) return r;
  if (damaged_.count(file->Identity()) != 0) return kDamaged;
  open_[free_handle] = OpenIndex{SharedFileFor(std::move(file)), Cursor()};
  handle = free_handle;
  return kDone;
}

Result Kit::Close(Handle handle) {
  // The shared file lives on until the last handle to it is erased.
  if (open_.erase(handle) == 0) return kNotOpen;
  return kDone;
}

Result Kit::AddKey(Handle handle, std::string_view key, std::uint32_t record) {
  OpenIndex* index = Find(handle);
  if (index == nullptr) return kNotOpen;
  if (key.size() != static_cast<std::size_t>(index->file->layout().key_length)) return kBadKeyLength;
  if (record == 0) return kBadArgument;
  return Noted(*index, index->file->Insert(key, record, &index->cursor));
}

Result Kit::DeleteKey(Handle handle, std::string_view key, std::uint32_t record) {
  OpenIndex* index = Find(handle);
  if (index == nullptr) return kNotOpen;
  std::size_t length = static_cast<std::size_t>(index->file->layout().key_length);
  if (key.size() > length) return kBadKeyLength;
  if (record == 0) return kBadArgument;
  std::string padded(key);
  // Stored keys have full length, so "LAMP" gets 36 blanks in an index of 40-byte keys before the
  // exact match.
  padded.resize(length, ' ');
  return Noted(*index, index->file->Erase(padded, record, &index->cursor));
}

Result Kit::Step(Handle handle, std::string& key, std::uint32_t& record, int mode) {
  OpenIndex* index = Find(handle);
  if (index == nullptr) return kNotOpen;
  NdxFile& file = *index->file;
  Cursor& cursor = index->cursor;
  Entry found;
  // Stays the result when `mode` matches no case.
  Result r = kBadArgument;
  switch (mode) {
    case kStepFirst:
      r = file.First(cursor, &found);
      break;
    case kStepPrevious:
      r = file.Previous(cursor, &found);
      break;
    case kStepFind:
      r = file.Seek(cursor, key, &found);
      break;
    case kStepNext:
      r = file.Next(cursor, &found);
      break;
    case kStepLast:
      r = file.Last(cursor, &found);
      break;
    default:
      break;
  }
  // The search text in `key` and the caller's `record` are replaced only on success, which is why
  // the step fills a separate entry.
  if (r == kDone) {
    key = std::move(found.key);
    record = found.record;
  }
  return Noted(*index, r);
}

Result Kit::Noted(const OpenIndex& index, Result r) {
  // The file's own flag is tested too, so damage is remembered even when the operation reports a
  // different result.
  if (r == kDamaged || index.file->damaged()) damaged_.insert(index.file->Identity());
  return r;
}

Result Kit::Sync(Handle handle) {
  OpenIndex* index = Find(handle);
  if (index == nullptr) return kNotOpen;
  return index->file->Sync();
}

}  // namespace ndx
