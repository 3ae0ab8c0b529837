// The catalog's redo log against the method it replaces: the same saves,
// edits and delete marks written through the log leave the files byte for
// byte as writing each record and index change durably at once leaves
// them, whether the files get the bytes as the saves are confirmed, at a
// checkpoint or from a replay of the log alone; a log cut short or
// damaged replays exactly the saves confirmed before the damage; and an
// undo note of the previous version is still undone, once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/device_error.h"
#include "console/numbers.h"
#include "catalog/catalog.h"
#include "catalog/catalog_records.h"
#include "catalog/entry_indexes.h"
#include "catalog/entry_keys.h"
#include "catalog/entry_writing.h"
#include "catalog/record_fields.h"
#include "catalog/redo_log.h"
#include "catalog/save_journal.h"
#include "catalog/save_recovery.h"
#include "support/fault_files.h"
#include "support/temp_dir.h"

namespace {

using catalog::EntryNumber;
using testing_support::Snapshot;
using testing_support::TempDir;

const catalog::CatalogNames kNames = catalog::DeriveCatalogNames("KARDO.DAT");
const console::DateTime kNow{1989, 6, 15, 14, 3, 27};

struct Operation {
  enum class Kind { kNew, kEdit, kDeleteMark };
  Kind kind;
  EntryNumber entry;
  const char* description = "";
  const char* model = "";
  const char* id_mark = "";
};

// New entries at the low end of every index (their saves split blocks),
// one between existing keys, edits that replace keys and take one out,
// a delete mark, and an edit of an entry saved in the same run.
const std::vector<Operation> kOperations = {
    {Operation::Kind::kNew, EntryNumber{2001}, "AAA1", "AM1", "AI1"},
    {Operation::Kind::kNew, EntryNumber{2002}, "AAA2", "AM2", "AI2"},
    {Operation::Kind::kNew, EntryNumber{2003}, "LAMP X", "LM", "LI"},
    {Operation::Kind::kEdit, EntryNumber{301}, "ZZZ", "ZM", "ZI"},
    {Operation::Kind::kEdit, EntryNumber{332}, "", "M332", "I332"},
    {Operation::Kind::kDeleteMark, EntryNumber{624}},
    {Operation::Kind::kNew, EntryNumber{2004}, "AAA3", "AM3", "AI3"},
    {Operation::Kind::kEdit, EntryNumber{2001}, "BBB1", "AM1", ""},
};

// The catalog's own files of `dir`: the journals beside them (an index's
// while it is open, the redo log) are no part of what is compared.
std::map<std::string, std::string> CatalogFiles(const TempDir& dir) {
  auto files = Snapshot(dir);
  std::erase_if(files, [](const auto& file) { return file.first.ends_with(".NDJ") || file.first.ends_with(".SAV"); });
  return files;
}

// One operation as KARDO makes it: a save (its records, the keys the
// entry had taken out, its keys added) or the delete mark, a write alone.
void Apply(catalog::Catalog& cat, catalog::EntryIndexes& indexes, const Operation& op, EntryNumber& last_saved) {
  if (op.kind == Operation::Kind::kDeleteMark) {
    std::string main = cat.ReadMain(op.entry);
    console::PutInt16(main, catalog::main_record::kStatus, catalog::kStatusDeleted);
    cat.WriteMain(op.entry, main);
    return;
  }
  catalog::CatalogSave save(cat, &indexes);
  catalog::EntryRecords records;
  if (op.kind == Operation::Kind::kNew) {
    records.main = catalog::LinkNewEntry(cat, last_saved, op.entry);
    last_saved = op.entry;
  } else {
    records.main = cat.ReadMain(op.entry);
    indexes.RemoveKeys(catalog::KeysOfRecord(records.main), op.entry);
  }
  catalog::PutText(records.main, catalog::main_record::kDescription.offset, 40, op.description);
  catalog::PutText(records.main, catalog::main_record::kModel.offset, 40, op.model);
  catalog::PutText(records.main, catalog::main_record::kIdMark.offset, 40, op.id_mark);
  catalog::WriteEntryRecords(cat, op.entry, records, kNow);
  ASSERT_EQ(indexes.AddKeys(records.main, op.entry), ndx::kDone);
  save.Confirm();
}

// Every state of catalog-2000 along kOperations with `writes`, the first
// before any; the files of `dir` end as the last. `log` receives the redo
// log as the last operation left it.
std::vector<std::map<std::string, std::string>> RunOperations(const TempDir& dir, catalog::CatalogWrites writes,
                                                              std::string* log = nullptr) {
  dir.CopyFrom(BB_FIXTURES_DIR "/catalog-2000");
  std::vector<std::map<std::string, std::string>> states{CatalogFiles(dir)};
  console::PosixFileSystem files(console::FileNaming{dir.str(), {}});
  catalog::Catalog cat(files, kNames, writes);
  cat.OpenEntryFiles(catalog::LevelOfFiles(cat.header().ReadLevel()));
  catalog::EntryIndexes indexes(files);
  EXPECT_EQ(indexes.Open(kNames.data_file_name).outcome, catalog::IndexOpening::kOpen);
  EntryNumber last_saved = cat.header().LastSavedEntry();
  for (const Operation& op : kOperations) {
    Apply(cat, indexes, op, last_saved);
    states.push_back(CatalogFiles(dir));
  }
  if (log) *log = dir.Read("KARDO.SAV");
  cat.Checkpoint(true);
  indexes.Close();
  return states;
}

// The fixture's files and `log` beside them, replayed as an opening does.
std::map<std::string, std::string> ReplayedOnFixture(const std::string& log, bool* replayed = nullptr) {
  TempDir dir;
  dir.CopyFrom(BB_FIXTURES_DIR "/catalog-2000");
  dir.Write("KARDO.SAV", log);
  console::PosixFileSystem files(console::FileNaming{dir.str(), {}});
  const bool any = catalog::RecoverCatalog(files, kNames);
  if (replayed) *replayed = any;
  EXPECT_FALSE(dir.Exists("KARDO.SAV")) << "the replay leaves the log";
  return CatalogFiles(dir);
}

TEST(RedoLog, TheFilesEndByteForByteAsDurableWritesLeaveThem) {
  TempDir direct_dir, logged_dir;
  const auto direct = RunOperations(direct_dir, catalog::CatalogWrites::kDirect);
  std::string log;
  const auto logged = RunOperations(logged_dir, catalog::CatalogWrites::kThroughRedoLog, &log);
  ASSERT_EQ(direct.size(), logged.size());
  // As each save is confirmed, the files hold what it wrote.
  for (std::size_t i = 0; i < direct.size(); ++i) EXPECT_TRUE(logged[i] == direct[i]) << "after operation " << i;
  // The checkpoint leaves them so, and no log.
  EXPECT_TRUE(CatalogFiles(logged_dir) == direct.back());
  EXPECT_FALSE(logged_dir.Exists("KARDO.SAV"));
  EXPECT_NE(direct.back(), direct.front()) << "the operations changed nothing";
  // Files that lag the log (none of the saves' writes reached them) get
  // every byte from a replay of the log alone, and a second replay of the
  // same log over them changes nothing.
  ASSERT_EQ(catalog::DecodeFrames(log).size(), kOperations.size()) << "one frame per save and per delete mark";
  bool replayed = false;
  EXPECT_TRUE(ReplayedOnFixture(log, &replayed) == direct.back());
  EXPECT_TRUE(replayed);
  TempDir twice;
  twice.CopyFrom(BB_FIXTURES_DIR "/catalog-2000");
  console::PosixFileSystem files(console::FileNaming{twice.str(), {}});
  for (int round = 0; round < 2; ++round) {
    twice.Write("KARDO.SAV", log);
    EXPECT_TRUE(catalog::RecoverCatalog(files, kNames));
  }
  EXPECT_TRUE(CatalogFiles(twice) == direct.back());
  EXPECT_FALSE(catalog::RecoverCatalog(files, kNames)) << "nothing is left to replay";
}

TEST(RedoLog, ALogCutShortOrDamagedReplaysExactlyTheSavesConfirmedBeforeIt) {
  TempDir direct_dir, logged_dir;
  const auto direct = RunOperations(direct_dir, catalog::CatalogWrites::kDirect);
  std::string log;
  RunOperations(logged_dir, catalog::CatalogWrites::kThroughRedoLog, &log);
  const auto frames = catalog::DecodeFrames(log);
  ASSERT_EQ(frames.size(), kOperations.size());
  std::size_t begins = 0;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const std::size_t size = catalog::EncodeFrame(frames[i]).size();
    struct Damage {
      const char* what;
      std::string log;
    };
    std::string flipped = log;
    flipped[begins + size / 2] = static_cast<char>(flipped[begins + size / 2] ^ 0x20);
    std::string bad_sum = log;
    bad_sum[begins + size - 1] = static_cast<char>(bad_sum[begins + size - 1] ^ 1);
    const Damage damages[] = {
        {"cut inside its magic", log.substr(0, begins + 2)},
        {"cut half-way", log.substr(0, begins + size / 2)},
        {"cut before its last byte", log.substr(0, begins + size - 1)},
        {"a byte changed inside it", flipped},
        {"its checksum changed", bad_sum},
    };
    for (const Damage& damage : damages) {
      SCOPED_TRACE("frame " + std::to_string(i + 1) + ": " + damage.what);
      EXPECT_TRUE(ReplayedOnFixture(damage.log) == direct[i]);
    }
    begins += size;
  }
  EXPECT_EQ(begins, log.size());
}

