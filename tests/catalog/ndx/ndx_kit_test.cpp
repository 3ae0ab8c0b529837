// The kit on its own: splits, deletes, duplicates, prefix steps, both ends
// and the result codes.
#include <random>

#include "ndx_test_support.h"

namespace {

using ndx_test::Entries;
using ndx_test::Key;

// Drives a Kit through handles on index files in a temporary directory and checks each change from
// two sides. Keys go in and out through kit_, while Report opens the same file apart from the kit
// and checks the tree as it lies on disk. OpenNew has to run before Report, because it sets the
// path_ that Report opens. Longer tests keep a Model beside the index and compare whole walks with
// it; the position tests compare single steps as short texts.
class NdxKit : public ::testing::Test {
 protected:
  ndx::Handle OpenNew(bool unique = false) {
    path_ = ndx_test::NewIndex(dir_, "TEST.NDX", unique);
    ndx::Handle handle = 0;
    EXPECT_EQ(kit_.Open(path_, 40, handle), ndx::kDone);
    return handle;
  }
  // The assertion returns from this helper only, so a test goes on after a failed add; the text in
  // the message tells which key it was.
  void Add(ndx::Handle handle, const std::string& text, std::uint32_t record) {
    ASSERT_EQ(kit_.AddKey(handle, Key(text), record), ndx::kDone) << text;
  }
  // Works while the handle is still open and without a Sync, because the kit has its changes in
  // the file when a call returns.
  ndx::TreeReport Report() {
    std::unique_ptr<ndx::NdxFile> file;
    EXPECT_EQ(ndx::NdxFile::Open(path_, {}, file), ndx::kDone);
    ndx::TreeReport report;
    EXPECT_EQ(ndx::CheckTree(*file, report), ndx::kDone) << report.problem;
    return report;
  }
  // Steps once; returns the result and, on success, "KEY/record".
  std::string StepText(ndx::Handle handle, int mode, std::string key = "") {
    // Step takes the search text and gives back the found key through the same string, so key is a
    // copy that can be overwritten.
    std::uint32_t record = 0;
    ndx::Result r = kit_.Step(handle, key, record, mode);
    // The codes the tests meet here are 122 for a text not found and 123 for no further key in
    // that direction.
    if (r != ndx::kDone) return std::to_string(ndx::ResultNumber(r));
    // LAMP filled up to 40 bytes has its last non-blank at 3, so everything from 4 on goes. For a
    // key of blanks only, npos + 1 wraps to 0 and the text becomes empty.
    key.erase(key.find_last_not_of(' ') + 1);
    return key + "/" + std::to_string(static_cast<long long>(record));
  }

  testing_support::TempDir dir_;
  // Declared after dir_, so it is destroyed first, before the directory that holds its files.
  ndx::Kit kit_;
  std::string path_;
};

// Keys "K000" .. in ascending or descending order.
std::vector<std::string> Numbered(int count, bool descending) {
  std::vector<std::string> keys;
  for (int i = 0; i < count; ++i) {
    char text[16];
    // Three digits with leading zeros make text order equal number order up to K999. Descending
    // with count 11 runs from K010 to K000.
    std::snprintf(text, sizeof text, "K%03d", descending ? count - 1 - i : i);
    keys.push_back(text);
  }
  return keys;
}

struct SplitCase {
  int keys;
  bool descending;
  int depth;
  std::uint64_t leaves;
  std::uint64_t interior_nodes;
};

TEST_F(NdxKit, SplitsExactlyWhenABlockOverflows) {
  // Every key lies in a leaf, and interior nodes hold copies as separators. 110 keys fill eleven
  // leaves, which need ten separators, just what one root can hold. Key 111 opens a twelfth leaf
  // and needs an eleventh separator, so the root splits in two under a new root: three interior
  // nodes and depth 3.
  const SplitCase cases[] = {
      {10, false, 1, 1, 0},    // a full leaf: ten keys per block
      {11, false, 2, 2, 1},    // the eleventh key splits it under a new root
      {11, true, 2, 2, 1},     //
      {110, false, 2, 11, 1},  // a root with ten keys and eleven full leaves
      {111, false, 3, 12, 3},  // one key more splits the root
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.keys) + (c.descending ? " descending" : " ascending"));
    ndx::Handle h = OpenNew();
    for (const std::string& key : Numbered(c.keys, c.descending)) Add(h, key, c.keys);
    ndx::TreeReport report = Report();
    EXPECT_EQ(report.depth, c.depth);
    EXPECT_EQ(report.leaves, c.leaves);
    EXPECT_EQ(report.interior_nodes, c.interior_nodes);
    // A split must take only blocks that it links into the tree; one left over would be counted
    // here.
    EXPECT_EQ(report.unused_blocks, 0u);
    ndx_test::ExpectSoundTree(path_, static_cast<std::uint64_t>(c.keys));
    EXPECT_EQ(ndx_test::WalkAll(kit_, h).size(), static_cast<std::size_t>(c.keys));
    // The next round puts a new TEST.NDX at the same path, so this handle must not stay open on
    // it.
    kit_.Close(h);
  }
}

