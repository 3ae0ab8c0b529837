#include "utility/write_behind_files.h"

#include <algorithm>
#include <vector>

#include "catalog/record_fields.h"

namespace utility {

// Records per write when a run of consecutive records is put on disk.
constexpr std::uint32_t kRecordsPerRun = 1024;
// Records held in memory per file before the whole runs among them are put
// on disk ahead of Commit(), so that a long import needs little memory.
constexpr std::size_t kRecordsHeld = 64 * kRecordsPerRun;

class WriteBehindFiles::HeldFile {
 public:
  HeldFile(console::FileSystem& real, std::string name, std::size_t length)
      : real_(real), name_(std::move(name)), length_(length), file_(real.OpenRecords(name_, length)) {}

  std::size_t length() const { return length_; }
  const std::string& name() const { return name_; }

  std::string Read(std::uint32_t n) {
    const auto held = held_.find(n);
    return held != held_.end() ? held->second : file_->Read(n);
  }
  void Write(std::uint32_t n, std::string_view record) {
    std::string whole(record.substr(0, length_));
    whole.resize(length_, '\0');
    held_[n] = std::move(whole);
    if (held_.size() >= next_early_put_) {
      Put(held_, true);
      next_early_put_ = held_.size() + kRecordsHeld;
    }
  }
  std::uint32_t RecordCount() {
    const std::uint32_t on_disk = file_->RecordCount();
    return held_.empty() ? on_disk : std::max(on_disk, held_.rbegin()->first);
  }

  // The records past `count` are dropped, held or on disk.
  void Truncate(std::uint32_t count) {
    held_.erase(held_.upper_bound(count), held_.end());
    if (file_->RecordCount() > count) file_->Truncate(count);
  }
  bool TryLock() { return file_->TryLock(); }

  void Flush() { Put(held_, false); }

 private:
  // Writes `records`, whole aligned runs through a file opened with the
  // length of a run, the rest one by one unless `whole_runs_only`; every
  // record written leaves the map.
  void Put(std::map<std::uint32_t, std::string>& records, bool whole_runs_only) {
    std::unique_ptr<console::RecordFile> runs;
    auto it = records.begin();
    while (it != records.end()) {
      const std::uint32_t n = it->first;
      if ((n - 1) % kRecordsPerRun == 0 && RunIsComplete(records, it)) {
        if (!runs) runs = real_.OpenRecords(name_, length_ * kRecordsPerRun);
        std::string run;
        run.reserve(length_ * kRecordsPerRun);
        for (std::uint32_t i = 0; i < kRecordsPerRun; ++i) run += (it++)->second;
        runs->Write((n - 1) / kRecordsPerRun + 1, run);
        records.erase(records.find(n), it);
      } else if (whole_runs_only) {
        ++it;
      } else {
        file_->Write(n, it->second);
        it = records.erase(it);
      }
    }
  }

  static bool RunIsComplete(const std::map<std::uint32_t, std::string>& records,
                            std::map<std::uint32_t, std::string>::iterator it) {
    const std::uint32_t first = it->first;
    for (std::uint32_t i = 0; i < kRecordsPerRun; ++i, ++it) {
      if (it == records.end() || it->first != first + i) return false;
    }
    return true;
  }

  console::FileSystem& real_;
  std::string name_;
  std::size_t length_;
  std::unique_ptr<console::RecordFile> file_;
  std::size_t next_early_put_ = kRecordsHeld;
  std::map<std::uint32_t, std::string> held_;
};

namespace {

// What the catalog code holds: a view of the shared held file.
class HeldRecords : public console::RecordFile {
 public:
  explicit HeldRecords(std::shared_ptr<WriteBehindFiles::HeldFile> file) : file_(std::move(file)) {}
  std::size_t record_length() const override { return file_->length(); }
  std::string Read(std::uint32_t n) override { return file_->Read(n); }
  void Write(std::uint32_t n, std::string_view record) override { file_->Write(n, record); }
  std::uint32_t RecordCount() override { return file_->RecordCount(); }
  void Truncate(std::uint32_t count) override { file_->Truncate(count); }
  bool TryLock() override { return file_->TryLock(); }

 private:
  std::shared_ptr<WriteBehindFiles::HeldFile> file_;
};

}  // namespace

std::unique_ptr<console::RecordFile> WriteBehindFiles::OpenRecords(std::string_view name, std::size_t record_length) {
  const std::string key = catalog::TrimRight(name) + "/" + std::to_string(record_length);
  auto& file = files_[key];
  if (!file) {
    file = std::make_shared<HeldFile>(real_, catalog::TrimRight(name), record_length);
    order_.push_back(file);
  }
  return std::make_unique<HeldRecords>(file);
}

void WriteBehindFiles::Commit(std::string_view last) {
  const std::string last_name = catalog::TrimRight(last);
  std::stable_partition(order_.begin(), order_.end(),
                        [&](const std::shared_ptr<HeldFile>& file) { return file->name() != last_name; });
  for (const auto& file : order_) file->Flush();
}

}  // namespace utility
