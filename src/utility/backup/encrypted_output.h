// Backup files written encrypted: every byte an OutputFile is given goes
// through the passphrase's encrypted stream into the real output, so the
// archive never reaches the disk in the clear.
#pragma once

#include "attachments/encrypted_stream.h"
#include "utility/output_file.h"

namespace utility::backup {

class EncryptedOutputFiles : public OutputFiles {
 public:
  EncryptedOutputFiles(OutputFiles& real, const attachments::Secret& passphrase,
                       const attachments::KdfCost& cost = attachments::kBackupKdfCost)
      : real_(real), passphrase_(passphrase), cost_(cost) {}
  std::unique_ptr<OutputFile> Create(const std::string& path) override;

 private:
  OutputFiles& real_;
  const attachments::Secret& passphrase_;
  attachments::KdfCost cost_;
};

}  // namespace utility::backup
