// File systems of tests that change what some calls do and hand every
// other call to another file system (the real files of a directory): the
// base of the test devices that fail, count or stop writes.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "console/files.h"

namespace testing_support {

// Passes each call unchanged to a wrapped object, so a derived class overrides just the calls it
// wants to alter. The two file wrappers own the file they wrap, while the file system wrapper
// either borrows another file system or owns one it builds. Opening returns the inner system's
// file as it is, so a derived class that wants to see reads and writes must also override the
// opening and wrap the result.
class ForwardingRecordFile : public console::RecordFile {
 public:
  explicit ForwardingRecordFile(std::unique_ptr<console::RecordFile> inner) : inner_(std::move(inner)) {}
  std::size_t record_length() const override { return inner_->record_length(); }
  std::string Read(std::uint32_t n) override { return inner_->Read(n); }
  void Write(std::uint32_t n, std::string_view record) override { inner_->Write(n, record); }
  std::uint32_t RecordCount() override { return inner_->RecordCount(); }
  void Truncate(std::uint32_t count) override { inner_->Truncate(count); }
  bool TryLock() override { return inner_->TryLock(); }

 protected:
  // Never checked for null before use, so the constructor needs a real file.
  std::unique_ptr<console::RecordFile> inner_;
};

class ForwardingRandomAccessFile : public console::RandomAccessFile {
 public:
  explicit ForwardingRandomAccessFile(std::unique_ptr<console::RandomAccessFile> inner) : inner_(std::move(inner)) {}
  std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> data) override { return inner_->ReadAt(offset, data); }
  void WriteAt(std::uint64_t offset, std::span<const std::uint8_t> data) override { inner_->WriteAt(offset, data); }
  void Sync() override { inner_->Sync(); }
  std::uint64_t Size() override { return inner_->Size(); }
  void Truncate(std::uint64_t size) override { inner_->Truncate(size); }
  std::pair<std::uint64_t, std::uint64_t> Identity() override { return inner_->Identity(); }

 protected:
  // Derived classes reach it directly to pass on part of a call, as a torn write does with the
  // first half of its data.
  std::unique_ptr<console::RandomAccessFile> inner_;
};

class ForwardingFileSystem : public console::FileSystem {
 public:
  // Borrows `inner`, which must outlive this object; `own_` stays null.
  explicit ForwardingFileSystem(console::FileSystem& inner) : inner_(&inner) {}
  // Forwards to the real files named by `naming`.
  explicit ForwardingFileSystem(console::FileNaming naming)
      : own_(std::make_unique<console::PosixFileSystem>(std::move(naming))), inner_(own_.get()) {}

  // Goes straight to the inner system, so an override of OpenPath here does not see files opened
  // as records.
  std::unique_ptr<console::RecordFile> OpenRecords(std::string_view name, std::size_t length) override {
    return inner_->OpenRecords(name, length);
  }
  std::unique_ptr<console::TextFile> CreateText(std::string_view name) override { return inner_->CreateText(name); }
  bool Exists(std::string_view name) override { return inner_->Exists(name); }
  std::string PathOf(std::string_view name) override { return inner_->PathOf(name); }
  std::unique_ptr<console::RandomAccessFile> OpenPath(const std::string& path, console::OpenMode mode) override {
    return inner_->OpenPath(path, mode);
  }
  void RemovePath(const std::string& path) override { inner_->RemovePath(path); }
  void RenamePath(const std::string& from, const std::string& to) override { inner_->RenamePath(from, to); }
  void SyncDirectoryOf(const std::string& path) override { inner_->SyncDirectoryOf(path); }

 protected:
  // Lets an override call the wrapped system without passing through this class.
  console::FileSystem& inner() { return *inner_; }

 private:
  // Must stay declared before `inner_`, whose initializer reads `own_.get()`; members are
  // initialized in declaration order.
  std::unique_ptr<console::PosixFileSystem> own_;
  console::FileSystem* inner_;
};

}  // namespace testing_support
