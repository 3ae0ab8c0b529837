#include "catalog/maintenance/index_check.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalog/ndx/ndx_check.h"
#include "catalog/ndx/ndx_kit.h"
#include "catalog/record_fields.h"
#include "console/concat.h"

namespace catalog {
namespace {

constexpr std::size_t kExamplesPerIndex = 3;

std::string Shown(const KeyEntry& entry) { return console::Concat({"\"", catalog::TrimRight(entry.text()), "\""}); }

void Example(IndexFinding& finding, std::string text) {
  if (finding.examples.size() < kExamplesPerIndex) finding.examples.push_back(std::move(text));
}

KeyEntry EntryOf(const std::uint8_t* key, std::uint32_t record) {
  KeyEntry entry;
  std::copy_n(key, entry.key.size(), entry.key.data());
  entry.record = record;
  return entry;
}

// The keys an index gives, in the order it gives them, against the keys
// the catalog gives it, in either's order: the catalog gives an entry at
// most one key per index, so the key expected of a record number is looked
// up by it, and nothing is sorted but the differences, for the examples to
// come in key order. Neither list is copied.
class KeyComparison {
 public:
  explicit KeyComparison(const KeyList& expected) : expected_(expected), matched_(expected.size(), false) {
    batch_.reserve(kBatch);
    std::uint32_t top = 0;
    for (const KeyEntry& e : expected) top = std::max(top, e.record);
    expected_of_.assign(static_cast<std::size_t>(top) + 1, kNone);
    for (std::size_t i = 0; i < expected.size(); ++i) expected_of_[expected[i].record] = static_cast<std::uint32_t>(i);
  }

  void Take(const KeyEntry& found) {
    batch_.push_back(found);
    if (batch_.size() == kBatch) CompareBatch();
  }
  // The keys taken so far.
  std::uint64_t taken() const { return taken_ + batch_.size(); }

  // The counts and the examples: the keys out of order first, in the
  // index's order, then the keys missing and extra, in key order.
  void Finish(IndexFinding& finding) {
    CompareBatch();
    finding.out_of_order = out_of_order_;
    for (std::string& text : out_of_order_examples_) Example(finding, std::move(text));
    finding.extra = differences_.size();
    for (std::size_t i = 0; i < expected_.size(); ++i) {
      if (!matched_[i]) differences_.emplace_back(expected_[i], true);
    }
    finding.missing = differences_.size() - finding.extra;
    const std::size_t shown = std::min(differences_.size(), kExamplesPerIndex);
    std::partial_sort(differences_.begin(), differences_.begin() + static_cast<std::ptrdiff_t>(shown),
                      differences_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < shown; ++i) {
      const KeyEntry& entry = differences_[i].first;
      const char* kind = differences_[i].second ? "missing: entry " : "extra: entry ";
      Example(finding, kind + std::to_string(entry.record) + " " + Shown(entry));
    }
  }

 private:
  // The keys are compared a batch at a time: the looks-up by record number
  // land all over memory, and a loop that does nothing else lets the
  // processor wait for many of them at once.
  static constexpr std::size_t kBatch = 4096;
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;

  void CompareBatch() {
    for (const KeyEntry& found : batch_) {
      if (taken_ > 0 && CompareKeys(previous_, found) > 0) {
        ++out_of_order_;
        if (out_of_order_examples_.size() < kExamplesPerIndex) {
          out_of_order_examples_.push_back("out of order: " + Shown(found) + " comes after " + Shown(previous_));
        }
      }
      previous_ = found;
      ++taken_;
    }
    for (const KeyEntry& found : batch_) {
      const std::uint32_t i = found.record < expected_of_.size() ? expected_of_[found.record] : kNone;
      if (i != kNone && !matched_[i] && expected_[i] == found) {
        matched_[i] = true;
        continue;
      }
      differences_.emplace_back(found, false);
    }
    batch_.clear();
  }