// Looks into the nodes themselves, since the leaf counts of the split test would be the same for a
// split down the middle. Adding at the end must leave the full leaf whole and start a new one with
// the eleventh key.
TEST_F(NdxKit, KeysAddedInOrderFillTheirLeaves) {
  ndx::Handle h = OpenNew();
  for (const std::string& key : Numbered(11, false)) Add(h, key, 1);
  std::unique_ptr<ndx::NdxFile> file;
  ASSERT_EQ(ndx::NdxFile::Open(path_, {}, file), ndx::kDone);
  ndx::Node root;
  ASSERT_EQ(file->ReadNode(file->header().root(), root), ndx::kDone);
  ndx::Node left;
  ndx::Node right;
  ASSERT_EQ(file->ReadNode(root.child(0), left), ndx::kDone);
  ASSERT_EQ(file->ReadNode(root.child(1), right), ndx::kDone);
  EXPECT_EQ(left.count(), 10);
  EXPECT_EQ(right.count(), 1);
  // The separator is a copy of the highest key in the left leaf: K009 stands in the root and in
  // that leaf.
  EXPECT_EQ(root.key_text(0), Key("K009"));
}

TEST_F(NdxKit, DeletingTheOnlyKeyOfALeafTakesTheLeafOut) {
  ndx::Handle h = OpenNew();
  for (const std::string& key : Numbered(11, false)) Add(h, key, 7);
  // Makes sure there is a second leaf, holding K010 alone, before the delete that has to remove
  // it.
  ASSERT_EQ(Report().depth, 2);
  ASSERT_EQ(kit_.DeleteKey(h, Key("K010"), 7), ndx::kDone);
  ndx::TreeReport report = Report();
  EXPECT_EQ(report.depth, 1);  // the root had one child left: that leaf is the root now
  EXPECT_EQ(report.keys, 10u);
  ndx_test::ExpectSoundTree(path_, 10);
  // Deleting every key leaves an empty index that takes keys again.
  for (const std::string& key : Numbered(10, true)) ASSERT_EQ(kit_.DeleteKey(h, Key(key), 7), ndx::kDone);
  EXPECT_EQ(StepText(h, ndx::kStepFirst), "123");
  EXPECT_EQ(Report().keys, 0u);
  Add(h, "AGAIN", 3);
  EXPECT_EQ(StepText(h, ndx::kStepFirst), "AGAIN/3");
}

TEST_F(NdxKit, RandomDeletesKeepTheTreeSoundDownToEmpty) {
  ndx::Handle h = OpenNew();
  std::mt19937 random(7);
  ndx_test::Model model;
  std::vector<std::pair<std::string, std::uint32_t>> added;
  for (std::uint32_t record = 1; record <= 400; ++record) {
    // 400 keys from 150 texts must repeat, but each record number is used once, so every pair in
    // added names exactly one key.
    std::string key = Key("ITEM " + std::to_string(random() % 150));
    ASSERT_EQ(kit_.AddKey(h, key, record), ndx::kDone);
    model.Add(key, record);
    added.emplace_back(key, record);
  }
  std::shuffle(added.begin(), added.end(), random);
  for (std::size_t i = 0; i < added.size(); ++i) {
    ASSERT_EQ(kit_.DeleteKey(h, added[i].first, added[i].second), ndx::kDone);
    model.Remove(added[i].first, added[i].second);
    // Whole walks after each delete would be slow, so the tree is checked after the first delete,
    // after every 25th one from there, and after the last, when it is empty.
    if (i % 25 == 0 || i + 1 == added.size()) {
      ndx_test::ExpectSoundTree(path_, added.size() - i - 1);
      ASSERT_EQ(ndx_test::WalkAll(kit_, h), model.entries());
      // WalkBackwards gives its entries in forward order, so both walks compare with the same
      // list.
      ASSERT_EQ(ndx_test::WalkBackwards(kit_, h), model.entries());
    }
  }
  // An empty index still has its root, a single leaf without keys, so the depth is 1 and not 0.
  EXPECT_EQ(Report().depth, 1);
}

