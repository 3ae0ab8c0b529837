/*
 * Serves thumbnails from a least-recently-used cache in memory. The map finds an item by key, the
 * list holds the order of use, and one mutex guards both together with the byte count. On a miss
 * Of decodes the photo and passes it to PutLocked, which needs the mutex held.
 */
#include "phone/thumbnail_cache.h"

#include <sys/stat.h>

#include "attachments/thumbnail_jpeg.h"

namespace phone {
namespace {

// The path with what tells a changed file apart.
std::string KeyOf(const std::string& path) {
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0) return {};
  return path + '\n' + std::to_string(st.st_size) + '\n' + std::to_string(st.st_mtim.tv_sec) + '.' +
         std::to_string(st.st_mtim.tv_nsec) + '\n' + std::to_string(st.st_ino);
}

}  // namespace

std::shared_ptr<const std::string> ThumbnailCache::Of(const std::string& path) {
  const std::string key = KeyOf(path);
  if (key.empty()) return std::make_shared<const std::string>();
  {
    std::lock_guard lock(mutex_);
    if (auto found = by_key_.find(key); found != by_key_.end()) {
      // Splicing moves the node without copying it, so the iterator in by_key_ stays valid.
      recent_.splice(recent_.begin(), recent_, found->second);
      return found->second->jpeg;
    }
  }
  // Decoded outside the lock: two requests for one photo may both decode it.
  std::string jpeg = attachments::ThumbnailJpegOfFile(path, kPageThumbnailSide, kPageThumbnailQuality);
  auto shared = std::make_shared<const std::string>(std::move(jpeg));
  std::lock_guard lock(mutex_);
  PutLocked(key, shared);
  return shared;
}

void ThumbnailCache::PutLocked(const std::string& key, std::shared_ptr<const std::string> jpeg) {
  // Another request may have stored the same key meanwhile. A thumbnail above the whole bound is
  // not cached, so the loop below never drops the item just added.
  if (by_key_.count(key) || jpeg->size() > bound_) return;
  recent_.push_front(Item{key, jpeg});
  by_key_[key] = recent_.begin();
  bytes_ += jpeg->size();
  while (bytes_ > bound_) {
    bytes_ -= recent_.back().jpeg->size();
    by_key_.erase(recent_.back().key);
    recent_.pop_back();
  }
}

std::size_t ThumbnailCache::bytes() const {
  std::lock_guard lock(mutex_);
  return bytes_;
}

}  // namespace phone
