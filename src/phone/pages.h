// The HTML of the phone's pages. Every text from the catalog, the store or
// a request is escaped; the pages load nothing but the program's own
// stylesheet and script (/app.css, /app.js).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "attachments/attachment_store.h"
#include "phone/catalog_search.h"
#include "phone/phone_catalog.h"

namespace phone {

// Text as HTML (UTF-8 in and out; bytes that are not UTF-8 become U+FFFD).
std::string HtmlText(std::string_view text);
// Text as a JSON string literal, quotes included.
std::string JsonText(std::string_view text);
// Every byte but letters, digits and -._~ as %XX, for a name in a link.
std::string UrlPart(std::string_view text);

// The photo count of each entry that has attachments.
using PhotoCounts = std::map<std::uint32_t, std::size_t>;

struct SearchPageData {
  std::string catalog_name;
  const CatalogView* view = nullptr;
  std::string query;     // as typed (UTF-8)
  std::string location;  // the location listed instead, when `by_location`
  bool by_location = false;
  std::vector<const EntrySummary*> found;
  const PhotoCounts* photos = nullptr;
};
std::string SearchPage(const SearchPageData& data);

std::string LocationsPage(const std::string& catalog_name, catalog::Level level, const std::vector<LocationCount>& locations);

struct EntryPageData {
  std::string catalog_name;
  const EntryDetail* entry = nullptr;
  std::vector<attachments::Attachment> attachments;
  std::string form_token;
  std::vector<std::string> notes;  // shown above the fields (saved, warnings)
  bool just_saved = false;         // a new entry: the photos come first
};
std::string EntryPage(const EntryPageData& data);

struct NewEntryPageData {
  std::string catalog_name;
  catalog::Level level = catalog::Level::kInsurance;
  catalog::Labels labels;
  NewEntryTexts typed;  // what the form shows (kept after a refusal)
  std::vector<std::string> locations;
  std::string form_token;
  std::string message;  // a refusal, shown above the form
};
std::string NewEntryPage(const NewEntryPageData& data);

// A page of one message (a refusal, "not paired").
std::string MessagePage(const std::string& title, const std::string& text);

}  // namespace phone
