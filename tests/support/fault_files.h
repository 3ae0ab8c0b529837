// The one file device of tests that breaks: it hands every call to the real
// files and, as a test asks, makes openings, reads or writes of a chosen
// file fail with a device code, counts every change it is asked to make (a
// record written, a block range written, a sync, a truncation, a file
// created, removed or renamed) and fails or stops the program at the k-th
// one, and counts the reads of each file opened by path.
//
// A file is chosen by its name as the programs map it (the last part of its
// path, "KARDO.INV"); an empty name chooses every file.
//
// Stopping stands for the process being killed at that moment: what was
// written before stays, as the operating system keeps it; the k-th change
// itself is made only in part (a block range gets its first half, other
// changes nothing); then it and every later call of the device, reads
// included, throw ProgramStopped. That is no DeviceError, so nothing in the
// programs catches it and the run unwinds out of the test's call.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "console/device_error.h"
#include "support/forwarding_files.h"

namespace testing_support {

struct ProgramStopped {};

// What a change did, for a test that follows a run change by change.
enum class ChangeKind { kRecordWrite, kTruncate, kBlockWrite, kSync, kCreate, kRemove, kRename, kDirectorySync };

struct ReadCounts {
  std::uint64_t calls = 0;
  std::uint64_t bytes = 0;
};

class FaultFileSystem : public ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  static constexpr long kEvery = std::numeric_limits<long>::max();

  // The next `times` openings of `name` (as records, as a text, by path)
  // throw `code`.
  void FailOpening(std::string name, int code, long times = 1) { opening_ = {std::move(name), code, 1, times}; }
  // Reading record `record` of `name` throws `code`, however it is read
  // (alone, or in the middle of a block of records).
  void FailReading(std::string name, std::uint32_t record, int code) {
    record_read_ = {std::move(name), code, 1, kEvery};
    failing_record_ = record;
  }
  // From the `from`-th read of a record of `name` on, every one throws
  // `code`: a disk that gives out in the middle of a run.
  void FailReadsFrom(std::string name, long from, int code) { reads_ = {std::move(name), code, from, kEvery}; }
  // The next `times` writes into `name` (records or block ranges) throw
  // `code`: a full disk.
  void FailWrites(std::string name, int code, long times = kEvery) { writes_ = {std::move(name), code, 1, times}; }

  // A write that would take a file whose name ends in `suffix` past
  // `limit` bytes fails as a full disk fails it; with `breaks`, every
  // change after that fails (57), so that not even an undo gets through.
  void FillDiskAt(std::string suffix, std::uint64_t limit, bool breaks = false) {
    fill_suffix_ = std::move(suffix);
    fill_limit_ = limit;
    breaks_when_full_ = breaks;
  }
  bool full() const { return full_; }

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

  // The reads of the file opened by `path` since the last ResetReads.
  ReadCounts ReadsOf(const std::string& path) const {
    auto found = read_counts_.find(path);
    return found == read_counts_.end() ? ReadCounts{} : found->second;
  }
  void ResetReads() {
    for (auto& [path, counts] : read_counts_) counts = {};
  }

  std::unique_ptr<console::RecordFile> OpenRecords(std::string_view name, std::size_t length) override {
    Alive();
    const std::string path = PathOf(name);
    Opening(path);
    return std::make_unique<Records>(*this, path, ForwardingFileSystem::OpenRecords(name, length));
  }
  std::unique_ptr<console::TextFile> CreateText(std::string_view name) override {
    const std::string path = PathOf(name);
    Alive();
    Opening(path);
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
    Alive();
    Opening(path);
    if (mode == console::OpenMode::kExisting) {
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
  // Calls of one kind that fail: those of the file `name` from the
  // `from`-th on, `times` of them.
  struct Failing {
    std::string name;
    int code = 0;
    long from = 1;
    long times = 0;
    long seen = 0;

    void Call(const std::string& path) {
      if (times == 0 || !Chooses(path)) return;
      if (++seen < from) return;
      --times;
      throw console::DeviceError(code);
    }
    bool Chooses(const std::string& path) const { return name.empty() || LastPart(path) == name; }
  };

  static std::string LastPart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    std::string part = slash == std::string::npos ? path : path.substr(slash + 1);
    while (!part.empty() && part.back() == ' ') part.pop_back();
    return part;
  }

  void Alive() const {
    if (stopped_) throw ProgramStopped{};
  }
  void Opening(const std::string& path) { opening_.Call(path); }
  void RecordRead(const std::string& path, std::uint32_t n) {
    if (n == failing_record_) record_read_.Call(path);
    reads_.Call(path);
  }
  // Counts a change: true when it is the one at which the program stops
  // (the caller may then make part of it before calling Stop()).
  bool Counts(const std::string& path) {
    Alive();
    if (full_ && breaks_when_full_) throw console::DeviceError(console::error_code::kDeviceIoError);
    ++changes_;
    if (fail_countdown_ > 0 && path.find(fail_name_) != std::string::npos && --fail_countdown_ == 0) {
      throw console::DeviceError(fail_code_);
    }
    return stop_at_ != 0 && changes_ == stop_at_;
  }
  void Change(const std::string& path) {
    if (Counts(path)) Stop();
  }
  void Fill(const std::string& path, std::uint64_t end) {
    if (fill_suffix_.empty() || !path.ends_with(fill_suffix_) || end <= fill_limit_) return;
    full_ = true;
    throw console::DeviceError(console::error_code::kDiskFull);
  }
  void Write(const std::string& path) {
    writes_.Call(path);
    Change(path);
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
    Records(FaultFileSystem& owner, std::string path, std::unique_ptr<console::RecordFile> inner)
        : ForwardingRecordFile(std::move(inner)), owner_(owner), path_(std::move(path)) {}
    std::string Read(std::uint32_t n) override {
      owner_.Alive();
      owner_.RecordRead(path_, n);
      return inner_->Read(n);
    }
    void Write(std::uint32_t n, std::string_view record) override {
      owner_.Write(path_);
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
    FaultFileSystem& owner_;
    std::string path_;
  };

  class Blocks : public ForwardingRandomAccessFile {
   public:
    Blocks(FaultFileSystem& owner, std::string path, std::unique_ptr<console::RandomAccessFile> inner)
        : ForwardingRandomAccessFile(std::move(inner)), owner_(owner), path_(std::move(path)),
          counts_(owner.read_counts_[path_]) {}
    std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> data) override {
      owner_.Alive();
      ++counts_.calls;
      const std::size_t got = inner_->ReadAt(offset, data);
      counts_.bytes += got;
      return got;
    }
    void WriteAt(std::uint64_t offset, std::span<const std::uint8_t> data) override {
      owner_.writes_.Call(path_);
      const bool stops_here = owner_.Counts(path_);
      owner_.Fill(path_, offset + data.size());
      if (stops_here) {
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
    FaultFileSystem& owner_;
    std::string path_;
    ReadCounts& counts_;
  };

  Failing opening_;
  Failing record_read_;
  std::uint32_t failing_record_ = 0;
  Failing reads_;
  Failing writes_;
  long changes_ = 0;
  long stop_at_ = 0;
  bool stopped_ = false;
  long fail_countdown_ = 0;
  int fail_code_ = 0;
  std::string fail_name_;
  std::string fill_suffix_;
  std::uint64_t fill_limit_ = 0;
  bool breaks_when_full_ = false;
  bool full_ = false;
  // std::map keeps the counts where they are while paths are added.
  std::map<std::string, ReadCounts> read_counts_;
};

}  // namespace testing_support
