// An encrypted backup as a file: a staged file beside the target
// (console/durable_file.h: mode 0600, only ciphertext ever on disk),
// synced and renamed over the target once whole; read back through the
// decrypting stream.
#pragma once

#include <memory>
#include <string>

#include "backup/byte_stream.h"
#include "backup/encrypted_stream.h"
#include "console/durable_file.h"

namespace backup {

// Whether the file begins as an encrypted backup does (false when it
// cannot be read).
bool FileLooksEncrypted(const std::string& path);

class EncryptedFileWriter : public ByteSink {
 public:
  // Throws std::system_error when the temporary file cannot be made.
  EncryptedFileWriter(const std::string& target, const Secret& passphrase, const KdfCost& cost = kBackupKdfCost);
  // Without Finish, the temporary file is removed and the target untouched.
  ~EncryptedFileWriter() override;
  EncryptedFileWriter(const EncryptedFileWriter&) = delete;
  EncryptedFileWriter& operator=(const EncryptedFileWriter&) = delete;

  void Write(const std::uint8_t* data, std::size_t size) override;
  // Seals the last chunk, syncs, renames over the target, syncs the folder.
  void Finish() override;

 private:
  std::unique_ptr<console::StagedFile> staged_;
  FdSink file_;
  std::unique_ptr<EncryptingSink> sealed_;
  bool done_ = false;
};

class EncryptedFileReader : public ByteSource {
 public:
  // Throws std::system_error when the file cannot be opened, and
  // EncryptionError as DecryptingSource does.
  EncryptedFileReader(const std::string& path, const Secret& passphrase, const KdfCost& limit = kReaderKdfLimit);
  ~EncryptedFileReader() override;
  EncryptedFileReader(const EncryptedFileReader&) = delete;
  EncryptedFileReader& operator=(const EncryptedFileReader&) = delete;

  std::size_t Read(std::uint8_t* out, std::size_t size) override { return plain_->Read(out, size); }

 private:
  int fd_ = -1;
  std::unique_ptr<FdSource> file_;
  std::unique_ptr<DecryptingSource> plain_;
};

}  // namespace backup
