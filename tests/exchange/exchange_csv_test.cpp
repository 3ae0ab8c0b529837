// CSV export and import: the writer's quoting and the reader's, the columns
// of each level under default and renamed captions, deleted entries, the
// round trip into an empty catalog, Homebox's export, and what an import
// reports and stores.
#include <gtest/gtest.h>

#include <sstream>

#include "exchange_harness.h"
#include "support/fault_files.h"
#include "catalog/header_file.h"
#include "catalog/maintenance/captions.h"
#include "console/cp437_text.h"
#include "exchange/csv_export.h"
#include "exchange/csv_import.h"
#include "exchange/csv_reader.h"
#include "exchange/csv_writer.h"
#include "console/user_error.h"
#include "catalog/maintenance/verb_catalog.h"
#include "console/device_error.h"

namespace {

using namespace exchange_test;

// A comma, a quote or a line break makes the writer quote a field, and blanks at its ends do not.
// Each text is also read back with a second field "X" after it, so a field that ended too early or
// too late would show up as a wrong second column.
TEST(CsvText, FieldsAreQuotedExactlyWhenTheyMustBeAndReadBackWhole) {
  struct Case {
    std::string field;
    std::string written;
  };
  const Case cases[] = {
      {"LAMP", "LAMP"},
      {"", ""},
      {"1,500", "\"1,500\""},
      {"12\" RULER", "\"12\"\" RULER\""},
      {"LINE\r\nTWO", "\"LINE\r\nTWO\""},
      {"LF\nONLY", "\"LF\nONLY\""},
      {"  BLANKS  ", "  BLANKS  "},
  };
  for (const Case& c : cases) {
    std::string row;
    exchange::AppendCsvField(row, c.field);
    EXPECT_EQ(row, c.written) << c.field;
    const std::string text = exchange::CsvRow({c.field, "X"});
    exchange::CsvReader reader(text);
    const auto fields = reader.Next();
    ASSERT_TRUE(fields);
    EXPECT_EQ(*fields, (std::vector<std::string>{c.field, "X"})) << c.field;
    // One row was written, so a second call has to report the end and not an extra empty row.
    EXPECT_FALSE(reader.Next());
  }
}

// A spreadsheet runs a cell starting with = + - @, a tab or a carriage
// return; the mark in front keeps it text, and "'"s before one of those are
// marked too, so that taking one mark off gives back every text.
TEST(CsvText, TextsASpreadsheetWouldRunAreMarkedAndEveryTextReadsBackExactly) {
  struct Case {
    std::string text;
    std::string marked;
  };
  // The mark goes on when the text, after any leading "'"s, has one of the dangerous characters.
  // So "'=x" becomes "''=x", since left alone it would lose its own "'" on the way back. "'plain"
  // and "''" have no such character after the "'"s and stay as they are in both directions.
  const Case cases[] = {
      {"=cmd|' /C calc'!A0", "'=cmd|' /C calc'!A0"},
      {"@SUM(1)", "'@SUM(1)"},
      {"+1", "'+1"},
      {"-5", "'-5"},
      {"\tTAB", "'\tTAB"},
      {"\rCR", "'\rCR"},
      {"'=x", "''=x"},
      {"''@", "'''@"},
      {"plain text", "plain text"},
      {"'plain", "'plain"},
      {"'", "'"},
      {"''", "''"},
      {"", ""},
      {"A=B", "A=B"},
      {" =x", " =x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(exchange::SpreadsheetSafeText(c.text), c.marked);
    EXPECT_EQ(exchange::UnmarkedCsvText(c.marked), c.text);
    std::string row;
    exchange::AppendCsvText(row, c.text, exchange::FormulaText::kMarked);
    const std::string marked_row = row + ",X\r\n";
    // The reader undoes the quoting and leaves the mark in place; taking the mark off is a
    // separate step on the field it returns. "\rCR" needs both, because its carriage return also
    // forces quotes.
    EXPECT_EQ(exchange::UnmarkedCsvText(exchange::CsvReader(marked_row).Next()->at(0)), c.text);
    row.clear();
    exchange::AppendCsvText(row, c.text, exchange::FormulaText::kRaw);
    const std::string raw_row = row + "\r\n";
    // The raw field is compared without UnmarkedCsvText, which would take a "'" that belongs to
    // the text: a raw "'=x" would come back as "=x".
    EXPECT_EQ(exchange::CsvReader(raw_row).Next()->at(0), c.text) << "--raw writes it as it is";
  }
}

TEST(CsvText, RowsEndAtCrlfOrLfAndALastLineWithoutItsEndIsARow) {
  // One text holds the three ways a row can end: CRLF, LF alone, and the end of the text. It also
  // has a quoted line feed, which must not end a row.
  exchange::CsvReader reader("A,B\r\n1,\"x\ny\"\n2,3");
  EXPECT_EQ(*reader.Next(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(*reader.Next(), (std::vector<std::string>{"1", "x\ny"}));
  // row() counts rows of the table, not lines of text: the quoted line feed puts this row on two
  // lines, and it is still row 2.
  EXPECT_EQ(reader.row(), 2u);
  EXPECT_EQ(*reader.Next(), (std::vector<std::string>{"2", "3"}));
  EXPECT_EQ(reader.row(), 3u);
  EXPECT_FALSE(reader.Next());
}

// Rows and columns in the error count from 1, the heading row included, and the column is that of
// the field, not of the character. The open quote starts the second field of row 2; the stray "y"
// follows the quoted first field of row 2.
TEST(CsvText, AQuoteLeftOpenOrTextAfterAClosingQuoteIsRefusedWithItsPlace) {
  struct Case {
    std::string text;
    std::size_t row, column;
  };
  for (const Case& c : {Case{"A,B\n1,\"open\n", 2, 2}, Case{"A,B\n\"x\"y,2\n", 2, 1}}) {
    exchange::CsvReader reader(c.text);
    try {
      // The heading row is well formed and is returned first, so the error has to come out of a
      // later call.
      while (reader.Next()) {
      }
      ADD_FAILURE() << c.text;
    } catch (const exchange::CsvSyntaxError& error) {
      EXPECT_EQ(error.row, c.row);
      EXPECT_EQ(error.column, c.column);
    }
  }
}

// A stream is read a piece at a time: a doubled quote, then a CRLF, met
// across the end of a piece; the rows come as from the whole text (the
// byte-order mark passed over), and every byte passes the watcher once. A
// row longer than the limit is refused before it fills the memory.
TEST(CsvText, AStreamIsReadAPieceAtATimeAndARowPastTheLimitIsRefused) {
  // This has to agree with the size of the pieces in which the reader takes its stream. With
  // another size the rows below would still be read correctly, but the quote pair and the CRLF
  // would no longer fall across a boundary.
  const std::size_t piece = std::size_t{1} << 16;
  // The mark, "H", its CRLF and the opening quote are 7 bytes, and the x's fill the text up to
  // `cut` bytes. The doubled quote then lies at cut and cut + 1, and the CRLF at cut + 4 and cut +
  // 5. So piece - 1 splits the quote pair, with one quote at 65535 and the other at 65536, and
  // piece - 5 splits the CRLF in the same place.
  for (const std::size_t cut : {piece - 1, piece - 5}) {
    std::string text = "\xEF\xBB\xBFH\r\n\"";
    text += std::string(cut - text.size(), 'x') + "\"\"y\"\r\nLAST";
    std::istringstream in(text);
    std::string seen;
    exchange::CsvReader reader(in, [&](std::string_view bytes) { seen += bytes; });
    // This comes before the first Next(), so that the three bytes of the mark do not end up in
    // front of the caption "H".
    reader.SkipByteOrderMark();
    EXPECT_EQ(*reader.Next(), std::vector<std::string>{"H"});
    EXPECT_EQ(*reader.Next(), std::vector<std::string>{std::string(cut - 7, 'x') + "\"y"});
    EXPECT_EQ(*reader.Next(), std::vector<std::string>{"LAST"});
    EXPECT_FALSE(reader.Next());
    // The watcher sees the raw bytes, with the byte-order mark, quotes and line ends that the
    // fields no longer contain.
    EXPECT_EQ(seen, text);
  }
  std::istringstream in("A\n" + std::string(exchange::kLongestCsvRow + 1, 'x') + "\n");
  exchange::CsvReader reader(in);
  // A short row is read first, so that the refusal has to name row 2.
  reader.Next();
  try {
    reader.Next();
    ADD_FAILURE() << "a row past the limit was read";
  } catch (const exchange::CsvSyntaxError& error) {
    EXPECT_EQ(error.row, 2u);
    EXPECT_STREQ(error.what(), "a row longer than 1048576 bytes");
  }
}

// The limit counts every byte of a row, its line end and quotes included,
// plain or quoted: a row of exactly the limit is read, one byte more is
// refused in the field it reaches.
TEST(CsvText, TheLongestRowIsReadAndOneByteMoreIsRefusedInItsField) {
  const std::size_t limit = exchange::kLongestCsvRow;
  struct Case {
    std::string row;
    std::size_t refused_column;  // 0: read
  };
  // The first three rows come to exactly the limit: limit - 1 and a line feed; limit - 3 with two
  // quotes and a line feed; limit - 5 with "a,", two quotes and a line feed. The next two are one
  // byte longer. The last is five bytes over and passes the limit inside its second field, hence
  // column 2.
  const Case cases[] = {
      {std::string(limit - 1, 'x') + "\n", 0},
      {"\"" + std::string(limit - 3, 'x') + "\"\n", 0},
      {"a,\"" + std::string(limit - 5, 'x') + "\"\n", 0},
      {std::string(limit, 'x') + "\n", 1},
      {"\"" + std::string(limit - 2, 'x') + "\"\n", 1},
      {"a,\"" + std::string(limit, 'x') + "\"\n", 2},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.row);
    exchange::CsvReader reader(in);
    try {
      const auto fields = reader.Next();
      EXPECT_EQ(c.refused_column, 0u) << c.row.substr(0, 3);
      ASSERT_TRUE(fields);
      // The size of the row is worked out from what was read: one comma fewer than there are
      // fields, plus their texts. What is missing from the limit is the line feed, and for a
      // quoted row its two quotes as well, so limit - 1 or limit - 3.
      std::size_t bytes = fields->size() - 1;
      for (const std::string& field : *fields) bytes += field.size();
      EXPECT_EQ(bytes, c.row.find('"') == std::string::npos ? limit - 1 : limit - 3) << c.row.substr(0, 3);
    } catch (const exchange::CsvSyntaxError& error) {
      EXPECT_EQ(error.column, c.refused_column) << c.row.substr(0, 3);
    }
  }
}

TEST(CsvText, Cp437TurnsIntoUtf8AndBackAndCharactersWithoutAByteBecomeQuestionMarks) {
  // The literal is broken before the 5 because a hex escape takes in every hex digit that follows
  // it, so "\x9C5" would be read as one escape.
  const std::string stored = "CAF\x82 \x9C" "5 \x01";  // é, £, the smiling face
  const std::string utf8 = console::Cp437ToUtf8(stored);
  EXPECT_EQ(utf8, "CAF\xC3\xA9 \xC2\xA3" "5 \xE2\x98\xBA");
  EXPECT_EQ(console::Utf8ToCp437(utf8).bytes, stored);
  // The tab, the carriage return and the line feed each turn into a blank, which gives two blanks
  // between A and B. They do not count as replaced; the count of 1 is the euro sign alone.
  const console::Cp437Text euro = console::Utf8ToCp437("\xE2\x82\xAC" "5\tA\r\nB");
  EXPECT_EQ(euro.bytes, "?5 A  B");
  EXPECT_EQ(euro.replaced, 1u);
  EXPECT_EQ(console::FirstBadUtf8("ok \xC3\xA9"), std::string::npos);
  // The result is the offset of the first bad byte, counted from 0. 0xE9 announces a sequence of
  // three bytes, and "!" cannot continue it.
  EXPECT_EQ(console::FirstBadUtf8("bad \xE9!"), 4u);
  EXPECT_EQ(console::FirstBadUtf8("\xC0\xAF"), 0u) << "an overlong form";
}

// Opens the catalog anew from the files in `dir`, so the export shows what is on disk and not what
// a CatalogMaker holds in memory. Tests leave out `name` while the directory has a single catalog,
// and give it once there are two.
std::string ExportOf(const TempDir& dir, bool with_deleted, std::optional<std::string> name = std::nullopt,
                     exchange::FormulaText formulas = exchange::FormulaText::kMarked) {
  console::PosixFileSystem files(console::FileNaming{dir.str(), {}});
  const catalog::VerbCatalog catalog = catalog::OpenVerbCatalog(files, catalog::ChooseCatalog(files, name));
  std::ostringstream out;
  exchange::ExportCsv(files, catalog, with_deleted, formulas, out);
  return out.str();
}

TEST(CsvExport, EachLevelHasItsColumnsInTheOrderThePagesFirstShowThem) {
  struct Case {
    int level;
    std::string header;
  };
  // At each level the heads start with ENTRY and STATUS and end with VALUE AMOUNT and ATTACHMENTS,
  // with the fields of the level between them. At level 5 the captions NOTE and LOCATION occur a
  // second time, and the later column gets " (2)" to keep the heads distinct.
  const Case cases[] = {
      {1, "ENTRY,STATUS,DESCRIPTION,MODEL#,ID MARK,SERIAL NUM.,NOTE,VALUE,VALUE AMOUNT,ATTACHMENTS"},
      {3, "ENTRY,STATUS,DESCRIPTION,MODEL#,ID MARK,SERIAL NUM.,NOTE,VALUE,OWNER(s),LOCATION,OTHER,TYPE,"
          "PURCHASE DATE,UPDATED,NOTE  -1,NOTE  -2,NOTE  -3,VALUE AMOUNT,ATTACHMENTS"},
      {5, "ENTRY,STATUS,DESCRIPTION,MODEL#,ID MARK,SERIAL NUM.,NOTE,VALUE,OWNER(s),LOCATION,OTHER,TYPE,"
          "PURCHASE DATE,UPDATED,NOTE  -1,NOTE  -2,NOTE  -3,PUR. FROM,ADDRESS,CITY/STATE,ORIGINAL COST $,NOTE (2),"
          "LOCATION (2),VALUE AMOUNT,ATTACHMENTS"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    CatalogMaker maker(dir, "HOUSE", c.level);
    maker.Save({{"DESCRIPTION", "LAMP, BRASS"}, {"VALUE", "  125.5x"}, {"OWNER(s)", "ANN"}, {"NOTE (2)", "GIFT"}});
    const auto lines = Lines(ExportOf(dir, false));
    ASSERT_EQ(lines.size(), 2u) << c.level;
    EXPECT_EQ(lines[0], c.header);
    // VALUE is exported as it was typed, blanks and stray letter included, while VALUE AMOUNT is
    // the number read from it: "  125.5x" gives 125.50. ANN and GIFT appear just at the levels
    // that have a column for them.
    const std::string expected_row =
        c.level == 1   ? "1,saved,\"LAMP, BRASS\",,,,,  125.5x,125.50,"
        : c.level == 3 ? "1,saved,\"LAMP, BRASS\",,,,,  125.5x,ANN,,,,,03-09-2024  10:11:12,,,,125.50,"
                       : "1,saved,\"LAMP, BRASS\",,,,,  125.5x,ANN,,,,,03-09-2024  10:11:12,,,,,,,,GIFT,,125.50,";
    EXPECT_EQ(lines[1], expected_row) << c.level;
  }
}

TEST(CsvExport, RenamedCaptionsHeadTheirColumnsAndARepeatedOneIsNumbered) {
  TempDir dir;
  CatalogMaker maker(dir, "HOUSE", 5);
  maker.Save({{"DESCRIPTION", "SOFA"}});
  // Labels 1, 3 and 6 are by default NOTE, LOCATION and PURCHASE DATE. Numbering follows the
  // captions in use, from left to right: the second ROOM becomes "ROOM (2)", and the later NOTE
  // and LOCATION lose their number because the earlier ones are gone. A caption that takes the
  // name VALUE AMOUNT pushes the number onto the export's own column.
  catalog::StoreCaption(maker.catalog->header(), 1, "ROOM");
  catalog::StoreCaption(maker.catalog->header(), 3, "ROOM");
  catalog::StoreCaption(maker.catalog->header(), 6, "VALUE AMOUNT");
  const std::string header = Lines(ExportOf(dir, false))[0];
  EXPECT_EQ(header,
            "ENTRY,STATUS,DESCRIPTION,MODEL#,ID MARK,SERIAL NUM.,ROOM,VALUE,OWNER(s),ROOM (2),OTHER,TYPE,VALUE AMOUNT,"
            "UPDATED,NOTE  -1,NOTE  -2,NOTE  -3,PUR. FROM,ADDRESS,CITY/STATE,ORIGINAL COST $,NOTE,LOCATION,"
            "VALUE AMOUNT (2),ATTACHMENTS");
}

TEST(CsvExport, DeletedEntriesOnlyWhenAskedAndNeverWrittenOrUndeletedRecordsNever) {
  TempDir dir;
  CatalogMaker maker(dir, "KARDO", 1);
  maker.Save({{"DESCRIPTION", "CHAIR"}});
  maker.Save({{"DESCRIPTION", "RUG"}}, true);
  maker.Save({{"DESCRIPTION", "UNDELETED"}});
  std::string main = dir.Read("KARDO.DAT");
  // Two records are skipped to reach entry 3, whose status is cleared while its text stays. The
  // record of zeros appended next becomes entry 4.
  console::PutInt16(main, 2 * catalog::main_record::kLength + catalog::main_record::kStatus, catalog::kStatusNone);
  main += std::string(catalog::main_record::kLength, '\0');  // a record never written
  dir.Write("KARDO.DAT", main);
  maker.Reopen(1);
  // The file now holds four records but the maker has saved three. With the count moved to 4, the
  // next save becomes entry 5 and leaves the blank record where it is.
  maker.count = catalog::EntryNumber{4};
  maker.Save({{"DESCRIPTION", "CLOCK \x9B"}});  // ¢

  // The heading and two entries. ENTRY is the number in the catalog and not the position in the
  // export, so CLOCK is 5 although it is the second entry written.
  const auto plain = Lines(ExportOf(dir, false));
  ASSERT_EQ(plain.size(), 3u);
  EXPECT_EQ(plain[1].substr(0, 14), "1,saved,CHAIR,");
  EXPECT_EQ(plain[2].substr(0, 17), "5,saved,CLOCK \xC2\xA2,");
  const auto all = Lines(ExportOf(dir, true));
  // Asking for deleted entries adds RUG alone; entries 3 and 4 are still left out, since neither
  // has the deleted status.
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[2].substr(0, 14), "2,deleted,RUG,");
  EXPECT_EQ(all[3].substr(0, 8), "5,saved,");
}

TEST(CsvExport, EveryLineEndsInCrlf) {
  TempDir dir;
  CatalogMaker maker(dir, "KARDO", 1);
  maker.Save({{"DESCRIPTION", "A"}});
  const std::string text = ExportOf(dir, false);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  // No field here contains a line break, so each line feed ends a row: the heading and one entry
  // make two. Equal counts show that none of them stands without its carriage return.
  std::size_t line_feeds = 0, crlfs = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n') continue;
    ++line_feeds;
    if (i > 0 && text[i - 1] == '\r') ++crlfs;
  }
  EXPECT_EQ(line_feeds, 2u);
  EXPECT_EQ(crlfs, 2u);
}

// Imports `text` into the catalog HOUSE of `dir`; the notices in `notices`.
exchange::ImportResult Import(const TempDir& dir, const std::string& text, std::string* notices = nullptr,
                              bool dry_run = false) {
  console::PosixFileSystem files(console::FileNaming{dir.str(), {}});
  // The fixed time makes the UPDATED stamp predictable: the round trip below expects 01-02-2025
  // 03:04:05.
  console::FixedClock clock(console::DateTime{2025, 1, 2, 3, 4, 5});
  const catalog::VerbCatalog catalog = catalog::OpenVerbCatalog(files, catalog::ChooseCatalog(files, "HOUSE"));
  std::ostringstream out;
  std::istringstream table(text);
  // The table is read from the stream; "in.csv" is the name that messages give it.
  const auto result = exchange::ImportCsv(files, clock, catalog, table, "in.csv", {.dry_run = dry_run}, out);
  if (notices) *notices = out.str();
  return result;
}

// The round trip export -> import into an empty catalog of the same level
// gives the same bytes for every entry: its fields, status and links
// (UPDATED is stamped by the import's save, as by any save).
TEST(CsvRoundTrip, EachLevelComesBackByteForByteIntoAnEmptyCatalog) {
  for (int level : {1, 3, 5}) {
    TempDir dir;
    CatalogMaker maker(dir, "KARDO", level);
    // The values try what could get lost on the way: a comma and quotes in one field, a code page
    // 437 byte that passes through UTF-8, and an empty second note between two filled ones, which
    // must not close up.
    maker.Save({{"DESCRIPTION", "LAMP, \"BRASS\""}, {"MODEL#", "L-1"}, {"ID MARK", "RED"}, {"SERIAL NUM.", "SN1"},
                {"NOTE", "ROOM A"}, {"VALUE", "1,500"}, {"OWNER(s)", "ANN"}, {"LOCATION", "HALL"}, {"OTHER", "X"},
                {"TYPE", "LIGHT"}, {"PURCHASE DATE", "06-15-89"}, {"NOTE  -1", "FIRST NOTE"},
                {"NOTE  -3", "THIRD \x84"}, {"PUR. FROM", "SHOP"}, {"ADDRESS", "1 MAIN ST"},
                {"CITY/STATE", "TOWN, ST"}, {"ORIGINAL COST $", "99.5"}, {"NOTE (2)", "NOTE 3"},
                {"LOCATION (2)", "ATTC"}});
    maker.Save({{"DESCRIPTION", "RUG"}, {"VALUE", "  20"}}, true);
    // Leading blanks must survive, and a MODEL# of all 40 characters must not be cut.
    maker.Save({{"DESCRIPTION", "  LEADING BLANKS"}, {"MODEL#", std::string(40, 'M')}});
    MakeEmptyCatalog(dir, "HOUSE", level);
    const std::string exported = ExportOf(dir, true, std::string("KARDO"));
    const exchange::ImportResult result = Import(dir, exported);
    EXPECT_EQ(result.entries, 3u);
    EXPECT_EQ(result.deleted, 1u);
    // The whole files are compared, so numbers, status and links have to agree as well as the
    // texts.
    EXPECT_EQ(dir.Read("HOUSE.DAT"), dir.Read("KARDO.DAT")) << "level " << level;
    if (level >= 3) {
      std::string before = dir.Read("KARDO.DA2"), after = dir.Read("HOUSE.DA2");
      ASSERT_EQ(before.size(), after.size());
      for (std::size_t n = 0; n < 3; ++n) {
        // Records follow one another without gaps, so UPDATED of record n, counted from 0, is at n
        // record lengths plus its offset. The sizes were found equal above, so one position serves
        // both files. Blanking the 20 characters in each keeps the lengths and takes the stamp out
        // of the comparison.
        const std::size_t at = n * catalog::second_record::kLength + catalog::second_record::kUpdated.offset;
        EXPECT_EQ(after.substr(at, 20), "01-02-2025  03:04:05");
        before.replace(at, 20, 20, ' ');
        after.replace(at, 20, 20, ' ');
      }
      EXPECT_EQ(after, before) << "level " << level;
    }
    if (level == 5) {
      EXPECT_EQ(dir.Read("HOUSE.DA3"), dir.Read("KARDO.DA3"));
    }
    console::PosixFileSystem files(console::FileNaming{dir.str(), {}});
    catalog::HeaderFile header(files, "HOUSE.INV");
    EXPECT_EQ(header.ClaimedEntryCount(), catalog::EntryNumber{3});
    EXPECT_EQ(header.LastSavedEntry(), catalog::EntryNumber{3});
    EXPECT_EQ(header.ReadLevel(), level);
  }
}

// Texts a spreadsheet would run, in the entries and in a caption: marked in
// the file (written as they are with --raw), and back as they were after
// the import; Homebox writes its texts unmarked, so its "'" stays.
TEST(CsvRoundTrip, TextsASpreadsheetWouldRunAreMarkedInTheFileAndComeBackAsTheyWere) {
  TempDir dir;
  CatalogMaker maker(dir, "KARDO", 1);
  catalog::StoreCaption(maker.catalog->header(), 1, "-RM-");
  maker.Save({{"DESCRIPTION", "=cmd|' /C calc'!A0"}, {"MODEL#", "@SUM(1)"}, {"ID MARK", "'=x"},
              {"SERIAL NUM.", "''@"}, {"NOTE", "+1"}, {"VALUE", "-5"}});
  maker.Save({{"DESCRIPTION", "'PLAIN"}, {"MODEL#", "A-1"}, {"VALUE", "5"}});
  const auto marked = Lines(ExportOf(dir, false));
  ASSERT_EQ(marked.size(), 3u);
  EXPECT_EQ(marked[0], "ENTRY,STATUS,DESCRIPTION,MODEL#,ID MARK,SERIAL NUM.,'-RM-,VALUE,VALUE AMOUNT,ATTACHMENTS");
  // VALUE is a text and gets the mark, '-5, while VALUE AMOUNT is a number and stays -5.00 without
  // one.
  EXPECT_EQ(marked[1], "1,saved,'=cmd|' /C calc'!A0,'@SUM(1),''=x,'''@,'+1,'-5,-5.00,");
  EXPECT_EQ(marked[2], "2,saved,'PLAIN,A-1,,,,5,5.00,");
  const auto raw = Lines(ExportOf(dir, false, std::nullopt, exchange::FormulaText::kRaw));
  EXPECT_EQ(raw[0], "ENTRY,STATUS,DESCRIPTION,MODEL#,ID MARK,SERIAL NUM.,-RM-,VALUE,VALUE AMOUNT,ATTACHMENTS");
  EXPECT_EQ(raw[1], "1,saved,=cmd|' /C calc'!A0,@SUM(1),'=x,''@,+1,-5,-5.00,");

  CatalogMaker house(dir, "HOUSE", 1, false);
  // The import finds a column by its caption, so HOUSE needs the same renamed label. The head
  // '-RM- has to lose its mark before it can match; the empty notices below show that no column
  // was passed over.
  catalog::StoreCaption(house.catalog->header(), 1, "-RM-");
  std::string notices;
  Import(dir, ExportOf(dir, false, std::string("KARDO")), &notices);
  EXPECT_EQ(notices, "");
  EXPECT_EQ(dir.Read("HOUSE.DAT"), dir.Read("KARDO.DAT"));

  TempDir homebox_dir;
  CatalogMaker homebox(homebox_dir, "HOUSE", 1);
  // The HB. headings are all that tells this table from one of the catalog's own, and they decide
  // whether a leading "'" is a mark or part of the text.
  Import(homebox_dir, "HB.name,HB.model_number\r\n'=x,'-5\r\n");
  EXPECT_EQ(Stored(homebox_dir, "HOUSE", 1, "DESCRIPTION"), "'=x");
  EXPECT_EQ(Stored(homebox_dir, "HOUSE", 1, "MODEL#"), "'-5");
}

TEST(CsvImport, EntriesAreAppendedAfterTheLastAndLinkedToTheEntrySavedBefore) {
  TempDir dir;
  CatalogMaker maker(dir, "HOUSE", 1);
  maker.Save({{"DESCRIPTION", "OLD"}});
  maker.Save({{"DESCRIPTION", "OLDER"}});
  // A record past the stored count already in use, as after a run left
  // without storing the count: the new-entry screen passes over it.
  std::string main = dir.Read("HOUSE.DAT");
  std::string extra(catalog::main_record::kLength, ' ');
  console::PutInt16(extra, catalog::main_record::kStatus, catalog::kStatusSaved);
  dir.Write("HOUSE.DAT", main + extra);
  // Two entries are counted and the third record is in use, so the new ones become 4 and 5.
  const auto result = Import(dir, "DESCRIPTION,VALUE\r\nNEW ONE,5\r\nNEW TWO,6\r\n");
  EXPECT_EQ(result.first_entry, 4u);
  EXPECT_EQ(result.last_entry, 5u);
  EXPECT_EQ(Stored(dir, "HOUSE", 4, "DESCRIPTION"), "NEW ONE");
  EXPECT_EQ(Stored(dir, "HOUSE", 5, "VALUE"), "6");
  const std::string after = dir.Read("HOUSE.DAT");
  // Entry numbers start at 1 and a main record has 200 bytes, so entry 4 begins at byte 600.
  auto link = [&](int entry, std::size_t offset) {
    return console::GetSingle(after.substr(static_cast<std::size_t>(entry - 1) * 200, 200), offset);
  };
  EXPECT_EQ(link(2, catalog::main_record::kNextLink), 4) << "the entry saved last points to the first new one";
  // The chain follows the entries saved and not their positions: it goes from 2 to 4 and back,
  // past the record in use.
  EXPECT_EQ(link(4, catalog::main_record::kPreviousLink), 2);
  EXPECT_EQ(link(4, catalog::main_record::kNextLink), 5);
  EXPECT_EQ(link(5, catalog::main_record::kPreviousLink), 4);
  // The last entry has no successor, and its next link holds its own number.
  EXPECT_EQ(link(5, catalog::main_record::kNextLink), 5);
  EXPECT_EQ(dir.Read("HOUSE.DAT").substr(2 * 200, 200), extra) << "the record in use is left alone";
}

TEST(CsvImport, AnyCsvHeadedByTheCatalogsCaptionsInAnyOrderAndCase) {
  TempDir dir;
  CatalogMaker maker(dir, "HOUSE", 3);
  catalog::StoreCaption(maker.catalog->header(), 3, "ROOM");
  std::string notices;
  // Heads match whatever their case, and the blanks around " room " do not count. ENTRY does not
  // choose the number, so the row is stored as entry 1 and not 7, and VALUE AMOUNT does not
  // replace the 12.50 of VALUE.
  Import(dir, "value, room ,Description,Colour,LOCATION,VALUE AMOUNT,ENTRY,UPDATED\n12.50,DEN,DESK,RED,CELLAR,99,7,x\n",
         &notices);
  EXPECT_EQ(Stored(dir, "HOUSE", 1, "DESCRIPTION"), "DESK");
  EXPECT_EQ(Stored(dir, "HOUSE", 1, "VALUE"), "12.50");
  EXPECT_EQ(Stored(dir, "HOUSE", 1, "LOCATION"), "DEN") << "label 3, renamed ROOM";
  EXPECT_NE(Stored(dir, "HOUSE", 1, "UPDATED"), "x") << "the save stamps UPDATED";
  EXPECT_NE(notices.find("in.csv: columns ignored: Colour"), std::string::npos) << notices;
  EXPECT_NE(notices.find("at DETAIL level has no such fields: LOCATION"), std::string::npos)
      << "LOCATION is label 11 now that label 3 is ROOM\n" << notices;
}

TEST(CsvImport, LongTextsAreCutAndReportedAndLongNumbersWrittenAsAmounts) {
  TempDir dir;
  CatalogMaker maker(dir, "HOUSE", 5);
  std::string notices;
  const std::string long_text(45, 'D');
  Import(dir,
         "DESCRIPTION,VALUE,ORIGINAL COST $,SERIAL NUM.\n" + long_text + ",1234567.891,123456.4,\xE2\x82\xAC" "42\n"
         "X,12345678,123456,\n",
         &notices);
  EXPECT_EQ(Stored(dir, "HOUSE", 1, "DESCRIPTION"), std::string(40, 'D'));
  // 1234567.891 with two decimals is 1234567.89, ten characters; rounded to a whole number it is
  // 1234568, seven characters, which fits. In the same way 123456.4 would need nine characters and
  // becomes 123456, exactly the six of ORIGINAL COST $.
  EXPECT_EQ(Stored(dir, "HOUSE", 1, "VALUE"), "1234568") << "two decimals do not fit 8 characters";
  EXPECT_EQ(Stored(dir, "HOUSE", 1, "ORIGINAL COST $"), "123456");
  EXPECT_EQ(Stored(dir, "HOUSE", 1, "SERIAL NUM."), "?42");
  // Row numbers in the notices include the heading, so the first entry is row 2. The euro sign is
  // reported although a "?" was stored for it.
  for (const char* expected : {"row 2, column 1 (DESCRIPTION): text of 45 characters cut to the 40 of DESCRIPTION",
                               "row 2, column 2 (VALUE): amount rounded to 1234568 to fit VALUE",
                               "row 2, column 4 (SERIAL NUM.): 1 character without a code page 437 character"}) {
    EXPECT_NE(notices.find(expected), std::string::npos) << expected << "\n" << notices;
  }
}

TEST(CsvImport, AnAmountThatDoesNotFitEvenRoundedRefusesTheWholeFile) {
  TempDir dir;
  CatalogMaker maker(dir, "HOUSE", 5);
  const auto before = Snapshot(dir);
  try {
    // Row 2 is good and comes before the bad one, and it must not be stored either. 1234567 has no
    // decimals to give up and is one character longer than the field, so rounding cannot help.
    Import(dir, "DESCRIPTION,ORIGINAL COST $\nA,5\nB,1234567\n");
    ADD_FAILURE() << "imported";
  } catch (const console::UserError& error) {
    EXPECT_STREQ(error.what(),
                 "in.csv: row 3, column 2 (ORIGINAL COST $): the amount does not fit ORIGINAL COST $ (6 characters)");
  }
  EXPECT_EQ(Snapshot(dir), before);
}

TEST(CsvImport, ADryRunTellsWhatWouldBeSavedAndChangesNothing) {
  TempDir dir;
  CatalogMaker maker(dir, "HOUSE", 1);
  maker.Save({{"DESCRIPTION", "OLD"}});
  const auto before = Snapshot(dir);
  const auto result = Import(dir, "DESCRIPTION,STATUS\nA,saved\nB,deleted\n", nullptr, true);
  EXPECT_EQ(result.entries, 2u);
  EXPECT_EQ(result.deleted, 1u);
  // A dry run still works out the number the first new entry would get, here 2 after OLD. The
  // count of entries includes the deleted one.
  EXPECT_EQ(result.first_entry, 2u);
  EXPECT_EQ(Snapshot(dir), before);
}

// The main file is written before the second one fails: what was written
// is taken back, and every file is as it was, byte for byte.
TEST(CsvImport, ADiskThatFailsWhileTheEntriesAreWrittenLeavesEveryFileAsItWas) {
  // An entry at level 3 has a record in the main file and one in the second, which is why a
  // failure of the second alone leaves something to undo. At 200 bytes each, 70000 rows come to
  // 14,000,000 bytes of main records.
  for (bool many : {false, true}) {
    TempDir dir;
    CatalogMaker maker(dir, "HOUSE", 3);
    maker.Save({{"DESCRIPTION", "OLD"}});
    const auto before = Snapshot(dir);
    std::string text = "DESCRIPTION,OWNER(s)\n";
    // Enough rows for whole runs of records to go to disk before the end.
    for (int i = 0; i < (many ? 70000 : 3); ++i) text += "ROW " + std::to_string(i) + ",ANN\n";
    // Every write into the second file, by record or by byte offset, finds the disk full.
    testing_support::FaultFileSystem files(console::FileNaming{dir.str(), {}});
    files.FailWrites("HOUSE.DA2", console::error_code::kDiskFull);
    console::FixedClock clock;
    const catalog::VerbCatalog catalog = catalog::OpenVerbCatalog(files, catalog::ChooseCatalog(files, "HOUSE"));
    std::ostringstream notices;
    std::istringstream table(text);
    // The error has to reach the caller as a DeviceError, and by then the files must already be
    // back: the snapshot is compared right after the throw.
    EXPECT_THROW(exchange::ImportCsv(files, clock, catalog, table, "in.csv", {}, notices), console::DeviceError);
    EXPECT_EQ(Snapshot(dir), before) << (many ? "many rows" : "three rows");
  }
}

// A Homebox export with every column UTILITY maps and some it does not.
TEST(CsvImport, HomeboxColumnsGoToTheirFieldsAtEachLevel) {
  // The notes come to 132 characters: 70 a's, a blank, 50 b's and the 11 of " more notes". The
  // second row leaves many columns empty and writes its date and its archived flag in another form
  // than the first.
  const std::string homebox =
      "HB.import_ref,HB.location,HB.labels,HB.quantity,HB.name,HB.asset_id,HB.description,HB.insured,"
      "HB.serial_number,HB.model_number,HB.manufacturer,HB.lifetime_warranty,HB.warranty_expires,"
      "HB.warranty_details,HB.purchase_time,HB.purchase_from,HB.purchase_price,HB.sold_time,HB.sold_to,"
      "HB.sold_price,HB.sold_notes,HB.notes,HB.archived,HB.field.Colour\r\n"
      "ref1,Living Room,Electronics,1,Television,000-001,\"55\"\" flat, wall mounted\",true,SN-77,TV-55,"
      "Acme,false,0001-01-01,,2023-02-25T00:00:00Z,Big Store,1299.5,0001-01-01,,0,,"
      "\"" + std::string(70, 'a') + " " + std::string(50, 'b') + " more notes\",false,black\r\n"
      "ref2,Garage,Tools,1,Drill,000-002,,false,,D-1,Bosch,false,,,03/04/2021,,25,,,,,,TRUE,\r\n";
  for (int level : {1, 3, 5}) {
    TempDir dir;
    CatalogMaker maker(dir, "HOUSE", level);
    std::string notices;
    const auto result = Import(dir, homebox, &notices);
    EXPECT_EQ(result.entries, 2u);
    EXPECT_EQ(Stored(dir, "HOUSE", 1, "DESCRIPTION"), "Television");
    EXPECT_EQ(Stored(dir, "HOUSE", 1, "MODEL#"), "TV-55");
    EXPECT_EQ(Stored(dir, "HOUSE", 1, "ID MARK"), "000-001");
    EXPECT_EQ(Stored(dir, "HOUSE", 1, "SERIAL NUM."), "SN-77");
    EXPECT_EQ(Stored(dir, "HOUSE", 1, "NOTE"), "55\" flat, wall mounted");
    // The purchase price goes into VALUE, written with two decimals: 1299.5 becomes 1299.50, and
    // 25 becomes 25.00.
    EXPECT_EQ(Stored(dir, "HOUSE", 1, "VALUE"), "1299.50");
    EXPECT_EQ(StoredStatus(dir, "HOUSE", 1), catalog::kStatusSaved);
    EXPECT_EQ(StoredStatus(dir, "HOUSE", 2), catalog::kStatusDeleted) << "HB.archived true";
    EXPECT_EQ(Stored(dir, "HOUSE", 2, "VALUE"), "25.00");
    EXPECT_NE(notices.find("columns ignored: HB.import_ref, HB.quantity, HB.insured, HB.lifetime_warranty, "
                           "HB.warranty_expires, HB.warranty_details, HB.sold_time, HB.sold_to, HB.sold_price, "
                           "HB.sold_notes, HB.field.Colour"),
              std::string::npos)
        << notices;
    // HB.purchase_price is not in this list, because VALUE exists at every level and takes it. The
    // other columns have no field here, and the checks after this block would look for fields that
    // INSURANCE level lacks.
    if (level == 1) {
      EXPECT_NE(notices.find("at INSURANCE level has no such fields: HB.location, HB.labels, HB.manufacturer, "
                             "HB.purchase_time, HB.purchase_from, HB.notes"),
                std::string::npos)
          << notices;
      continue;
    }
    EXPECT_EQ(Stored(dir, "HOUSE", 1, "LOCATION"), "Living Room");
    EXPECT_EQ(Stored(dir, "HOUSE", 1, "OTHER"), "Acme");
    EXPECT_EQ(Stored(dir, "HOUSE", 1, "TYPE"), "Electronic") << "cut to its 10 characters";
    // Both forms of date end up as month-day-year with two digits each; the time after the T is
    // dropped.
    EXPECT_EQ(Stored(dir, "HOUSE", 1, "PURCHASE DATE"), "02-25-23");
    EXPECT_EQ(Stored(dir, "HOUSE", 2, "PURCHASE DATE"), "03-04-21");
    // The notes are wrapped at blanks to lines of 60. A word longer than a line is split, so the
    // 70 a's give 60 and 10. Those 10, a blank and the 50 b's would make 61, so the b's move to
    // the third note. There " more" brings the line to 55, and " notes" would make 61, so it is
    // left out and reported.
    EXPECT_EQ(Stored(dir, "HOUSE", 1, "NOTE  -1"), std::string(60, 'a'));
    EXPECT_EQ(Stored(dir, "HOUSE", 1, "NOTE  -2"), std::string(10, 'a'));
    EXPECT_EQ(Stored(dir, "HOUSE", 1, "NOTE  -3"), std::string(50, 'b') + " more");
    EXPECT_NE(notices.find("column 22 (HB.notes): notes of 132 characters cut to the three notes of 60"),
              std::string::npos)
        << notices;
    if (level == 5) {
      EXPECT_EQ(Stored(dir, "HOUSE", 1, "PUR. FROM"), "Big Store");
      // The same price also fills ORIGINAL COST $, where it is rounded because the field is
      // shorter than VALUE.
      EXPECT_EQ(Stored(dir, "HOUSE", 1, "ORIGINAL COST $"), "1300") << "1299.50 does not fit 6 characters";
    }
  }
}

}  // namespace
