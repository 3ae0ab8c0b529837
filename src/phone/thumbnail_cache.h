// The small JPEGs the pages show of an entry's photos, made on the server
// with the claim report's decoder at reduced scale (a phone never loads a
// full photo unless it is tapped), and kept in memory within a bound.
#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace phone {

// Longer side of a page's thumbnail in pixels: three to a row of a
// 390-point phone screen at three pixels a point.
inline constexpr int kPageThumbnailSide = 360;
inline constexpr int kPageThumbnailQuality = 80;
// What the cache may hold in all (about 800 thumbnails).
inline constexpr std::size_t kThumbnailCacheBytes = 24u * 1024 * 1024;

class ThumbnailCache {
 public:
  explicit ThumbnailCache(std::size_t bound = kThumbnailCacheBytes) : bound_(bound) {}

  // The JPEG thumbnail of the photo at `path`; empty when it is not a
  // readable photo. A file changed since (its size or time) is made again.
  std::shared_ptr<const std::string> Of(const std::string& path);

  std::size_t bytes() const;

 private:
  struct Item {
    std::string key;
    std::shared_ptr<const std::string> jpeg;
  };
  void PutLocked(const std::string& key, std::shared_ptr<const std::string> jpeg);

  const std::size_t bound_;
  mutable std::mutex mutex_;
  std::list<Item> recent_;  // most recently used first
  std::map<std::string, std::list<Item>::iterator> by_key_;
  std::size_t bytes_ = 0;
};

}  // namespace phone
