// A file of the household copied into an output as it is: an attachment
// into the claim folder, the workbook libxlsxwriter made into the
// spreadsheet's output.
#pragma once

#include <string>

#include "console/output_file.h"

namespace claim {

// Streams the file at `path` (a link is not followed) into `output`, in
// pieces, so that its size never reaches memory; failures throw
// DeviceError naming the file.
void CopyFileInto(const std::string& path, console::OutputFile& output);

}  // namespace claim