// Equal keys must keep the order of their adding, not the order of their entry numbers. The CHAIRs
// get entries 11, 21, 31 and so on up to 101, and then 10; a kit that sorted by entry would put 10
// first.
TEST_F(NdxKit, EqualKeysStayInTheOrderAdded) {
  ndx::Handle h = OpenNew();
  ndx_test::Model model;
  // 30 CHAIRs among other keys: the duplicates span several leaves.
  for (std::uint32_t record = 1; record <= 90; ++record) {
    std::string text = record % 3 == 0 ? "CHAIR" : (record % 3 == 1 ? "BED " : "TABLE ") + std::to_string(record);
    std::uint32_t entry = (record * 37) % 101 + 1;  // entry numbers not in ascending order
    Add(h, text, entry);
    model.Add(Key(text), entry);
  }
  EXPECT_EQ(ndx_test::WalkAll(kit_, h), model.entries());
  // Deleting one of them takes exactly that one.
  std::uint32_t middle = (45 * 37) % 101 + 1;
  // Record 45 is the fifteenth CHAIR, and its entry is 1665 % 101 + 1 = 50. The delete has to pass
  // fourteen equal keys, some in earlier leaves, to reach it.
  ASSERT_EQ(kit_.DeleteKey(h, Key("CHAIR"), middle), ndx::kDone);
  model.Remove(Key("CHAIR"), middle);
  EXPECT_EQ(ndx_test::WalkAll(kit_, h), model.entries());
  // No other CHAIR has this entry, so a second delete must fail and not take a neighbour with the
  // same text.
  EXPECT_EQ(kit_.DeleteKey(h, Key("CHAIR"), middle), ndx::kKeyNotFound);
  // The same key with the same entry twice: each delete takes one of them.
  Add(h, "TWICE", 4);
  Add(h, "TWICE", 4);
  ASSERT_EQ(kit_.DeleteKey(h, Key("TWICE"), 4), ndx::kDone);
  EXPECT_EQ(StepText(h, ndx::kStepFind, "TWICE"), "TWICE/4");
  ASSERT_EQ(kit_.DeleteKey(h, Key("TWICE"), 4), ndx::kDone);
  EXPECT_EQ(StepText(h, ndx::kStepFind, "TWICE"), "122");
}

struct PrefixCase {
  std::string text;
  std::string found;       // "KEY/entry" or the result code
  // Shows where the find left the handle, also when it found nothing.
  std::string next_after;  // what a following step 1 gives
};

TEST_F(NdxKit, FindStepsMatchTheTextOverItsLength) {
  ndx::Handle h = OpenNew();
  // In key order these are BED, CHAIR, DESK LAMP, LAMP 3, LAMP 17, LAMP SHADE, LAN LAMP, TABLE,
  // TV, lamp. Bytes are compared, so small letters come after capitals and a blank before any
  // letter.
  const std::pair<const char*, int> keys[] = {{"TABLE", 1}, {"CHAIR", 2}, {"LAMP", 3},      {"LAN LAMP", 4},
                                              {"LAMP SHADE", 5}, {"BED", 6}, {"TV", 8},      {"DESK LAMP", 11},
                                              {"lamp", 16}, {"LAMP", 17}};
  for (const auto& [text, record] : keys) Add(h, text, record);
  // LAMPS is not found: its S sorts after the blank in LAMP SHADE, and its M before the N of LAN
  // LAMP, so the next step gives LAN LAMP. The text ending in X differs from LAMP only in its last
  // byte and so lands between LAMP 17 and LAMP SHADE.
  const PrefixCase cases[] = {
      {"LAMP", "LAMP/3", "LAMP/17"},
      {"LA", "LAMP/3", "LAMP/17"},
      {"LAN", "LAN LAMP/4", "TABLE/1"},
      {"lamp", "lamp/16", "123"},
      {"L", "LAMP/3", "LAMP/17"},
      {"", "BED/6", "CHAIR/2"},  // an empty text finds the first key
      {"TV", "TV/8", "lamp/16"},
      {Key("TV"), "TV/8", "lamp/16"},
      {Key("LAMP", 39) + "X", "122", "LAMP SHADE/5"},  // blanks count: no key begins this way
      {"LAMPS", "122", "LAN LAMP/4"},  // not found: the position is before the next key
      {"A", "122", "BED/6"},
      {"ZZZ", "122", "lamp/16"},
      {"~", "122", "123"},
  };
  for (const PrefixCase& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    EXPECT_EQ(StepText(h, ndx::kStepFind, c.text), c.found);
    // Must follow the find directly, as it starts from the position the find has just set.
    EXPECT_EQ(StepText(h, ndx::kStepNext), c.next_after);
  }
}

