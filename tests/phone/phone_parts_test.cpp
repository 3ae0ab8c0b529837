// The server's small parts where a fault would hide: the listen address,
// the texts between UTF-8 and code page 437, the search's case, and the
// bound of the thumbnail cache.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "console/concat.h"
#include "phone/catalog_search.h"
#include "phone/catalog_texts.h"
#include "phone/listen_address.h"
#include "phone/pages.h"
#include "phone/thumbnail_cache.h"
#include "phone_test_support.h"

namespace {

// The host has to be a numeric address, IPv6 only in brackets, since its own colons would hide
// where the port starts. The port is required, digits only, from 0 to 65535.
TEST(PhoneParts, ListenAddresses) {
  struct Case {
    const char* text;
    bool ok;
    const char* host;
    int port;
  } cases[] = {
      {"127.0.0.1:0", true, "127.0.0.1", 0},     {"0.0.0.0:8080", true, "0.0.0.0", 8080},
      {"192.168.1.20:65535", true, "192.168.1.20", 65535}, {"[::1]:8080", true, "::1", 8080},
      {"127.0.0.1:65536", false, "", 0},         {"localhost:8080", false, "", 0},
      {"127.0.0.1", false, "", 0},               {"127.0.0.1:", false, "", 0},
      {":8080", false, "", 0},                   {"127.0.0.1:80a", false, "", 0},
      {"::1:8080", false, "", 0},                {"127.0.0.1:-1", false, "", 0},
      {"127.0.0.1:99999999999999", false, "", 0},
  };
  for (const Case& c : cases) {
    const auto parsed = phone::ParseListenAddress(c.text);
    // The assertion ends the test on a mismatch, so an empty result is never dereferenced below.
    // Rows marked false have their host and port ignored.
    ASSERT_EQ(parsed.has_value(), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_EQ(parsed->host, c.host) << c.text;
    EXPECT_EQ(parsed->port, c.port) << c.text;
  }
  EXPECT_EQ(phone::BaseUrl(true, "::1", 8080), "https://[::1]:8080");
  EXPECT_NE(phone::ReachableHost("0.0.0.0"), "0.0.0.0") << "a phone cannot open the wildcard";
}

TEST(PhoneParts, TextsToCodePage437AndBack) {
  std::string refused;
  // Each accented letter is two bytes in UTF-8 but one in code page 437: É becomes 90, ½ AB and ñ
  // A4.
  EXPECT_EQ(phone::StoredText("CAFÉ ½ ñ", refused), std::optional<std::string>("CAF\x90 \xAB \xA4"));
  // The length is given because a plain literal would end at its first NUL. The seven bytes hold
  // two blanks and one NUL after the word, and all three must go.
  EXPECT_EQ(phone::ShownText(std::string("CAF\x90  \0\0", 7)), "CAFÉ");
  // In order: a character code page 437 lacks, two control characters, an overlong slash, a
  // surrogate, a code point above U+10FFFF, and a sequence cut short after a good letter.
  for (const char* bad : {"€", "\x01", "\x7F", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "A\xE2\x82"}) {
    EXPECT_FALSE(phone::StoredText(bad, refused).has_value()) << bad;
    EXPECT_FALSE(refused.empty());
  }
  // Folding goes to capitals and has to know the code page: ä is 84 and Ä is 8E, which ASCII rules
  // would leave apart.
  EXPECT_EQ(phone::FoldedCase(*phone::StoredText("desk lamp ä ö ç", refused)),
            *phone::StoredText("DESK LAMP Ä Ö Ç", refused));
}

TEST(PhoneParts, SearchFindsEverySixFieldsWithoutCase) {
  phone::CatalogView view;
  view.level = catalog::Level::kDetail;
  // Entry n with one field set.
  auto entry = [](std::uint32_t n, std::string phone::EntrySummary::*field, const char* text, bool deleted = false) {
    // The field is a pointer to member, so one helper can fill any of the six texts.
    phone::EntrySummary e;
    e.number = n;
    e.deleted = deleted;
    e.*field = text;
    return e;
  };
  using E = phone::EntrySummary;
  // The match may sit at the start, in the middle (SNTV1) or in small letters. Entry 7 has no
  // match; entry 8 has one but is deleted.
  view.entries = {entry(1, &E::description, "TV SET"), entry(2, &E::model, "TV-55"),
                  entry(3, &E::id_mark, "tv mark"),     entry(4, &E::serial, "SNTV1"),
                  entry(5, &E::owner, "TVANN"),         entry(6, &E::location, "TV ROOM"),
                  entry(7, &E::description, "SOFA"),    entry(8, &E::description, "OLD TV", true)};
  std::vector<std::uint32_t> found;
  // The blanks round the query are not part of what is sought, otherwise SNTV1 could not match.
  for (const phone::EntrySummary* e : phone::FindEntries(view, " tv ")) found.push_back(e->number);
  EXPECT_EQ(found, (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6})) << "deleted entries are not listed";
  // A query that cannot be stored can match no entry; it must not fall back to listing them all.
  EXPECT_EQ(phone::FindEntries(view, "€").size(), 0u);
  EXPECT_EQ(phone::EntriesAt(view, "TV ROOM").size(), 1u);
}

TEST(PhoneParts, PageTextsAreEscaped) {
  EXPECT_EQ(phone::HtmlText("<script>\"x\"&'y'"), "&lt;script&gt;&quot;x&quot;&amp;&#39;y&#39;");
  // The angle brackets are written as escapes as well, so the text cannot close a script element
  // it is placed in.
  EXPECT_EQ(phone::JsonText("a\"\\\n</b>"), "\"a\\\"\\\\\\u000a\\u003c/b\\u003e\"");
  EXPECT_EQ(phone::UrlPart("a b/../%.jpg"), "a%20b%2F..%2F%25.jpg");
}

TEST(PhoneParts, ThumbnailCacheStaysWithinItsBoundAndMakesAChangedPhotoAgain) {
  testing_support::TempDir dir;
  auto write = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return (dir / name).string();
  };
  // The cache is a temporary that dies with this statement, so substr() copies the bytes out in
  // time.
  const std::string first = phone::ThumbnailCache().Of(write("a.jpg", phone_testing::Photo(800, 600, 1)))->substr();
  ASSERT_FALSE(first.empty());
  // Room for about three thumbnails against ten photos: the cache has to drop some, and the bound
  // is checked after each one.
  phone::ThumbnailCache cache(first.size() * 3);
  for (int i = 0; i < 10; ++i) {
    ASSERT_FALSE(cache.Of(write(console::Concat({"p", std::to_string(i), ".jpg"}), phone_testing::Photo(800, 600, i)))->empty());
    EXPECT_LE(cache.bytes(), first.size() * 3) << i;
  }
  const std::string path = write("c.jpg", phone_testing::Photo(800, 600, 3));
  const auto before = cache.Of(path);
  std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - std::chrono::hours(1));
  write("c.jpg", phone_testing::Photo(400, 300, 4));
  EXPECT_NE(*cache.Of(path), *before) << "the photo changed, so does its thumbnail";
  // A file that is no photo gives an empty string, not a null result.
  EXPECT_TRUE(cache.Of(write("words.jpg", "not a photo"))->empty());
}

}  // namespace
