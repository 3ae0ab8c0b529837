// Backup files written encrypted: every byte an OutputFile is given goes
// through the passphrase's encrypted stream into the real output, so the
// archive never reaches the disk in the clear.
#pragma once

#include "attachments/encrypted_stream.h"
#include "console/output_file.h"

namespace utility::backup {

class EncryptedOutputFiles : public console::OutputFiles {
 public:
  EncryptedOutputFiles(console::OutputFiles& real, const attachments::Secret& passphrase,
                       const attachments::KdfCost& cost = attachments::kBackupKdfCost)
      : real_(real), passphrase_(passphrase), cost_(cost) {}
  std::unique_ptr<console::OutputFile> Create(const std::string& path) override;

 private:
  console::OutputFiles& real_;
  const attachments::Secret& passphrase_;
  attachments::KdfCost cost_;
};

}  // namespace utility::backup