// A program ending (or every few hundred saves) checkpoints: stopped at
// each of the checkpoint's changes (a file synced, the log cut, synced,
// removed), the next opening finds every save whole and no log; without a
// stop the checkpoint leaves the files so itself.
TEST(RedoLog, AStopAnywhereInACheckpointLeavesEverySaveWhole) {
  TempDir direct_dir;
  const auto expected = RunOperations(direct_dir, catalog::CatalogWrites::kDirect).back();
  long checkpoint_changes = 0;
  for (long k = 1;; ++k) {
    SCOPED_TRACE("stopped at change " + std::to_string(k) + " of the checkpoint");
    TempDir dir;
    dir.CopyFrom(BB_FIXTURES_DIR "/catalog-2000");
    testing_support::FaultFileSystem files(console::FileNaming{dir.str(), {}});
    catalog::Catalog cat(files, kNames, catalog::CatalogWrites::kThroughRedoLog);
    cat.OpenEntryFiles(catalog::LevelOfFiles(cat.header().ReadLevel()));
    catalog::EntryIndexes indexes(files);
    ASSERT_EQ(indexes.Open(kNames.data_file_name).outcome, catalog::IndexOpening::kOpen);
    EntryNumber last_saved = cat.header().LastSavedEntry();
    for (const Operation& op : kOperations) Apply(cat, indexes, op, last_saved);
    files.StopAt(k);
    bool stopped = false;
    try {
      cat.Checkpoint(true);
    } catch (const testing_support::ProgramStopped&) {
      stopped = true;
    }
    if (!stopped) {
      checkpoint_changes = k - 1;
      EXPECT_FALSE(dir.Exists("KARDO.SAV"));
      EXPECT_TRUE(CatalogFiles(dir) == expected) << "the checkpoint left other files";
      break;
    }
    console::PosixFileSystem real(console::FileNaming{dir.str(), {}});
    catalog::RecoverCatalog(real, kNames);
    EXPECT_TRUE(CatalogFiles(dir) == expected);
    EXPECT_FALSE(dir.Exists("KARDO.SAV"));
    if (HasFailure()) break;
  }
  // The five files synced, the log cut, synced and removed.
  EXPECT_EQ(checkpoint_changes, 8);
}

