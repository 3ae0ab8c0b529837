#include "backup/encrypted_output.h"

namespace backup {
namespace {

// The sealed chunks handed to the real output file.
class OutputSink : public ByteSink {
 public:
  explicit OutputSink(console::OutputFile& file) : file_(file) {}
  void Write(const std::uint8_t* data, std::size_t size) override {
    file_.Write(std::string_view(reinterpret_cast<const char*>(data), size));
  }
  void Finish() override {}

 private:
  console::OutputFile& file_;
};

class EncryptedOutput : public console::OutputFile {
 public:
  EncryptedOutput(std::unique_ptr<console::OutputFile> real, const Secret& passphrase, const KdfCost& cost)
      : real_(std::move(real)), sink_(*real_), sealed_(sink_, passphrase, cost) {}
  void Write(std::string_view bytes) override {
    sealed_.Write(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
  // The final chunk first: without it a reader refuses the file as cut short.
  void Commit() override {
    sealed_.Finish();
    real_->Commit();
  }

 private:
  std::unique_ptr<console::OutputFile> real_;
  OutputSink sink_;
  EncryptingSink sealed_;
};

}  // namespace

std::unique_ptr<console::OutputFile> EncryptedOutputFiles::Create(const std::string& path) {
  return std::make_unique<EncryptedOutput>(real_.Create(path), passphrase_, cost_);
}

}  // namespace backup
