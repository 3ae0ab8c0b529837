/*
 * Tells a type by comparing leading bytes with fixed signatures; input that matches none, an empty
 * one included, is kFile.
 */
#include "attachments/content_type.h"

#include <cstring>

namespace attachments {
namespace {

bool StartsWith(const std::uint8_t* data, std::size_t size, const char* magic, std::size_t length) {
  // The length is tested first, so memcmp does not run past a short input.
  return size >= length && std::memcmp(data, magic, length) == 0;
}

}  // namespace

ContentType TypeOfContent(const std::uint8_t* data, std::size_t size) {
  // A JPEG opens with its start-of-image marker followed by the next marker.
  if (StartsWith(data, size, "\xFF\xD8\xFF", 3)) return ContentType::kJpeg;
  // The longest signature, 8 bytes: kTypeProbeBytes must not be smaller.
  if (StartsWith(data, size, "\x89PNG\r\n\x1A\n", 8)) return ContentType::kPng;
  if (StartsWith(data, size, "%PDF-", 5)) return ContentType::kPdf;
  return ContentType::kFile;
}

std::string TypeName(ContentType type) {
  switch (type) {
    case ContentType::kJpeg:
      return "JPEG";
    case ContentType::kPng:
      return "PNG";
    case ContentType::kPdf:
      return "PDF";
    case ContentType::kFile:
      break;
  }
  return "file";
}

}  // namespace attachments
