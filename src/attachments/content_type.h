// What an attached file holds, told by its first bytes, never by its name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace attachments {

enum class ContentType { kJpeg, kPng, kPdf, kFile };

// Enough leading bytes to tell every type apart.
inline constexpr std::size_t kTypeProbeBytes = 8;

ContentType TypeOfContent(const std::uint8_t* data, std::size_t size);

// "JPEG", "PNG", "PDF", "file".
std::string TypeName(ContentType type);

// Whether the report draws the type as a photo.
inline bool IsPhotoType(ContentType type) { return type == ContentType::kJpeg || type == ContentType::kPng; }

}  // namespace attachments
