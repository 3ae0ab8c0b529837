// The one rule of which field gives an index key, and the keys of a record.
#include <gtest/gtest.h>

#include <string>

#include "catalog/catalog_records.h"
#include "catalog/entry_keys.h"
#include "catalog/record_fields.h"

namespace {

TEST(IndexKeyRule, BlanksAndZeroBytesAreEmptyAnythingElseIsAKey) {
  struct Case {
    const char* what;
    std::string field;
    bool empty;
  };
  const Case cases[] = {
      {"all blanks", std::string(40, ' '), true},
      {"all zero bytes (never written)", std::string(40, '\0'), true},
      {"blanks and zero bytes mixed", std::string(20, ' ') + std::string(20, '\0'), true},
      {"zero bytes, then blanks", std::string(3, '\0') + std::string(37, ' '), true},
      {"nothing at all", "", true},
      {"text with trailing blanks", "LAMP" + std::string(36, ' '), false},
      {"text after leading blanks", "   LAMP", false},
      {"text after zero bytes", std::string(39, '\0') + "X", false},
      {"one character of text", "0", false},
      {"a control character other than zero", "\x01", false},
      {"a byte above 127", "\xB0", false},
  };
  for (const Case& c : cases) EXPECT_EQ(catalog::IsEmptyKey(c.field), c.empty) << c.what;
}

TEST(IndexKeyRule, AKeyIsTheFirstFortyCharactersBlankPadded) {
  struct Case {
    std::string text;
    std::string key;
  };
  const std::string forty(40, 'A');
  const Case cases[] = {
      {"", std::string(40, ' ')},
      {"LAMP", "LAMP" + std::string(36, ' ')},
      {forty, forty},
      {forty + "BEYOND", forty},
      // The bytes of a key are kept as they are, zero bytes included.
      {std::string(2, '\0') + "X", std::string(2, '\0') + "X" + std::string(37, ' ')},
  };
  for (const Case& c : cases) {
    const std::string key = catalog::IndexKey(c.text);
    EXPECT_EQ(key.size(), static_cast<std::size_t>(catalog::kIndexKeyLength));
    EXPECT_EQ(key, c.key);
  }
}

TEST(IndexKeyRule, TheKeysOfAMainRecordComeFromDescriptionModelAndIdMark) {
  namespace m = catalog::main_record;
  std::string record(m::kLength, '\0');
  catalog::PutText(record, m::kDescription.offset, m::kDescription.width, "LAMP");
  catalog::PutText(record, m::kModel.offset, m::kModel.width, "M-100");
  // ID MARK left as the zero bytes of a record never written; the serial
  // number beside it must not leak into its key.
  catalog::PutText(record, m::kSerial.offset, m::kSerial.width, "SERIAL");
  const auto keys = catalog::KeysOfRecord(record);
  EXPECT_EQ(keys[0], catalog::IndexKey("LAMP"));
  EXPECT_EQ(keys[1], catalog::IndexKey("M-100"));
  EXPECT_EQ(keys[2], std::string(40, '\0'));
  EXPECT_TRUE(catalog::IsEmptyKey(keys[2]));
}

}  // namespace
