// The files an export writes and an import reads, named as the user types
// them (ordinary paths; "-" is the standard output or input). An export is
// written as every output file of UTILITY is (output_file.h): beside its
// target and renamed over it once complete and on disk, so a failed export
// leaves an earlier file as it was.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

namespace utility {

// Writes `path` through `write`; "-" writes to `standard_output`. Throws
// ExchangeError when the file cannot be written.
void WriteWholeFile(const std::string& path, std::ostream& standard_output,
                    const std::function<void(std::ostream&)>& write);

// The whole content of `path`; "-" reads `standard_input`. Throws
// ExchangeError when the file cannot be read.
std::string ReadWholeFile(const std::string& path, std::istream& standard_input);

}  // namespace utility