TEST_F(NdxKit, BothEndsGive123AndTheStepBackReturns) {
  ndx::Handle h = OpenNew();
  EXPECT_EQ(StepText(h, ndx::kStepFirst), "123");
  EXPECT_EQ(StepText(h, ndx::kStepLast), "123");
  EXPECT_EQ(StepText(h, ndx::kStepNext), "123");
  EXPECT_EQ(StepText(h, ndx::kStepPrevious), "123");
  EXPECT_EQ(StepText(h, ndx::kStepFind, "X"), "122");
  // An empty text asks for the first key, so an empty index answers with the end code 123, where a
  // real text gives 122.
  EXPECT_EQ(StepText(h, ndx::kStepFind, ""), "123");
  for (int i = 0; i < 25; ++i) Add(h, "KEY " + std::to_string(100 + i), i + 1);
  EXPECT_EQ(StepText(h, ndx::kStepNext), "123");  // the handle stands on the last key added
  ndx::Handle fresh = 0;
  ASSERT_EQ(kit_.Open(path_, 40, fresh), ndx::kDone);
  EXPECT_EQ(StepText(fresh, ndx::kStepNext), "KEY 100/1");  // a new handle starts before the first key
  EXPECT_EQ(StepText(fresh, ndx::kStepPrevious), "123");
  // Stepping back again at the front does not move the position further out, so a single step
  // forward returns to the first key.
  EXPECT_EQ(StepText(fresh, ndx::kStepPrevious), "123");
  EXPECT_EQ(StepText(fresh, ndx::kStepNext), "KEY 100/1");
  EXPECT_EQ(StepText(h, ndx::kStepLast), "KEY 124/25");
  EXPECT_EQ(StepText(h, ndx::kStepNext), "123");
  EXPECT_EQ(StepText(h, ndx::kStepNext), "123");
  EXPECT_EQ(StepText(h, ndx::kStepPrevious), "KEY 124/25");
  EXPECT_EQ(StepText(h, ndx::kStepPrevious), "KEY 123/24");
  EXPECT_EQ(ndx_test::WalkBackwards(kit_, h), ndx_test::WalkAll(kit_, h));
}

// A handle keeps its place between keys even when the key under it goes. KEY 100 to KEY 158 in
// steps of two have entries 1 to 30, so KEY 130 is entry 16 and KEY 132 entry 17.
TEST_F(NdxKit, PositionAfterAddAndDelete) {
  ndx::Handle h = OpenNew();
  for (int i = 0; i < 30; ++i) Add(h, "KEY " + std::to_string(100 + 2 * i), i + 1);
  Add(h, "KEY 131", 99);
  EXPECT_EQ(StepText(h, ndx::kStepNext), "KEY 132/17");
  EXPECT_EQ(StepText(h, ndx::kStepPrevious), "KEY 131/99");
  ASSERT_EQ(kit_.DeleteKey(h, Key("KEY 131"), 99), ndx::kDone);
  // KEY 131 is gone, but the handle stands where it was: the next key is KEY 132, neither skipped
  // nor replaced by the first key.
  EXPECT_EQ(StepText(h, ndx::kStepNext), "KEY 132/17");
  ASSERT_EQ(kit_.DeleteKey(h, Key("KEY 132"), 17), ndx::kDone);
  EXPECT_EQ(StepText(h, ndx::kStepPrevious), "KEY 130/16");
  // A second handle on the same file sees the changes made through the first.
  ndx::Handle other = 0;
  ASSERT_EQ(kit_.Open(path_, 40, other), ndx::kDone);
  EXPECT_EQ(StepText(other, ndx::kStepFind, "KEY 134"), "KEY 134/18");
  // Takes away the key the other handle stands on. The KEY 135 added next falls into that gap, and
  // the other handle must meet it before KEY 136.
  ASSERT_EQ(kit_.DeleteKey(h, Key("KEY 134"), 18), ndx::kDone);
  Add(h, "KEY 135", 50);
  EXPECT_EQ(StepText(other, ndx::kStepNext), "KEY 135/50");
  EXPECT_EQ(StepText(other, ndx::kStepNext), "KEY 136/19");
}

