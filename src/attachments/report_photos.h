// What the claim report shows of an entry's attachments: its first few
// photos as thumbnails, "+n more" for the rest, the other files by name;
// and the first page's count of entries without a photo.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "attachments/attachment_store.h"

namespace attachments {

inline constexpr std::size_t kThumbnailsPerEntry = 3;
inline constexpr const char* kUnreadablePhotoText = "unreadable photo";

struct ReportAttachments {
  std::vector<std::string> photo_paths;  // the first kThumbnailsPerEntry photos, by name
  std::size_t more_photos = 0;           // photos beyond those
  std::vector<std::string> other_names;  // PDFs and other files
};

// An entry's attachments (as List gives them) sorted for the report;
// photos are JPEG and PNG by their content.
ReportAttachments ForReport(const AttachmentStore& store, std::uint32_t entry, const std::vector<Attachment>& list);

// "+2 more"; empty for none.
std::string MorePhotosText(std::size_t more);

// "12 of 40 entries have no photo" ("1 of 40 entries has no photo").
std::string NoPhotoSummary(std::size_t without_photo, std::size_t entries);

// How many of the entries have no photo among their attachments.
std::size_t EntriesWithoutPhoto(const std::vector<std::uint32_t>& entries,
                                const std::map<std::uint32_t, std::vector<Attachment>>& attachments);

}  // namespace attachments
