#include "backup/encrypted_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "attachments/posix_calls.h"

namespace backup {
bool FileLooksEncrypted(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::uint8_t head[8] = {};
  FdSource source(fd);
  std::size_t got = 0;
  try {
    got = ReadFully(source, head, sizeof head);
  } catch (...) {
    got = 0;
  }
  ::close(fd);
  return LooksEncrypted(head, got);
}

EncryptedFileWriter::EncryptedFileWriter(const std::string& target, const Secret& passphrase, const KdfCost& cost)
    : target_(target), staging_(attachments::ParentFolder(target) + "/.encrypting-XXXXXX") {
  fd_ = ::mkostemp(staging_.data(), O_CLOEXEC);  // mode 0600
  if (fd_ < 0) attachments::ThrowErrno(target);
  try {
    file_ = std::make_unique<FdSink>(fd_);
    sealed_ = std::make_unique<EncryptingSink>(*file_, passphrase, cost);
  } catch (...) {
    ::close(fd_);
    ::unlink(staging_.c_str());
    throw;
  }
}

EncryptedFileWriter::~EncryptedFileWriter() {
  sealed_.reset();
  if (fd_ >= 0) ::close(fd_);
  if (!done_) ::unlink(staging_.c_str());
}

void EncryptedFileWriter::Write(const std::uint8_t* data, std::size_t size) { sealed_->Write(data, size); }

void EncryptedFileWriter::Finish() {
  if (done_) return;
  sealed_->Finish();  // the final chunk, then fsync
  if (::close(fd_) != 0) {
    fd_ = -1;
    attachments::ThrowErrno(target_);
  }
  fd_ = -1;
  if (::rename(staging_.c_str(), target_.c_str()) != 0) attachments::ThrowErrno(target_);
  done_ = true;
  attachments::SyncFolderOf(attachments::ParentFolder(target_));
}

EncryptedFileReader::EncryptedFileReader(const std::string& path, const Secret& passphrase, const KdfCost& limit) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) attachments::ThrowErrno(path);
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
