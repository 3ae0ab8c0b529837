#include "catalog/maintenance/index_check.h"

#include <algorithm>
#include <memory>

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

// Walks the whole index in key order. False (with `code`) when a step fails.
bool WalkIndex(ndx::Kit& kit, ndx::Handle handle, KeyList& found, ndx::Result& code) {
  std::string key;
  std::uint32_t record = 0;
  ndx::Result r = kit.Step(handle, key, record, ndx::kStepFirst);
  while (r == ndx::kDone) {
    found.push_back(EntryOf(reinterpret_cast<const std::uint8_t*>(key.data()), record));
    r = kit.Step(handle, key, record, ndx::kStepNext);
  }
  code = r;
  return r == ndx::kNoMoreKeys;
}

// A tree that is not sound is looked at twice: the whole tree first, which
// tells where the damage lies, then the walk a reader takes, which refuses
// the file at its first fault and gives the keys a reader gets. False when
// the walk did not get through.
bool ReadUnsoundIndex(ndx::Kit& kit, ndx::Handle handle, IndexFinding& finding, KeyList& found,
                      ndx::Result& walked) {
  ndx::TreeReport tree;
  if (ndx::CheckTree(*kit.File(handle), tree) != ndx::kDone) {
    finding.damage = tree.problem.empty() ? "damaged" : tree.problem;
  }
  found.clear();
  return WalkIndex(kit, handle, found, walked);
}

void CountOutOfOrder(const KeyList& found, IndexFinding& finding) {
  for (std::size_t i = 1; i < found.size(); ++i) {
    if (CompareKeys(found[i - 1], found[i]) <= 0) continue;
    ++finding.out_of_order;
    Example(finding, "out of order: " + Shown(found[i]) + " comes after " + Shown(found[i - 1]));
  }
}

// What one list has and the other lacks, in either's order: the catalog
// gives an entry at most one key per index, so the key expected of a
// record number is looked up by it, and only the differences are sorted,
// for the examples to come in key order.
void CompareKeySets(const KeyList& expected, const KeyList& found, IndexFinding& finding) {
  constexpr std::uint32_t kNone = 0xFFFFFFFF;
  std::uint32_t top = 0;
  for (const KeyEntry& e : expected) top = std::max(top, e.record);
  std::vector<std::uint32_t> expected_of(static_cast<std::size_t>(top) + 1, kNone);
  for (std::size_t i = 0; i < expected.size(); ++i) expected_of[expected[i].record] = static_cast<std::uint32_t>(i);
  std::vector<bool> matched(expected.size(), false);
  std::vector<std::pair<KeyEntry, bool>> differences;  // the entry, and whether it is missing (or extra)
  for (const KeyEntry& f : found) {
    const std::uint32_t i = f.record <= top ? expected_of[f.record] : kNone;
    if (i != kNone && !matched[i] && expected[i] == f) {
      matched[i] = true;
      continue;
    }
    ++finding.extra;
    differences.emplace_back(f, false);
  }
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (matched[i]) continue;
    ++finding.missing;
    differences.emplace_back(expected[i], true);
  }
  const std::size_t shown = std::min(differences.size(), kExamplesPerIndex);
  std::partial_sort(differences.begin(), differences.begin() + static_cast<std::ptrdiff_t>(shown), differences.end(),
                    [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < shown; ++i) {
    const KeyEntry& entry = differences[i].first;
    const char* kind = differences[i].second ? "missing: entry " : "extra: entry ";
    Example(finding, kind + std::to_string(entry.record) + " " + Shown(entry));
  }
}

std::string Counted(std::uint64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string FindingSummary(const IndexFinding& f) {
  using State = IndexFinding::State;
  if (f.state == State::kMissing) return "the file is missing.";
  if (f.state == State::kUnreadable) {
    return "cannot be read: " + UnreadableReason(f.code) + " (index code " + std::to_string(f.code) + ").";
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
  KeyList found;
  found.reserve(expected.size());
  bool whole = true;
  ndx::Result walked = ndx::kDone;
  const ndx::Result walk = ndx::WalkSoundTree(
      *file, [&found](const std::uint8_t* key, std::uint32_t record) { found.push_back(EntryOf(key, record)); });
  if (walk != ndx::kDone) whole = ReadUnsoundIndex(kit, handle, finding, found, walked);
  finding.keys_in_file = found.size();
  kit.Close(handle);
  if (!whole) {
    finding.state = IndexFinding::State::kUnreadable;
    finding.code = walked;
    if (!finding.damage.empty()) Example(finding, finding.damage);
    return finding;
  }

  CountOutOfOrder(found, finding);
  CompareKeySets(expected, found, finding);
  const bool sound = finding.missing == 0 && finding.extra == 0 && finding.out_of_order == 0 && !finding.unique &&
                     finding.damage.empty();
  finding.state = sound ? IndexFinding::State::kMatches : IndexFinding::State::kProblems;
  return finding;
}

bool CheckIndexes(console::FileSystem& files, const catalog::CatalogNames& names, std::uint32_t count,
                  const Progress& progress, IndexFindings& out) {
  const auto targets = IndexTargetsOf(names.data_file_name);
  CatalogKeys keys;
  if (!CollectKeys(files, names.data_file_name, count, keys, progress)) return false;
  for (std::size_t i = 0; i < 3; ++i) {
    out[i] = CheckIndexFile(files, files.PathOf(targets[i].file_name), keys[i]);
    keys[i] = KeyList{};  // the memory goes back before the next index is read
  }
  return true;
}

}  // namespace catalog
