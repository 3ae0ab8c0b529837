// The files an export writes, named as the user types them (ordinary
// paths; "-" is the standard output; an import's table: import_table.h). An
// export is written as every output file of UTILITY is (console/output_file.h):
// beside its target and renamed over it once complete and on disk, so a
// failed export leaves an earlier file as it was.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

namespace exchange {

// Writes `path` through `write`; "-" writes to `standard_output`. Throws
// UserError when the file cannot be written.
void WriteWholeFile(const std::string& path, std::ostream& standard_output,
                    const std::function<void(std::ostream&)>& write);

}  // namespace exchange
