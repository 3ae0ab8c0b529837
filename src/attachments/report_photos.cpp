/*
 * Sorts one entry's attachments into what the report draws, counts or names, and words its summary
 * lines. Photos are told from other files by the type each attachment already carries.
 */
#include "attachments/report_photos.h"

#include <algorithm>

#include "console/concat.h"

namespace attachments {

ReportAttachments ForReport(const AttachmentStore& store, std::uint32_t entry, const std::vector<Attachment>& list) {
  ReportAttachments shown;
  for (const Attachment& a : list) {
    if (!IsPhotoType(a.type)) {
      shown.other_names.push_back(a.name);
    } else if (shown.photo_paths.size() < kThumbnailsPerEntry) {
      shown.photo_paths.push_back(store.PathOf(entry, a.name));
    } else {
      ++shown.more_photos;
    }
  }
  return shown;
}

std::string MorePhotosText(std::size_t more) { return more == 0 ? "" : console::Concat({"+", std::to_string(more), " more"}); }

namespace {

// 12,345: as the report writes its counts.
std::string Grouped(std::size_t n) {
  const std::string digits = std::to_string(n);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where a multiple of three digits remains: 12345 has three left at i = 2. The
    // i > 0 test keeps 123456 from starting with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

}  // namespace

std::string NoPhotoSummary(std::size_t without_photo, std::size_t entries) {
  return Grouped(without_photo) + " of " + Grouped(entries) +
         (without_photo == 1 ? " entries has no photo" : " entries have no photo");
}

std::size_t EntriesWithoutPhoto(const std::vector<std::uint32_t>& entries,
                                const std::map<std::uint32_t, std::vector<Attachment>>& attachments) {
  return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), [&](std::uint32_t entry) {
    auto found = attachments.find(entry);
    // An entry absent from the map counts the same as one holding only other files.
    return found == attachments.end() ||
           std::none_of(found->second.begin(), found->second.end(),
                        [](const Attachment& a) { return IsPhotoType(a.type); });
  }));
}

}  // namespace attachments
