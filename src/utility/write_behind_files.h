// A file system that holds the record writes of a long run of saves (an
// import) in memory and puts them on disk at Commit(), a run of records per
// write, instead of one synced write per record. Reads see the writes held.
// When Commit() fails, what it had written is taken back: records that
// existed get their old bytes again, records past a file's old end become
// zero bytes (never written), and the error is thrown on.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/files.h"

namespace utility {

class WriteBehindFiles : public console::FileSystem {
 public:
  explicit WriteBehindFiles(console::FileSystem& real) : real_(real) {}

  std::unique_ptr<console::RecordFile> OpenRecords(std::string_view name, std::size_t record_length) override;
  std::unique_ptr<console::TextFile> CreateText(std::string_view name) override { return real_.CreateText(name); }
  bool Exists(std::string_view name) override { return real_.Exists(name); }
  std::string PathOf(std::string_view name) override { return real_.PathOf(name); }

  // Writes every record held, file by file in the order the files were
  // first opened, except the file named `last`, which is written after all
  // the others (the header, whose count must not run ahead of the records).
  void Commit(std::string_view last);

  class HeldFile;

 private:
  console::FileSystem& real_;
  std::map<std::string, std::shared_ptr<HeldFile>> files_;
  std::vector<std::shared_ptr<HeldFile>> order_;
};

}  // namespace utility
