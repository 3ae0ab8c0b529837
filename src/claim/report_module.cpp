// The reports' module: the one part of the suite that links cairo, pango,
// poppler, libxlsxwriter and libjpeg. It shows the programs only these
// two tables; everything it is linked from stays inside it.
#include "attachments/thumbnail.h"
#include "attachments/thumbnail_jpeg.h"
#include "claim/claim_writers.h"

#define BB_MODULE_EXPORT __attribute__((visibility("default")))

extern "C" {

BB_MODULE_EXPORT extern const claim::ClaimWriters bb_claim_writers;
const claim::ClaimWriters bb_claim_writers{claim::WriteClaimReport, claim::WriteClaimSpreadsheet,
                                           claim::WriteClaimFolder};

BB_MODULE_EXPORT extern const attachments::ThumbnailMaker bb_thumbnail_maker;
const attachments::ThumbnailMaker bb_thumbnail_maker{attachments::MadeThumbnailJpeg};

}