TEST_F(NdxKit, ChangesAreInTheFileWhenTheCallReturns) {
  ndx::Handle h = OpenNew();
  for (int i = 0; i < 40; ++i) Add(h, "ENTRY " + std::to_string(i), i + 1);
  ASSERT_EQ(kit_.DeleteKey(h, Key("ENTRY 7"), 8), ndx::kDone);
  // Neither closed nor synced: another reader of the file sees every change.
  ndx::Kit other;
  ndx::Handle o = 0;
  ASSERT_EQ(other.Open(path_, 40, o), ndx::kDone);
  EXPECT_EQ(ndx_test::WalkAll(other, o), ndx_test::WalkAll(kit_, h));
  // Forty keys less one; the count also rules out that the two walks agree only because both are
  // empty.
  EXPECT_EQ(ndx_test::WalkAll(other, o).size(), 39u);
  EXPECT_EQ(kit_.Sync(h), ndx::kDone);
}

TEST_F(NdxKit, UniqueIndexRefusesAKeyItHolds) {
  ndx::Handle h = OpenNew(true);
  Add(h, "LAMP", 1);
  // The entry number differs, but in a unique index the key alone decides.
  EXPECT_EQ(kit_.AddKey(h, Key("LAMP"), 2), ndx::kKeyExists);
  Add(h, "LAMP SHADE", 3);
  EXPECT_EQ(kit_.AddKey(h, Key("LAMP "), 5), ndx::kKeyExists);  // "LAMP " pads to the same key
  EXPECT_EQ(kit_.AddKey(h, Key("LAMP SHADE"), 9), ndx::kKeyExists);
  Entries expected{{Key("LAMP"), 1}, {Key("LAMP SHADE"), 3}};
  ASSERT_EQ(ndx_test::WalkAll(kit_, h).size(), 2u);
  EXPECT_EQ(ndx_test::WalkAll(kit_, h), expected);
  ASSERT_EQ(kit_.DeleteKey(h, Key("LAMP"), 1), ndx::kDone);
  // The delete frees the key, so the same text can come back with another entry.
  Add(h, "LAMP", 2);
  EXPECT_EQ(StepText(h, ndx::kStepFirst), "LAMP/2");
}

