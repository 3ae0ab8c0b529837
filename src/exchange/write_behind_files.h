// A file system that holds the record writes of a long run of saves (an
// import) in memory and puts them on disk at Commit(), a stretch of
// consecutive records per write and one sync per file, instead of one
// synced write per record. Reads see the writes held. The records go to
// disk early once many are held, so memory stays small. What a failed run
// leaves on disk is the caller's to undo (the import's journal,
// catalog/import_journal.h, notes it beforehand).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/files.h"

namespace exchange {

class WriteBehindFiles : public console::FileSystem {
 public:
  explicit WriteBehindFiles(console::FileSystem& real) : real_(real) {}

  std::unique_ptr<console::RecordFile> OpenRecords(std::string_view name, std::size_t record_length) override;
  std::unique_ptr<console::TextFile> CreateText(std::string_view name) override { return real_.CreateText(name); }
  bool Exists(std::string_view name) override { return real_.Exists(name); }
  std::string PathOf(std::string_view name) override { return real_.PathOf(name); }
  // Files by path (the index files and their journals) are not held.
  std::unique_ptr<console::RandomAccessFile> OpenPath(const std::string& path, console::OpenMode mode) override {
    return real_.OpenPath(path, mode);
  }
  void RemovePath(const std::string& path) override { real_.RemovePath(path); }
  void RenamePath(const std::string& from, const std::string& to) override { real_.RenamePath(from, to); }
  void SyncDirectoryOf(const std::string& path) override { real_.SyncDirectoryOf(path); }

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

}  // namespace exchange
