/*
 * Reads a file through one buffer of 65,536 bytes, writing each piece out before the next read; a
 * read of zero bytes ends it.
 */
#include "claim/file_copy.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "backup/data_folder.h"

namespace claim {

void CopyFileInto(const std::string& path, console::OutputFile& output) {
  const auto source = backup::OpenFileSource(path, false);
  std::array<std::uint8_t, 1 << 16> piece{};
  while (const std::size_t n = source->Read(piece.data(), piece.size())) {
    output.Write(std::string_view(reinterpret_cast<const char*>(piece.data()), n));
  }
}

}  // namespace claim
