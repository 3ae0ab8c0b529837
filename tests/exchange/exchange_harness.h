// Catalogs for the export and import tests, saved entry by entry through
// the same code as KARDO's save; the utility binary run on a directory;
// and snapshots of a directory's files to prove that nothing changed.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "console/clock.h"
#include "console/numbers.h"
#include "catalog/catalog.h"
#include "catalog/catalog_records.h"
#include "catalog/entry_writing.h"
#include "catalog/field_table.h"
#include "catalog/record_fields.h"
#include "catalog/settings_file.h"
#include "support/temp_dir.h"
#include "catalog/maintenance/captions.h"

namespace exchange_test {

using testing_support::TempDir;

// Field texts by the field's caption under the default captions ("NOTE"
// is label 1; page 3's NOTE is "NOTE (2)").
using Fields = std::map<std::string, std::string>;

inline const catalog::FieldSlot& SlotNamed(const std::string& name) {
  std::map<std::string, int> seen;
  const catalog::Labels labels = catalog::DefaultCaptions();
  for (const catalog::FieldSlot& slot : catalog::AllFields()) {
    std::string caption = catalog::TrimRight(catalog::CaptionOf(slot, labels));
    const int n = ++seen[caption];
    if (n > 1) caption += " (" + std::to_string(n) + ")";
    if (caption == name) return slot;
  }
  ADD_FAILURE() << "no field " << name;
  return catalog::AllFields().front();
}

struct CatalogMaker {
  CatalogMaker(const TempDir& dir, const std::string& stem, int level, bool make_current = true)
      : files(console::FileNaming{dir.str(), {}}), names(catalog::DeriveCatalogNames(stem + ".DAT")) {
    if (make_current) {
      catalog::SettingsFile settings(files);
      catalog::SettingsRecord one = settings.Read(1);
      one.set_colours(7, 0);
      one.set_data_file_name(stem + ".DAT");
      settings.Write(1, one);
    }
    catalog = std::make_unique<catalog::Catalog>(files, names);
    catalog->header().WriteLevel(static_cast<std::int16_t>(level));
    catalog->OpenEntryFiles(catalog::LevelOfFiles(level));
    last_saved = catalog->header().LastSavedEntry();
  }

  // Opens the catalog afresh, after a test changed its files behind the
  // open one's back (which would otherwise go on reading its blocks read
  // ahead).
  void Reopen(int level) {
    catalog = std::make_unique<catalog::Catalog>(files, names);
    catalog->OpenEntryFiles(catalog::LevelOfFiles(level));
  }

  // Saves the next entry as the new-entry screen does, optionally marked
  // deleted afterwards.
  void Save(const Fields& fields, bool deleted = false) {
    count = count.Next();
    const catalog::EntryNumber entry = count;
    catalog::EntryRecords records{catalog::LinkNewEntry(*catalog, last_saved, entry),
                                std::string(catalog::second_record::kLength, '\0'),
                                std::string(catalog::third_record::kLength, '\0')};
    // Every typed field is stored, blank-filled, as the entry screen's
    // save stores its cells.
    std::map<const catalog::FieldSlot*, std::string> texts;
    for (const auto& [name, text] : fields) texts[&SlotNamed(name)] = text;
    for (const catalog::FieldSlot& slot : catalog::AllFields()) {
      if (!slot.typed) continue;
      std::string& buffer = slot.record == catalog::EntryRecord::kMain     ? records.main
                            : slot.record == catalog::EntryRecord::kSecond ? records.second
                                                                         : records.third;
      catalog::PutText(buffer, slot.place.offset, slot.place.width, texts[&slot]);
    }
    catalog::WriteEntryRecords(*catalog, entry, records, console::DateTime{2024, 3, 9, 10, 11, 12});
    if (deleted) {
      console::PutInt16(records.main, catalog::main_record::kStatus, catalog::kStatusDeleted);
      catalog->WriteMain(entry, records.main);
    }
    last_saved = entry;
    catalog->header().WriteEntryCount(count);
  }

