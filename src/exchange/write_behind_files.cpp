#include "exchange/write_behind_files.h"

#include <algorithm>
#include <span>
#include <vector>

#include "catalog/record_fields.h"

namespace exchange {

// Bytes per write when a stretch of consecutive records is put on disk.
constexpr std::size_t kRunBytes = std::size_t{1} << 20;
// Records held in memory per file before they are put on disk ahead of
// Commit(), so that a long import needs little memory.
constexpr std::size_t kRecordsHeld = std::size_t{1} << 16;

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
  // The file's records in one read, the held ones laid over them: the
  // catalog reads ahead of the entry it links, mostly past the file's end.
  std::uint32_t ReadMany(std::uint32_t first, std::uint32_t count, char* out) {
    const std::uint32_t got = file_->ReadMany(first, count, out);
    for (auto held = held_.lower_bound(first); held != held_.end() && held->first - first < got; ++held) {
      std::copy(held->second.begin(), held->second.end(), out + std::size_t{held->first - first} * length_);
    }
    return got;
  }
  void Write(std::uint32_t n, std::string_view record) {
    std::string whole(record.substr(0, length_));
    whole.resize(length_, '\0');
    held_[n] = std::move(whole);
    if (held_.size() >= kRecordsHeld) Flush();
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

  // Writes every record held, each stretch of consecutive records in as
  // few writes as kRunBytes allows, and syncs the file once. A write that
  // fails part way may leave part of a stretch: the import's journal cuts
  // the file back.
  void Flush() {
    if (held_.empty()) return;
    const std::unique_ptr<console::RandomAccessFile> file =
        real_.OpenPath(real_.PathOf(name_), console::OpenMode::kCreate);
    std::string run;
    std::uint32_t first = 0;
    auto put_run = [&] {
      file->WriteAt(std::uint64_t{first - 1} * length_,
                    std::span(reinterpret_cast<const std::uint8_t*>(run.data()), run.size()));
      run.clear();
    };
    for (const auto& [n, record] : held_) {
      if (!run.empty() && (n != first + run.size() / length_ || run.size() >= kRunBytes)) put_run();
      if (run.empty()) first = n;
      run += record;
    }
    put_run();
    file->Sync();
    held_.clear();
  }

 private:
  console::FileSystem& real_;
  std::string name_;
  std::size_t length_;
  std::unique_ptr<console::RecordFile> file_;
  std::map<std::uint32_t, std::string> held_;
};

namespace {

// What the catalog code holds: a view of the shared held file.
class HeldRecords : public console::RecordFile {
 public:
  explicit HeldRecords(std::shared_ptr<WriteBehindFiles::HeldFile> file) : file_(std::move(file)) {}
  std::size_t record_length() const override { return file_->length(); }
  std::string Read(std::uint32_t n) override { return file_->Read(n); }
  std::uint32_t ReadMany(std::uint32_t first, std::uint32_t count, char* out) override {
    return file_->ReadMany(first, count, out);
  }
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

}  // namespace exchange
