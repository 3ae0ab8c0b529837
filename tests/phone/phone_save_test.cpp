// A new entry from the phone is saved exactly as KARDO's new-entry screen
// saves the same texts, byte for byte in every file of the catalog, and a
// text the catalog cannot hold changes nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "catalog/catalog_lock.h"
#include "kardo/search/search_test_support.h"
#include "phone/catalog_texts.h"
#include "phone/phone_catalog.h"
#include "support/kardo_harness.h"

namespace {

using search_testing::Item;
using testing_support::KardoHarness;

// Types `text` (UTF-8) into the field KARDO's cursor is on, as the code
// page 437 characters a keyboard delivers.
void Type(KardoHarness& h, const std::string& text) {
  std::string refused;
  // value() throws on a text that cannot be stored, so a bad test case stops here and is not typed
  // in part. É is two bytes in the source but one key press.
  const std::string stored = phone::StoredText(text, refused).value();
  // Where char is signed, 0x90 would be negative; the cast keeps it the character code 144.
  for (char c : stored) h.PressChar(static_cast<std::uint8_t>(c));
}

// A level need not have all of these files, which is why the test compares their existence as well
// as their bytes.
const char* kCatalogFiles[] = {"KARDO.DAT", "KARDO.DA2", "KARDO.DA3", "KARDO.INV",
                               "KARDOX01.NDX", "KARDOX02.NDX", "KARDOX03.NDX"};

// The same texts drive both sides: typed key by key into KARDO, and handed as a whole to the
// phone's catalog.
struct Case {
  const char* what;
  int level;  // 0: the fixture catalog-small (INSURANCE, indexing on)
  phone::NewEntryTexts typed;
};

class SavedLikeKardo : public ::testing::TestWithParam<Case> {};

// Both sides are prepared by the same call with the same level, so they start from equal bytes and
// any difference afterwards comes from the save.
void Prepare(KardoHarness& h, int level) {
  if (level == 0) {
    h.dir.CopyFrom(std::filesystem::path(BB_FIXTURES_DIR) / "catalog-small");
    return;
  }
  std::vector<Item> items(3);
  items[0] = Item{.description = "SOFA", .value = "900", .owner = "ANN", .location = "LIVING ROOM"};
  items[1] = Item{.description = "DESK", .value = "250", .owner = "BOB", .location = "STUDY"};
  items[2] = Item{.description = "BIKE", .value = "480", .owner = "ANN", .location = "GARAGE"};
  search_testing::WriteCatalog(h, static_cast<std::int16_t>(level), items);
}

TEST_P(SavedLikeKardo, EveryFileByteForByte) {
  const Case& c = GetParam();
  KardoHarness kardo;
  Prepare(kardo, c.level);
  kardo.Run("1");
  // The screen asks for the ID mark before the serial number, while NewEntryTexts lists the serial
  // first. The fields are therefore named here, not taken in the struct's order.
  for (const std::string* field : {&c.typed.description, &c.typed.model, &c.typed.id_mark, &c.typed.serial}) {
    Type(kardo, *field);
    kardo.Press("Enter");
  }
  // NOTE is passed over empty, as the phone's texts have no such field.
  kardo.Press("Enter");  // NOTE
  Type(kardo, c.typed.value);
  // OWNER and LOCATION are typed on a further page, from level 3 on. Below that they are not
  // typed, and the insurance case leaves them empty.
  if (c.level >= 3) {
    kardo.Press("PgDn");
    Type(kardo, c.typed.owner);
    kardo.Press("Enter");
    Type(kardo, c.typed.location);
  }
  kardo.Press("F5 F10");
  // The files are compared only once KARDO is back at its menu; a screen still waiting for a key
  // would make every comparison below meaningless.
  ASSERT_TRUE(kardo.OnMainMenu());

  KardoHarness phone_side;  // its directory and clock; KARDO never runs here
  Prepare(phone_side, c.level);
  phone::PhoneCatalog catalog(phone_side.files, catalog::DeriveCatalogNames("KARDO.DAT"), phone_side.clock);
  const phone::SaveOutcome outcome = catalog.SaveNewEntry(c.typed);
  ASSERT_EQ(outcome.kind, phone::SaveOutcome::Kind::kSaved) << outcome.message;
  // The new entry takes the next number: 17 after the fixture's sixteen, 4 after the three written
  // by Prepare.
  EXPECT_EQ(outcome.entry, c.level == 0 ? 17u : 4u);
  for (const char* file : kCatalogFiles) {
    EXPECT_EQ(phone_side.dir.Exists(file), kardo.dir.Exists(file)) << file;
    // Comparing inside EXPECT_TRUE keeps whole binary files out of the failure message; the case
    // and file name are enough to find the difference.
    EXPECT_TRUE(phone_side.dir.Read(file) == kardo.dir.Read(file)) << c.what << ": " << file << " differs";
  }
  // The save is confirmed in the catalog's redo log; the next request's
  // opening replays it into the files, which changes nothing, and removes it.
  EXPECT_FALSE(phone_side.dir.Read("KARDO.SAV").empty()) << "the save's frame is in the redo log";
  // Called for its effect alone: reading opens the catalog, and the opening replays the log.
  catalog.Read();
  EXPECT_FALSE(phone_side.dir.Exists("KARDO.SAV")) << "the next opening empties the redo log";
  for (const char* file : kCatalogFiles) {
    EXPECT_TRUE(phone_side.dir.Read(file) == kardo.dir.Read(file)) << c.what << ": " << file << " differs after the replay";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Phone, SavedLikeKardo,
    ::testing::Values(
        Case{"insurance level with its index keys", 0, {"GARDEN CHAIR", "GC-2", "SN 77", "BLUE DOT", "40.00", "", ""}},
        Case{"detail level, owner and location", 3, {"TV SET", "LG 55", "X1", "", "1200", "ANN", "LIVING ROOM"}},
        Case{"complete level, accented letters", 5, {"CAFÉ TABLE", "", "", "ÄÖ", "75", "BOB", "PATIO"}},
        Case{"a VALUE kept as typed", 3, {"RUG", "", "", "", "1,500", "", "HALL"}}));

TEST(PhoneNewEntry, TextsTheCatalogCannotHoldChangeNothing) {
  KardoHarness h;
  Prepare(h, 3);
  // One field is wrong in each row. The length rows go one character past the limit, 41 for 40, 21
  // for 20 and 9 for 8, and the message counts what was typed.
  struct Refusal {
    phone::NewEntryTexts typed;
    const char* message;
  } refusals[] = {
      {{std::string(41, 'A'), "", "", "", "", "", ""}, "DESCRIPTION holds at most 40 characters (41 typed)"},
      {{"LAMP", std::string(41, 'M'), "", "", "", "", ""}, "MODEL# holds at most 40 characters (41 typed)"},
      {{"LAMP", "", std::string(21, '9'), "", "", "", ""}, "SERIAL NUM. holds at most 20 characters (21 typed)"},
      {{"LAMP", "", "", "", "123456789", "", ""}, "VALUE holds at most 8 characters (9 typed)"},
      {{"LAMP", "", "", "", "", "", std::string(41, 'L')}, "LOCATION holds at most 40 characters (41 typed)"},
      {{"LAMP €", "", "", "", "", "", ""}, "DESCRIPTION: \"€\" cannot be stored"},
      {{"LAMP", "", "", "", "", "ANN\tBOB", ""}, "OWNER(s): a control character cannot be stored"},
      {{"LAMP", "", "", "\xC3", "", "", ""}, "ID MARK: a byte that is not UTF-8 cannot be stored"},
  };
  std::map<std::string, std::string> before;
  // Taken once before the first attempt and compared once after the last, so a change made by any
  // of the refusals would show.
  for (const char* file : kCatalogFiles) before[file] = h.dir.Read(file);
  phone::PhoneCatalog catalog(h.files, catalog::DeriveCatalogNames("KARDO.DAT"), h.clock);
  for (const Refusal& r : refusals) {
    const phone::SaveOutcome outcome = catalog.SaveNewEntry(r.typed);
    EXPECT_EQ(outcome.kind, phone::SaveOutcome::Kind::kRefused) << r.message;
    // Finding the text at position 0 makes this a test of the beginning; the rest of the message
    // is looked at on the next line.
    EXPECT_EQ(outcome.message.rfind(r.message, 0), 0u) << outcome.message;
    EXPECT_NE(outcome.message.find("nothing was saved"), std::string::npos) << outcome.message;
  }
  // The lock is taken only now, so the refusals above come from the texts. The entry tried next is
  // a valid one, and the lock alone stops it.
  catalog::CatalogLock kardo;
  ASSERT_TRUE(kardo.Take(h.files, "KARDO.DAT"));
  const phone::SaveOutcome in_use = catalog.SaveNewEntry({"LAMP", "", "", "", "", "", ""});
  EXPECT_EQ(in_use.kind, phone::SaveOutcome::Kind::kCatalogInUse);
  EXPECT_EQ(in_use.message, "KARDO has the catalog open; close it to add entries");
  for (const char* file : kCatalogFiles) EXPECT_EQ(h.dir.Read(file), before[file]) << file;
}

TEST(PhoneNewEntry, AValueThatDoesNotReadWholeIsKeptAndWarned) {
  KardoHarness h;
  Prepare(h, 3);
  phone::PhoneCatalog catalog(h.files, catalog::DeriveCatalogNames("KARDO.DAT"), h.clock);
  const phone::SaveOutcome outcome = catalog.SaveNewEntry({"RUG", "", "", "", "1,500", "", ""});
  ASSERT_EQ(outcome.kind, phone::SaveOutcome::Kind::kSaved);
  // Asserted, not expected, because the next line reads the first element.
  ASSERT_EQ(outcome.warnings.size(), 1u);
  EXPECT_EQ(outcome.warnings[0], "VALUE \"1,500\" was kept as typed; searches and totals read it as 1");
  const std::string main = h.dir.Read("KARDO.DAT");
  // Records are 200 bytes, so the fourth starts at byte 600. VALUE fills its eight characters,
  // five typed and three blanks.
  EXPECT_EQ(main.substr(3 * 200 + catalog::main_record::kValue.offset, 8), "1,500   ");
  struct Reading {
    const char* text;
    bool whole;
  } readings[] = {{"", true},       {"  125.50 ", true}, {"-3", true},  {".5", true}, {"1,500", false},
                  {"$40", false},   {"40 EUR", false},  {"1.2.3", false}, {"+", false}, {"12a", false}};
  // Whole means that nothing is left over when the text is read as a number. Blanks round it and
  // an empty text pass; a comma, a currency, a second point or a sign alone do not. 1,500 stops at
  // the comma and reads as 1.
  for (const Reading& r : readings) EXPECT_EQ(phone::ReadsWhole(r.text), r.whole) << '"' << r.text << '"';
}

}  // namespace
