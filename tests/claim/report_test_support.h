// For the tests of the claim report and the backup: the poppler and tar
// tools run on the files written, a catalog at any level with captions of
// its own, and output files that fail like a full disk.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "console/device_error.h"
#include "kardo/search/search_test_support.h"
#include "support/screen_text.h"
#include "catalog/header_file.h"
#include "console/output_file.h"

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
class FullDiskOutputs : public console::OutputFiles {
 public:
  explicit FullDiskOutputs(std::size_t limit) : limit_(limit) {}
  std::unique_ptr<console::OutputFile> Create(const std::string& path) override {
    return std::make_unique<Failing>(real_.Create(path), *this);
  }

 private:
  class Failing : public console::OutputFile {
   public:
    Failing(std::unique_ptr<console::OutputFile> real, FullDiskOutputs& owner)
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
    std::unique_ptr<console::OutputFile> real_;
    FullDiskOutputs& owner_;
  };

  console::PosixOutputFiles real_;
  std::size_t limit_;
  std::size_t written_ = 0;
};

// The search's TOTAL VALUE over every saved entry: a LINE - DSK search for
// the VALUE of at least -9999999, which every entry has.
inline std::string SearchTotal(KardoHarness& h) {
  h.Run("3 Enter Enter Enter Enter Enter -9999999 F2 F2 F2 F2 F2 F6 Enter");
  std::string screen;
  for (int row = 1; row <= console::kRows; ++row) screen += testing_support::RowText(h.screen(), row) + "\n";
  EXPECT_TRUE(h.Shows("NO OTHER MATCHES FOUND")) << screen;
  std::string total = h.Text(19, 48, 25);  // "TOTAL VALUE: $   4,546.35"
  total.erase(std::remove(total.begin() + 13, total.end(), ' '), total.end());
  return total.substr(13);
}

// Every word box of every page, from pdftotext -bbox.
struct Box {
  int page;
  double x0, y0, x1, y1;
  std::string word;
};

inline std::vector<Box> WordBoxes(const std::string& pdf) {
  const std::string xml = Output("pdftotext -bbox " + Quoted(pdf) + " - 2>/dev/null");
  std::vector<Box> boxes;
  int page = 0;
  const std::regex word(
      R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  std::size_t pos = 0;
  while (pos < xml.size()) {
    const std::size_t next_page = xml.find("<page ", pos);
    const std::size_t next_word = xml.find("<word ", pos);
    if (next_word == std::string::npos) break;
    if (next_page != std::string::npos && next_page < next_word) {
      ++page;
      pos = next_page + 6;
      continue;
    }
    const std::size_t end = xml.find("</word>", next_word) + 7;
    std::smatch m;
    const std::string one = xml.substr(next_word, end - next_word);
    if (std::regex_match(one, m, word)) {
      boxes.push_back({page, std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), m[5]});
    }
    pos = end;
  }
  return boxes;
}

// The names of the files in `dir`, sorted.
inline std::vector<std::string> FilesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace report_test
