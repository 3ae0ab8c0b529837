// A file device that counts every change it is asked to make (a record
// written, a block range written, a sync, a truncation, a file created,
// removed or renamed) and at the k-th one fails it with a chosen code or
// stops the program there.
//
// Stopping stands for the process being killed at that moment: what was
// written before stays, as the operating system keeps it; the k-th change
// itself is made only in part (a block range gets its first half, other
// changes nothing); then it and every later call of the device, reads
// included, throw ProgramStopped. That is no DeviceError, so nothing in the
// programs catches it and the run unwinds out of the test's call.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "console/device_error.h"
#include "support/forwarding_files.h"

namespace testing_support {

struct ProgramStopped {};

// What a change did, for a test that follows a run change by change.
enum class ChangeKind { kRecordWrite, kTruncate, kBlockWrite, kSync, kCreate, kRemove, kRename, kDirectorySync };

class StoppingFileSystem : public ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;

  // The k-th change from now (from 1) stops the program; 0: none does.
  void StopAt(long k) {
    stop_at_ = k == 0 ? 0 : changes_ + k;
    stopped_ = false;
  }
  // The k-th change from now whose path contains `name_part` fails with `code`.
  void FailAt(long k, int code, std::string name_part) {
    fail_countdown_ = k;
    fail_code_ = code;
    fail_name_ = std::move(name_part);
  }
  long changes() const { return changes_; }
  bool stopped() const { return stopped_; }
  // Told after each change that was made, with the path it concerned.
  std::function<void(const std::string& path, ChangeKind kind)> after_change;

  std::unique_ptr<console::RecordFile> OpenRecords(std::string_view name, std::size_t length) override {
    Alive();
    return std::make_unique<Records>(*this, PathOf(name), ForwardingFileSystem::OpenRecords(name, length));
  }
  std::unique_ptr<console::TextFile> CreateText(std::string_view name) override {
    const std::string path = PathOf(name);
    Change(path);
    auto file = ForwardingFileSystem::CreateText(name);
    Made(path, ChangeKind::kCreate);
    return file;
  }
  bool Exists(std::string_view name) override {
    Alive();
    return ForwardingFileSystem::Exists(name);
  }
  std::unique_ptr<console::RandomAccessFile> OpenPath(const std::string& path, console::OpenMode mode) override {
    if (mode == console::OpenMode::kExisting) {
      Alive();
      return std::make_unique<Blocks>(*this, path, ForwardingFileSystem::OpenPath(path, mode));
    }
    Change(path);
    auto file = std::make_unique<Blocks>(*this, path, ForwardingFileSystem::OpenPath(path, mode));
    Made(path, ChangeKind::kCreate);
    return file;
  }
  void RemovePath(const std::string& path) override {
    Change(path);
    ForwardingFileSystem::RemovePath(path);
    Made(path, ChangeKind::kRemove);
  }
  void RenamePath(const std::string& from, const std::string& to) override {
    Change(to);
    ForwardingFileSystem::RenamePath(from, to);
    Made(to, ChangeKind::kRename);
  }
  void SyncDirectoryOf(const std::string& path) override {
    Change(path);
    ForwardingFileSystem::SyncDirectoryOf(path);
    Made(path, ChangeKind::kDirectorySync);
  }

 private:
  void Alive() const {
    if (stopped_) throw ProgramStopped{};
  }
  // Counts a change: true when it is the one at which the program stops
  // (the caller may then make part of it before calling Stop()).
  bool Counts(const std::string& path) {
    Alive();
    ++changes_;
    if (fail_countdown_ > 0 && path.find(fail_name_) != std::string::npos && --fail_countdown_ == 0) {
      throw console::DeviceError(fail_code_);
    }
    return stop_at_ != 0 && changes_ == stop_at_;
  }
  void Change(const std::string& path) {
    if (Counts(path)) Stop();
  }
  void Made(const std::string& path, ChangeKind kind) {
    if (after_change) after_change(path, kind);
  }
  [[noreturn]] void Stop() {
    stopped_ = true;
    throw ProgramStopped{};
  }

  class Records : public ForwardingRecordFile {
   public:
    Records(StoppingFileSystem& owner, std::string path, std::unique_ptr<console::RecordFile> inner)
        : ForwardingRecordFile(std::move(inner)), owner_(owner), path_(std::move(path)) {}
    std::string Read(std::uint32_t n) override {
      owner_.Alive();
      return inner_->Read(n);
    }
    void Write(std::uint32_t n, std::string_view record) override {
      owner_.Change(path_);
      inner_->Write(n, record);
      owner_.Made(path_, ChangeKind::kRecordWrite);
    }
    std::uint32_t RecordCount() override {
      owner_.Alive();
      return inner_->RecordCount();
    }
    void Truncate(std::uint32_t count) override {
      owner_.Change(path_);
      inner_->Truncate(count);
      owner_.Made(path_, ChangeKind::kTruncate);
    }
    bool TryLock() override {
      owner_.Alive();
      return inner_->TryLock();
    }

   private:
    StoppingFileSystem& owner_;
    std::string path_;
  };

  class Blocks : public console::RandomAccessFile {
   public:
    Blocks(StoppingFileSystem& owner, std::string path, std::unique_ptr<console::RandomAccessFile> inner)
        : owner_(owner), path_(std::move(path)), inner_(std::move(inner)) {}
    std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> data) override {
      owner_.Alive();
      return inner_->ReadAt(offset, data);
    }
    void WriteAt(std::uint64_t offset, std::span<const std::uint8_t> data) override {
      if (owner_.Counts(path_)) {
        inner_->WriteAt(offset, data.first(data.size() / 2));  // torn: only its first half arrives
        owner_.Stop();
      }
      inner_->WriteAt(offset, data);
      owner_.Made(path_, ChangeKind::kBlockWrite);
    }
    void Sync() override {
      owner_.Change(path_);
      inner_->Sync();
      owner_.Made(path_, ChangeKind::kSync);
    }
    std::uint64_t Size() override {
      owner_.Alive();
      return inner_->Size();
    }
    void Truncate(std::uint64_t size) override {
      owner_.Change(path_);
      inner_->Truncate(size);
      owner_.Made(path_, ChangeKind::kTruncate);
    }
    std::pair<std::uint64_t, std::uint64_t> Identity() override {
      owner_.Alive();
      return inner_->Identity();
    }

   private:
    StoppingFileSystem& owner_;
    std::string path_;
    std::unique_ptr<console::RandomAccessFile> inner_;
  };

  long changes_ = 0;
  long stop_at_ = 0;
  bool stopped_ = false;
  long fail_countdown_ = 0;
  int fail_code_ = 0;
  std::string fail_name_;
};

}  // namespace testing_support
