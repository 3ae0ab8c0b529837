// Backup files written encrypted: every byte an OutputFile is given goes
// through the passphrase's encrypted stream into the real output, so the
// archive never reaches the disk in the clear.
#pragma once

#include "backup/encrypted_stream.h"
#include "console/output_file.h"

namespace backup {

class EncryptedOutputFiles : public console::OutputFiles {
 public:
  EncryptedOutputFiles(console::OutputFiles& real, const Secret& passphrase, const KdfCost& cost = kBackupKdfCost)
      : real_(real), passphrase_(passphrase), cost_(cost) {}
  std::unique_ptr<console::OutputFile> Create(const std::string& path) override;

 private:
  console::OutputFiles& real_;
  const Secret& passphrase_;
  KdfCost cost_;
};

}  // namespace backup