// The previous version's save, stopped after it wrote the entry's records
// and a key: the note it left is undone at the next opening, once.
TEST(RedoLog, AnUndoNoteOfThePreviousVersionIsUndoneOnce) {
  TempDir dir;
  dir.CopyFrom(BB_FIXTURES_DIR "/catalog-small");
  const auto before = Snapshot(dir);
  console::PosixFileSystem files(console::FileNaming{dir.str(), {}});
  {
    catalog::Catalog cat(files, kNames);
    cat.OpenEntryFiles(catalog::LevelOfFiles(cat.header().ReadLevel()));
    const EntryNumber last_saved = cat.header().LastSavedEntry();
    const EntryNumber entry = cat.header().EntryCount(cat.MainRecordCount()).Next();
    catalog::SaveNote note = cat.NoteBeforeSave(entry, catalog::PreviousInChain(last_saved, entry));
    note.keys_change = true;
    note.old_keys.fill(catalog::IndexKey(""));
    dir.Write("KARDO.SAV", catalog::EncodeSaveNote(note));
    catalog::EntryRecords records{catalog::LinkNewEntry(cat, last_saved, entry), {}, {}};
    catalog::PutText(records.main, catalog::main_record::kDescription.offset, 40, "HALF SAVED");
    catalog::WriteEntryRecords(cat, entry, records, kNow);
    catalog::EntryIndexes indexes(files);
    ASSERT_EQ(indexes.Open(kNames.data_file_name).outcome, catalog::IndexOpening::kOpen);
    ASSERT_EQ(indexes.AddKeys(records.main, entry), ndx::kDone);
    indexes.Close();
  }
  ASSERT_NE(Snapshot(dir), before);
  EXPECT_TRUE(catalog::RecoverCatalog(files, kNames));
  EXPECT_FALSE(dir.Exists("KARDO.SAV"));
  const auto after = Snapshot(dir);
  EXPECT_EQ(after.at("KARDO.DAT"), before.at("KARDO.DAT"));
  EXPECT_EQ(after.at("KARDO.INV"), before.at("KARDO.INV"));
  catalog::EntryIndexes indexes(files);
  ASSERT_EQ(indexes.Open(kNames.data_file_name).outcome, catalog::IndexOpening::kOpen);
  std::string key = catalog::IndexKey("HALF SAVED");
  EntryNumber found;
  EXPECT_EQ(indexes.Step(1, key, found, ndx::kStepFind), ndx::kKeyNotFound) << "the key the save added is out";
  indexes.Close();
  EXPECT_FALSE(catalog::RecoverCatalog(files, kNames)) << "the note is undone once";
  EXPECT_TRUE(Snapshot(dir) == after);
}

}  // namespace
