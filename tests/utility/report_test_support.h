// For the tests of the claim report and the backup: the poppler and tar
// tools run on the files written, a catalog at any level with captions of
// its own, and output files that fail like a full disk.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "console/device_error.h"
#include "kardo/search/search_test_support.h"
#include "catalog/header_file.h"
#include "utility/output_file.h"

namespace report_test {

using search_testing::Item;
using testing_support::KardoHarness;

inline bool HaveTool(const std::string& tool) {
  return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// What `command` writes on its standard output; `status` its exit status.
inline std::string Output(const std::string& command, int* status = nullptr) {
  FILE* pipe = popen(command.c_str(), "r");
  std::string text;
  if (pipe == nullptr) return text;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
  const int rc = pclose(pipe);
  if (status) *status = rc;
  return text;
}

inline std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// The text of page `page` of a PDF as pdftotext reads it (0: every page).
inline std::string PdfText(const std::string& pdf, int page = 0) {
  const std::string pages = page ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
  return Output("pdftotext -enc UTF-8" + pages + " " + Quoted(pdf) + " - 2>/dev/null");
}

inline int PdfPages(const std::string& pdf) {
  const std::string info = Output("pdfinfo " + Quoted(pdf) + " 2>/dev/null");
  const std::size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

inline std::string Padded14(const std::string& text) {
  std::string record = text;
  record.resize(catalog::kHeaderRecordLength, ' ');
  return record;
}

// The catalog KARDO at `level` in the harness's directory, the captions of
// OWNER(s) and LOCATION set to "WHO" and "ROOM".
inline void WriteCatalogWithCaptions(KardoHarness& h, std::int16_t level, const std::vector<Item>& items) {
  search_testing::WriteCatalog(h, level, items);
  catalog::HeaderFile header(h.files, "KARDO.INV");
  header.Write(7, Padded14("WHO"));
  header.Write(8, Padded14("ROOM"));
}

// Real output files whose writes fail with "disk full" once `limit` bytes
// are written in all.
class FullDiskOutputs : public utility::OutputFiles {
 public:
  explicit FullDiskOutputs(std::size_t limit) : limit_(limit) {}
  std::unique_ptr<utility::OutputFile> Create(const std::string& path) override {
    return std::make_unique<Failing>(real_.Create(path), *this);
  }

 private:
  class Failing : public utility::OutputFile {
   public:
    Failing(std::unique_ptr<utility::OutputFile> real, FullDiskOutputs& owner)
        : real_(std::move(real)), owner_(owner) {}
    void Write(std::string_view bytes) override {
      if (owner_.written_ + bytes.size() > owner_.limit_) {
        real_->Write(bytes.substr(0, owner_.limit_ - owner_.written_));
        owner_.written_ = owner_.limit_;
        throw console::DeviceError(console::error_code::kDiskFull, "cannot write: No space left on device");
      }
      owner_.written_ += bytes.size();
      real_->Write(bytes);
    }
    void Commit() override { real_->Commit(); }

   private:
    std::unique_ptr<utility::OutputFile> real_;
    FullDiskOutputs& owner_;
  };

  utility::PosixOutputFiles real_;
  std::size_t limit_;
  std::size_t written_ = 0;
};

// The names of the files in `dir`, sorted.
inline std::vector<std::string> FilesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace report_test
