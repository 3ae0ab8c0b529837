/*
 * Writes and reads encrypted backups as files by joining the encrypting and decrypting streams to
 * file descriptors. Written bytes pass through the sealing stream into a staged file, which takes
 * the target's place only in Finish. The reader derives and checks its key while it is made, so a
 * wrong passphrase shows before the first Read.
 */
#include "backup/encrypted_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <system_error>

namespace backup {
namespace {

// The staged file's failures as this writer has always thrown them.
template <typename Step>
auto AsSystemError(const std::string& target, Step step) {
  try {
    return step();
  } catch (const console::FileWriteError& e) {
    throw std::system_error(e.error_number(), std::generic_category(), target);
  }
}

}  // namespace

bool FileLooksEncrypted(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::uint8_t head[8] = {};
  FdSource source(fd);
  std::size_t got = 0;
  try {
    // A failed read leaves got at 0, so the answer is false and the descriptor is still closed.
    got = ReadFully(source, head, sizeof head);
  } catch (...) {
    got = 0;
  }
  ::close(fd);
  return LooksEncrypted(head, got);
}

// Members are made in the order the class declares them, which matters: sealed_ already writes its
// header through file_ while it is being made.
EncryptedFileWriter::EncryptedFileWriter(const std::string& target, const Secret& passphrase, const KdfCost& cost)
    : staged_(AsSystemError(target, [&] { return std::make_unique<console::StagedFile>(target); })),
      file_(staged_->fd()),
      sealed_(std::make_unique<EncryptingSink>(file_, passphrase, cost)) {}

// The stream goes before the file it writes to; the file, uncommitted, is unlinked.
EncryptedFileWriter::~EncryptedFileWriter() { sealed_.reset(); }

void EncryptedFileWriter::Write(const std::uint8_t* data, std::size_t size) { sealed_->Write(data, size); }

void EncryptedFileWriter::Finish() {
  // done_ is set only after the commit, so a Finish that failed there can be called again; the
  // final chunk is not sealed twice.
  if (done_) return;
  sealed_->Finish();  // the final chunk
  AsSystemError(staged_->target(), [&] { staged_->Commit(); });
  done_ = true;
}

EncryptedFileReader::EncryptedFileReader(const std::string& path, const Secret& passphrase, const KdfCost& limit) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) throw std::system_error(errno, std::generic_category(), path);
  // The destructor does not run for a reader whose constructor throws, so the descriptor is closed
  // here.
  try {
    file_ = std::make_unique<FdSource>(fd_);
    plain_ = std::make_unique<DecryptingSource>(*file_, passphrase, limit);
  } catch (...) {
    ::close(fd_);
    throw;
  }
}

EncryptedFileReader::~EncryptedFileReader() {
  plain_.reset();
  ::close(fd_);
}

}  // namespace backup