TEST_F(NdxKit, ResultCodesForBadCalls) {
  ndx::Handle h = OpenNew();
  Add(h, "BED", 6);
  std::string key = "BED";
  std::uint32_t record = 0;
  struct Case {
    const char* what;
    ndx::Result got;
    ndx::Result expected;
  };
  // The calls run in the order of the rows while the array is built, so later rows rely on earlier
  // ones: BED is still there for the refused deletes, and the handle is closed just before the
  // last step. An added key must have exactly 40 bytes, while a delete fills up a shorter key and
  // refuses a longer one.
  const Case cases[] = {
      {"add, handle 0", kit_.AddKey(0, Key("X"), 1), ndx::kNotOpen},
      {"delete, unknown handle", kit_.DeleteKey(77, Key("X"), 1), ndx::kNotOpen},
      {"step, unknown handle", kit_.Step(77, key, record, ndx::kStepFirst), ndx::kNotOpen},
      {"sync, unknown handle", kit_.Sync(77), ndx::kNotOpen},
      {"close, unknown handle", kit_.Close(77), ndx::kNotOpen},
      {"add, key of 39", kit_.AddKey(h, Key("X", 39), 1), ndx::kBadKeyLength},
      {"add, key of 41", kit_.AddKey(h, Key("X", 41), 1), ndx::kBadKeyLength},
      {"add, empty key", kit_.AddKey(h, "", 1), ndx::kBadKeyLength},
      {"delete, key of 41", kit_.DeleteKey(h, Key("BED", 41), 6), ndx::kBadKeyLength},
      {"find, text of 41", kit_.Step(h, key = Key("BED", 41), record, ndx::kStepFind), ndx::kBadKeyLength},
      {"add, entry 0", kit_.AddKey(h, Key("X"), 0), ndx::kBadArgument},
      {"delete, entry 0", kit_.DeleteKey(h, Key("BED"), 0), ndx::kBadArgument},
      {"step, mode 3", kit_.Step(h, key = "BED", record, 3), ndx::kBadArgument},
      {"step, mode -3", kit_.Step(h, key = "BED", record, -3), ndx::kBadArgument},
      {"delete, missing key", kit_.DeleteKey(h, Key("CHAIR"), 6), ndx::kKeyNotFound},
      {"delete, other entry", kit_.DeleteKey(h, Key("BED"), 5), ndx::kKeyNotFound},
      {"delete, short key", kit_.DeleteKey(h, "BED", 6), ndx::kDone},  // filled up with blanks
      {"close", kit_.Close(h), ndx::kDone},
      {"step, closed handle", kit_.Step(h, key = "BED", record, ndx::kStepFirst), ndx::kNotOpen},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
  EXPECT_EQ(record, 0.0);  // failed steps leave the entry number alone
}

TEST_F(NdxKit, OpeningByNameAndKeyLength) {
  ndx_test::NewIndex(dir_, "KARDOX01.NDX");
  ndx_test::NewIndex(dir_, "SHORT.NDX", false, 30);
  // Starts at a value no open gives here, so the 0 after a failed open is seen to be set by the
  // call.
  ndx::Handle h = 9;
  EXPECT_EQ(kit_.Open((dir_ / "MISSING.NDX").string(), 40, h), ndx::kFileMissing);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(kit_.Open((dir_ / "MISSING").string(), 40, h), ndx::kFileMissing);
  EXPECT_EQ(kit_.Open((dir_ / "SHORT.NDX").string(), 40, h), ndx::kWrongKeyLength);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(kit_.Open((dir_ / "SHORT.NDX").string(), 30, h), ndx::kDone);
  // The refused opens used up no handle, so the first success gets 1.
  EXPECT_EQ(h, 1);
  ndx::Handle second = 0;
  EXPECT_EQ(kit_.Open((dir_ / "KARDOX01").string(), 40, second), ndx::kDone);  // ".NDX" added
  EXPECT_EQ(second, 2);
  EXPECT_EQ(kit_.Close(h), ndx::kDone);
  ndx::Handle third = 0;
  EXPECT_EQ(kit_.Open((dir_ / "KARDOX01.NDX").string(), 40, third), ndx::kDone);
  EXPECT_EQ(third, 1);  // the lowest free handle
}

TEST_F(NdxKit, ALookupReadsOnePathFromTheRoot) {
  path_ = (dir_ / "BIG.NDX").string();
  ndx::BulkBuilder builder;
  ASSERT_EQ(builder.Start(path_, ndx::IndexDefinition{40, false, "DESCRIPTION"}, 5000), ndx::kDone);
  for (int i = 0; i < 5000; ++i) {
    char text[24];
    std::snprintf(text, sizeof text, "ITEM %05d", i);
    ASSERT_EQ(builder.Add(Key(text), static_cast<std::uint32_t>(i + 1)), ndx::kDone);
  }
  ASSERT_EQ(builder.Finish(), ndx::kDone);
  ndx::Kit cold(ndx::KitOptions{0});  // no cache: every block read comes from the file
  ndx::Handle h = 0;
  ASSERT_EQ(cold.Open(path_, 40, h), ndx::kDone);
  int depth = 0;
  ASSERT_EQ(cold.File(h)->Depth(depth), ndx::kDone);
  // Three levels hold at most 11 * 11 * 10 = 1210 keys and four hold 13310, so 5000 keys need
  // four.
  ASSERT_EQ(depth, 4);
  // ITEM 049 is a prefix that finds ITEM 04900. ITEM 1 lies behind the last key, ITEM 04999, and
  // is not found, yet it may cost no more reads than a hit.
  for (const char* text : {"ITEM 00000", "ITEM 02718", "ITEM 049", "ITEM 04999", "ITEM 1"}) {
    // Drops the reads made by Depth and by the find before, so that the counts belong to this find
    // alone.
    cold.File(h)->ResetStats();
    std::string key = text;
    std::uint32_t record = 0;
    ndx::Result r = cold.Step(h, key, record, ndx::kStepFind);
    EXPECT_TRUE(r == ndx::kDone || r == ndx::kKeyNotFound) << text;
    // One block per level, four in all; a find that went back up or looked into a neighbouring
    // leaf would count more.
    EXPECT_EQ(cold.File(h)->stats().reads, static_cast<std::uint64_t>(depth)) << text;
    EXPECT_EQ(cold.File(h)->stats().file_reads, static_cast<std::uint64_t>(depth)) << text;
    EXPECT_EQ(cold.File(h)->stats().writes, 0u);
  }
}

}  // namespace