  console::PosixFileSystem files;
  catalog::CatalogNames names;
  std::unique_ptr<catalog::Catalog> catalog;
  catalog::EntryNumber last_saved{1};
  catalog::EntryNumber count;
};

// An empty catalog of `level`: a main file of no records and a header.
inline void MakeEmptyCatalog(const TempDir& dir, const std::string& stem, int level) {
  CatalogMaker maker(dir, stem, level, false);
}

using testing_support::Snapshot;

struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the built utility in `dir`, its data directory, with `arguments`
// (shell words), its standard input from `input`.
inline RunResult RunUtility(const TempDir& dir, const std::string& arguments, const std::string& input = "") {
  const std::filesystem::path scratch = std::filesystem::temp_directory_path() /
                                        ("exchange-run-" + std::to_string(::getpid()) + "-" + std::to_string(std::rand()));
  std::filesystem::create_directories(scratch);
  { std::ofstream(scratch / "in", std::ios::binary) << input; }
  const std::string command = "cd '" + dir.str() + "' && BELONGINGSBOOK_DATA=. '" + std::string(BB_BIN_DIR) + "/utility' " + arguments +
                              " < '" + (scratch / "in").string() + "' > '" + (scratch / "out").string() + "' 2> '" +
                              (scratch / "err").string() + "'";
  const int raw = std::system(command.c_str());
  RunResult result;
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  auto slurp = [](const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  };
  result.out = slurp(scratch / "out");
  result.err = slurp(scratch / "err");
  std::filesystem::remove_all(scratch);
  return result;
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// A command line refused as a usage or data error: exit status 2, one line
// on stderr holding `told`, nothing on stdout, and the directory as it was
// (`before`).
inline void ExpectRefused(const TempDir& dir, const std::string& arguments, const std::string& told,
                          const std::map<std::string, std::string>& before) {
  const RunResult run = RunUtility(dir, arguments);
  EXPECT_EQ(run.status, 2) << arguments;
  EXPECT_EQ(Lines(run.err).size(), 1u) << arguments << ": " << run.err;
  EXPECT_NE(run.err.find(told), std::string::npos) << arguments << ": " << run.err;
  EXPECT_TRUE(run.out.empty()) << arguments;
  EXPECT_TRUE(Snapshot(dir) == before) << arguments;
}

// The control characters of `text` that a terminal would obey: C0 but the
// line end, DEL, and C1 (U+0080 to U+009F) in its UTF-8 form.
inline std::size_t RawControls(const std::string& text) {
  std::size_t found = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const bool c1 = c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[i + 1]) <= 0x9F;
    if ((c < 0x20 && c != '\n') || c == 0x7F || c1) ++found;
  }
  return found;
}

// The text of a field of entry n as stored, trailing blanks removed.
inline std::string Stored(const TempDir& dir, const std::string& stem, int entry, const std::string& field) {
  const catalog::FieldSlot& slot = SlotNamed(field);
  const char* ext = slot.record == catalog::EntryRecord::kMain ? ".DAT" : slot.record == catalog::EntryRecord::kSecond ? ".DA2" : ".DA3";
  const std::size_t length = slot.record == catalog::EntryRecord::kMain     ? catalog::main_record::kLength
                             : slot.record == catalog::EntryRecord::kSecond ? catalog::second_record::kLength
                                                                          : catalog::third_record::kLength;
  const std::string file = dir.Read(stem + ext);
  const std::size_t at = static_cast<std::size_t>(entry - 1) * length + slot.place.offset;
  if (at + slot.place.width > file.size()) return "";
  return catalog::TrimRight(file.substr(at, slot.place.width));
}

inline std::int16_t StoredStatus(const TempDir& dir, const std::string& stem, int entry) {
  const std::string file = dir.Read(stem + ".DAT");
  return console::GetInt16(file.substr(static_cast<std::size_t>(entry - 1) * catalog::main_record::kLength,
                                       catalog::main_record::kLength),
                           catalog::main_record::kStatus);
}

}  // namespace exchange_test
