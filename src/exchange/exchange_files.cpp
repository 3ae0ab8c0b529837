#include "exchange/exchange_files.h"

#include <ostream>
#include <streambuf>
#include <vector>

#include "console/terminal_text.h"
#include "console/user_error.h"
#include "console/output_file.h"

namespace exchange {
namespace {

constexpr std::size_t kBufferBytes = 1 << 20;

// "PATH: cannot be written (reason)": the path as typed may hold anything,
// so it is shown escaped.
console::UserError FileRefusal(const std::string& path, const char* what, const std::string& reason) {
  return console::UserError(console::TerminalSafe(path) + ": " + what + " (" + reason + ")");
}

// An ostream's bytes into an OutputFile, a large run per write. A failed
// write throws through the stream (its exceptions include badbit).
class OutputFileBuffer : public std::streambuf {
 public:
  explicit OutputFileBuffer(console::OutputFile& file) : file_(file), buffer_(kBufferBytes) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
  }

 protected:
  int_type overflow(int_type c) override {
    Drain();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  int sync() override {
    Drain();
    return 0;
  }

 private:
  void Drain() {
    file_.Write(std::string_view(pbase(), static_cast<std::size_t>(pptr() - pbase())));
    setp(buffer_.data(), buffer_.data() + buffer_.size());
  }

  console::OutputFile& file_;
  std::vector<char> buffer_;
};

}  // namespace

void WriteWholeFile(const std::string& path, std::ostream& standard_output,
                    const std::function<void(std::ostream&)>& write) {
  if (path == "-") {
    write(standard_output);
    standard_output.flush();
    if (!standard_output) throw console::UserError("-: the standard output cannot be written");
    return;
  }
  try {
    console::PosixOutputFiles outputs;
    const std::unique_ptr<console::OutputFile> file = outputs.Create(path);
    OutputFileBuffer buffer(*file);
    std::ostream out(&buffer);
    out.exceptions(std::ios::badbit);
    write(out);
    out.flush();
    file->Commit();
  } catch (const console::FileWriteError& error) {
    throw FileRefusal(path, "cannot be written", error.reason());
  }
}

}  // namespace exchange
