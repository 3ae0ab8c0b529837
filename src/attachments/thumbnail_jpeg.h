// A photo's thumbnail as JPEG bytes, for the phone's pages: made in the
// reports' module (console/program_module.h), so that a caller needs
// neither cairo nor libjpeg.
#pragma once

#include <string>

namespace attachments {

// The thumbnail of the photo at `path`, its longer side at most
// `max_side`, as a JPEG of `quality`; empty when the file is no photo, is
// unreadable, or the module is missing.
std::string ThumbnailJpegOfFile(const std::string& path, int max_side, int quality);

// What the module gives for it: the address of its function, under the
// name kThumbnailMakerSymbol.
struct ThumbnailMaker {
  decltype(&ThumbnailJpegOfFile) jpeg_of_file;
};
inline constexpr const char* kThumbnailMakerSymbol = "bb_thumbnail_maker";

}  // namespace attachments
