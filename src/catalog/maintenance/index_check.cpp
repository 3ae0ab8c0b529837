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

// Walks the whole index in key order. False (with `code`) when a step fails.
bool WalkIndex(ndx::Kit& kit, ndx::Handle handle, KeyList& found, ndx::Result& code) {
  std::string key;
  std::uint32_t record = 0;
  ndx::Result r = kit.Step(handle, key, record, ndx::kStepFirst);
  while (r == ndx::kDone) {
    KeyEntry entry;
    std::copy_n(key.data(), std::min(key.size(), entry.key.size()), entry.key.data());
    entry.record = record;
    found.push_back(entry);
    r = kit.Step(handle, key, record, ndx::kStepNext);
  }
  code = r;
  return r == ndx::kNoMoreKeys;
}

void CountOutOfOrder(const KeyList& found, IndexFinding& finding) {
  for (std::size_t i = 1; i < found.size(); ++i) {
    if (CompareKeys(found[i - 1], found[i]) <= 0) continue;
    ++finding.out_of_order;
    Example(finding, "out of order: " + Shown(found[i]) + " comes after " + Shown(found[i - 1]));
  }
}

// Both lists sorted: what one has and the other lacks.
void CompareKeySets(const KeyList& expected, const KeyList& found, IndexFinding& finding) {
  std::size_t e = 0, f = 0;
  while (e < expected.size() || f < found.size()) {
    if (f == found.size() || (e < expected.size() && expected[e] < found[f])) {
      ++finding.missing;
      Example(finding, "missing: entry " + std::to_string(expected[e].record) + " " + Shown(expected[e]));
      ++e;
    } else if (e == expected.size() || found[f] < expected[e]) {
      ++finding.extra;
      Example(finding, "extra: entry " + std::to_string(found[f].record) + " " + Shown(found[f]));
      ++f;
    } else {
      ++e;
      ++f;
    }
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

IndexFinding CheckIndexFile(console::FileSystem& files, const std::string& path, KeyList expected) {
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
  // The whole tree first: it tells where the damage lies, which the walk,
  // refusing a damaged file at its first fault, does not.
  ndx::TreeReport tree;
  if (ndx::CheckTree(*file, tree) != ndx::kDone) finding.damage = tree.problem.empty() ? "damaged" : tree.problem;
  KeyList found;
  ndx::Result walked = ndx::kDone;
  const bool whole = WalkIndex(kit, handle, found, walked);
  finding.keys_in_file = found.size();
  kit.Close(handle);
  if (!whole) {
    finding.state = IndexFinding::State::kUnreadable;
    finding.code = walked;
    if (!finding.damage.empty()) Example(finding, finding.damage);
    return finding;
  }

  CountOutOfOrder(found, finding);
  std::sort(found.begin(), found.end());
  std::sort(expected.begin(), expected.end());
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
    out[i] = CheckIndexFile(files, files.PathOf(targets[i].file_name), std::move(keys[i]));
  }
  return true;
}

}  // namespace catalog
