/*
 * Gives an import one stream to read, whether its table is a named file or the standard input.
 * Standard input cannot in general be read twice, so Spool copies it whole into a file beside the
 * catalog before returning. That file loses its name while the stream holds it open, and the
 * system frees its space when the stream is closed.
 */
#include "exchange/import_table.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include "catalog/import_journal.h"
#include "console/terminal_text.h"
#include "console/user_error.h"

namespace exchange {
namespace {

constexpr std::size_t kSpoolPiece = std::size_t{1} << 20;

std::string Reason() { return std::strerror(errno); }

// The standard input copied into `spool`, which is gone from its
// directory once this returns; the stream reads it from its start.
std::unique_ptr<std::istream> Spool(std::istream& standard_input, const std::string& spool) {
  const std::string refusal = "-: the standard input cannot be kept beside the catalog for reading (";
  // A table of the household's valuables is its owner's only.
  const int fd = ::open(spool.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) throw console::UserError(refusal + Reason() + ")");
  // The stream opens the file by name, so this must come before the unlink; afterwards the open
  // stream alone keeps the bytes reachable.
  auto stream = std::make_unique<std::fstream>(spool, std::ios::in | std::ios::out | std::ios::binary);
  ::unlink(spool.c_str());
  ::close(fd);
  if (!*stream) throw console::UserError(refusal + Reason() + ")");
  std::vector<char> piece(kSpoolPiece);
  // The last read usually comes up short and fails, yet its bytes count: with 10 bytes beyond one
  // full piece, the second read fails with gcount 10 and is still written, and the third gets 0
  // and ends the loop.
  while (standard_input.read(piece.data(), static_cast<std::streamsize>(piece.size())) || standard_input.gcount() > 0) {
    // Cleared so that a failed write does not report the reason of some earlier call.
    errno = 0;
    if (!stream->write(piece.data(), standard_input.gcount())) throw console::UserError(refusal + Reason() + ")");
  }
  // The loop ends alike at the end of input and on a read error; only bad() tells a broken input
  // from a complete one.
  if (standard_input.bad()) throw console::UserError("-: the standard input cannot be read");
  if (!stream->flush()) throw console::UserError(refusal + Reason() + ")");
  return stream;
}

}  // namespace

std::unique_ptr<std::istream> OpenImportTable(const std::string& path, std::istream& standard_input,
                                              console::FileSystem& files, const catalog::CatalogNames& names) {
  // The leftover must go before Spool runs, because O_EXCL refuses a name that exists. It is
  // removed for a named table as well.
  const std::string spool = catalog::ImportTemporaryPath(files.PathOf(names.data_file_name), "spool");
  ::unlink(spool.c_str());
  if (path == "-") return Spool(standard_input, spool);
  auto file = std::make_unique<std::ifstream>(path, std::ios::binary);
  if (!*file) throw console::UserError(console::TerminalSafe(path) + ": cannot be read (" + Reason() + ")");
  return file;
}

}  // namespace exchange