  const KeyList& expected_;
  std::vector<std::uint32_t> expected_of_;
  std::vector<bool> matched_;
  std::uint64_t taken_ = 0;
  KeyEntry previous_;
  std::uint64_t out_of_order_ = 0;
  std::vector<std::string> out_of_order_examples_;
  std::vector<std::pair<KeyEntry, bool>> differences_;  // the entry, and whether it is missing (or extra)
  std::vector<KeyEntry> batch_;
};

// Walks the whole index in key order by steps. False (with `code`) when a
// step fails.
bool WalkIndex(ndx::Kit& kit, ndx::Handle handle, KeyComparison& found, ndx::Result& code) {
  std::string key;
  std::uint32_t record = 0;
  ndx::Result r = kit.Step(handle, key, record, ndx::kStepFirst);
  while (r == ndx::kDone) {
    found.Take(EntryOf(reinterpret_cast<const std::uint8_t*>(key.data()), record));
    r = kit.Step(handle, key, record, ndx::kStepNext);
  }
  code = r;
  return r == ndx::kNoMoreKeys;
}

// A tree that is not sound is looked at twice: the whole tree first, which
// tells where the damage lies, then the walk a reader takes, which refuses
// the file at its first fault and gives the keys a reader gets. False when
// the walk did not get through.
bool ReadUnsoundIndex(ndx::Kit& kit, ndx::Handle handle, IndexFinding& finding, KeyComparison& found,
                      ndx::Result& walked) {
  ndx::TreeReport tree;
  if (ndx::CheckTree(*kit.File(handle), tree) != ndx::kDone) {
    finding.damage = tree.problem.empty() ? "damaged" : tree.problem;
  }
  return WalkIndex(kit, handle, found, walked);
}

std::string Counted(std::uint64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string FindingSummary(const IndexFinding& f) {
  using State = IndexFinding::State;
  if (f.state == State::kMissing) return "the file is missing.";
  if (f.state == State::kUnreadable) {
    return "cannot be read: " + UnreadableReason(f.code) + " (index code " + std::to_string(ndx::ResultNumber(f.code)) + ").";
  }
  if (f.state == State::kMatches) return "all " + Counted(f.keys_in_file, "key matches", "keys match") + " the catalog.";
  std::string text;
  auto add = [&text](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
  if (f.missing) add(Counted(f.missing, "key missing", "keys missing"));
  if (f.extra) add(Counted(f.extra, "extra key", "extra keys"));
  if (f.out_of_order) add(Counted(f.out_of_order, "key out of order", "keys out of order"));
  if (f.unique) add("built for unique keys (KARDO could not add a text twice)");
  if (!f.damage.empty()) add("damaged inside");
  return text + ".";
}

std::string UnreadableReason(ndx::Result code) {
  switch (code) {
    case ndx::kFileMissing: return "the file is missing";
    case ndx::kNotAnIndex: return "the file is not an index file KARDO can use";
    case ndx::kWrongKeyLength: return "its keys are not 40 characters long";
    case ndx::kWrongKeyType: return "its keys are not texts";
    case ndx::kDamaged: return "the file is damaged";
    case ndx::kIoError: return "the file cannot be read or written";
    default: return "the file cannot be opened";
  }
}

IndexFinding CheckIndexFile(console::FileSystem& files, const std::string& path, const KeyList& expected) {
  IndexFinding finding;
  finding.keys_expected = expected.size();
  ndx::Kit kit(files);
  ndx::Handle handle = 0;
  const ndx::Result opened = kit.Open(path, kIndexKeyLength, handle);
  if (opened != ndx::kDone) {
    finding.state = opened == ndx::kFileMissing ? IndexFinding::State::kMissing : IndexFinding::State::kUnreadable;
    finding.code = opened;
    return finding;
  }
  ndx::NdxFile* file = kit.File(handle);
  finding.unique = file->header().unique();
  // Almost always the tree is sound, and one pass over the file gives its
  // keys; only a tree with something wrong in it is read again to say what.
  std::optional<KeyComparison> found(std::in_place, expected);
  bool whole = true;
  ndx::Result walked = ndx::kDone;
  const ndx::Result walk = ndx::WalkSoundTree(
      *file, [&found](const std::uint8_t* key, std::uint32_t record) { found->Take(EntryOf(key, record)); });
  if (walk != ndx::kDone) {
    found.emplace(expected);
    whole = ReadUnsoundIndex(kit, handle, finding, *found, walked);
  }
  finding.keys_in_file = found->taken();
  kit.Close(handle);
  if (!whole) {
    finding.state = IndexFinding::State::kUnreadable;
    finding.code = walked;
    if (!finding.damage.empty()) Example(finding, finding.damage);
    return finding;
  }
  found->Finish(finding);
  const bool sound = finding.missing == 0 && finding.extra == 0 && finding.out_of_order == 0 && !finding.unique &&
                     finding.damage.empty();
  finding.state = sound ? IndexFinding::State::kMatches : IndexFinding::State::kProblems;
  return finding;
}

bool CheckIndexes(console::FileSystem& files, const catalog::CatalogNames& names, std::uint32_t count,
                  const Progress& progress, IndexFindings& out) {
  const auto targets = IndexTargetsOf(names.data_file_name);
  CatalogKeys keys;
  if (!CollectKeys(files, names, count, keys, progress)) return false;
  for (std::size_t i = 0; i < 3; ++i) {
    out[i] = CheckIndexFile(files, files.PathOf(targets[i].file_name), keys[i]);
    keys[i] = KeyList{};  // the memory goes back before the next index is read
  }
  return true;
}

}  // namespace catalog
