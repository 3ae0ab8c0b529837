// The thumbnail made in the module: thumbnail.cpp is linked into it, not
// into the programs.
#include "attachments/thumbnail_jpeg.h"

#include "console/program_module.h"

namespace attachments {

std::string ThumbnailJpegOfFile(const std::string& path, int max_side, int quality) {
  try {
    const auto* maker =
        static_cast<const ThumbnailMaker*>(console::ModuleSymbol(console::ReportModulePath(), kThumbnailMakerSymbol));
    return maker->jpeg_of_file(path, max_side, quality);
  } catch (const console::ModuleMissing&) {
    return {};  // shown as a photo without a thumbnail
  }
}

}  // namespace attachments
