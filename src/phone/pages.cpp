/*
 * Builds each page as one string: Head, a top bar, the main part and a closing, put together from
 * small helpers that return pieces of HTML. The page functions read nothing themselves; the caller
 * fills a data struct, and its pointers must be set and stay valid during the call. Text is
 * escaped at the place where it enters the markup: HtmlText for content and attribute values,
 * UrlPart for parts of links. Stored catalog text goes through ShownText before that. Nothing is
 * kept between calls.
 */
#include "phone/pages.h"

#include <cstdio>

#include "catalog/catalog.h"
#include "catalog/catalog_records.h"
#include "catalog/record_fields.h"
#include "phone/catalog_texts.h"

namespace phone {
namespace {

// Well-formed UTF-8 passes; any other byte becomes U+FFFD.
std::string ValidUtf8(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length of the sequence. A continuation byte (0x80 to 0xBF) or 0xF8
    // and above cannot start one and gives 0.
    std::size_t len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    // The length is checked against the end before any following byte is read. Lead bytes 0xC0 and
    // 0xC1 are refused because they could only encode ASCII in two bytes.
    bool ok = len > 0 && i + len <= text.size() && !(len == 2 && b < 0xC2);
    for (std::size_t k = 1; ok && k < len; ++k) ok = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    if (ok && len == 3) {
      const auto b1 = static_cast<unsigned char>(text[i + 1]);
      // After 0xE0 a second byte below 0xA0 is an overlong form; after 0xED one from 0xA0 up is a
      // UTF-16 surrogate (U+D800 to U+DFFF), which UTF-8 does not allow.
      ok = !(b == 0xE0 && b1 < 0xA0) && !(b == 0xED && b1 >= 0xA0);
    }
    if (ok && len == 4) {
      const auto b1 = static_cast<unsigned char>(text[i + 1]);
      // After 0xF0 a second byte below 0x90 is overlong; 0xF4 with 0x90 or more, and lead bytes
      // above 0xF4, lie past U+10FFFF.
      ok = !(b == 0xF0 && b1 < 0x90) && !(b == 0xF4 && b1 >= 0x90) && b <= 0xF4;
    }
    if (ok) {
      out.append(text.substr(i, len));
      i += len;
    } else {
      // Steps one byte, not the announced length, so that a good character after a broken sequence
      // survives: E2 82 41 gives two U+FFFD and then "A".
      out += "\xEF\xBF\xBD";
      ++i;
    }
  }
  return out;
}

std::string Head(const std::string& title) {
  return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
         "<meta name=\"referrer\" content=\"no-referrer\">"
         "<title>" +
         HtmlText(title) + "</title><link rel=\"stylesheet\" href=\"/app.css\"><script src=\"/app.js\" defer></script>"
                           "</head><body>";
}

std::string TopBar(const std::string& catalog_name, const std::string& title, bool back) {
  std::string out = "<header class=\"top\">";
  if (back) out += "<a class=\"back\" href=\"/\" aria-label=\"Search\">&#8249;</a>";
  out += "<h1>" + HtmlText(title) + "</h1><span class=\"catalog\">" + HtmlText(catalog_name) + "</span></header>";
  return out;
}

std::string BottomBar() {
  return "<nav class=\"bottom\"><a href=\"/\">Search</a><a href=\"/locations\">Locations</a>"
         "<a class=\"primary\" href=\"/new\">New entry</a></nav>";
}

std::string Foot() { return "</body></html>\n"; }

// For text in the catalog's stored form. ShownText comes first and the escaping last, so that
// whatever it returns is still escaped.
std::string Shown(const std::string& stored) { return HtmlText(ShownText(stored)); }

std::string EntryLink(std::uint32_t entry) { return "/entry/" + std::to_string(entry); }

// An entry without a place in `photos` has none and shows "0 photos". `detailed` must be false at
// a level without the second file, where the location is empty.
std::string ResultCard(const EntrySummary& e, const PhotoCounts& photos, bool detailed) {
  const auto count = photos.find(e.number);
  const std::size_t n = count == photos.end() ? 0 : count->second;
  std::string out = "<li><a class=\"card\" href=\"" + EntryLink(e.number) + "\"><span class=\"number\">" +
                    std::to_string(e.number) + "</span><span class=\"description\">" + Shown(e.description) +
                    "</span><span class=\"meta\">";
  if (detailed) out += "<span class=\"location\">" + Shown(e.location) + "</span>";
  out += "<span class=\"value\">$" + Shown(e.value) + "</span><span class=\"photos\">" + std::to_string(n) +
         (n == 1 ? " photo" : " photos") + "</span></span></a></li>";
  return out;
}

std::string TokenField(const std::string& token) {
  return "<input type=\"hidden\" name=\"" + std::string("form_token") + "\" value=\"" + HtmlText(token) + "\">";
}

// The name is written in two ways: percent-encoded within the links, HTML-escaped in the alt text.
// UrlPart's result needs no HtmlText, as it holds no character special to HTML.
std::string PhotoTile(std::uint32_t entry, const std::string& name) {
  const std::string part = UrlPart(name);
  return "<li><a href=\"" + EntryLink(entry) + "/file/" + part + "\"><img src=\"" + EntryLink(entry) + "/thumb/" +
         part + "\" alt=\"" + HtmlText(name) + "\" loading=\"lazy\"></a></li>";
}

// Browsers send form fields in document order, so the token, placed before the file input, comes
// ahead of the photos in the multipart body.
std::string PhotoForm(std::uint32_t entry, const std::string& token) {
  return "<section class=\"add-photos\"><form id=\"photo-form\" method=\"post\" enctype=\"multipart/form-data\" "
         "action=\"" +
         EntryLink(entry) + "/photos\">" + TokenField(token) +
         "<label class=\"button primary big\">Take or choose photos"
         "<input type=\"file\" name=\"photo\" accept=\"image/*\" capture=\"environment\" multiple></label>"
         "<button type=\"submit\" class=\"button\">Send the photos</button></form>"
         "<ul id=\"upload-list\" class=\"uploads\" aria-live=\"polite\"></ul></section>";
}

// `name` and `extra` go into the tag unescaped and must be the program's own constants. `width`
// limits what the browser lets a user type; a request made otherwise can be longer, so
// StoreTypedTexts measures again.
std::string InputRow(const std::string& name, const std::string& caption, const std::string& value,
                     std::size_t width, const std::string& extra = "") {
  return "<label class=\"field\"><span>" + HtmlText(caption) + "</span><input name=\"" + name + "\" value=\"" +
         HtmlText(value) + "\" maxlength=\"" + std::to_string(width) + "\" autocomplete=\"off\"" + extra +
         "></label>";
}

}  // namespace

// Both kinds of quotes are escaped, so the result fits in an attribute value as well as between
// tags. Each character is replaced once in a single pass, so the "&" of an added "&lt;" is not
// escaped again.
std::string HtmlText(std::string_view text) {
  std::string out;
  for (char c : ValidUtf8(text)) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string JsonText(std::string_view text) {
  std::string out = "\"";
  for (char c : ValidUtf8(text)) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (b < 0x20 || c == '<' || c == '>' || c == '&') {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", b);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Works on the raw bytes without ValidUtf8, so decoding the link gives back the exact name. "/"
// becomes %2F and keeps the name within one path segment; "a b" becomes "a%20b".
std::string UrlPart(std::string_view text) {
  std::string out;
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      out += c;
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", b);
      out += escaped;
    }
  }
  return out;
}

// `view`, `photos` and each pointer in `found` are dereferenced unchecked. The results are shown
// in the order the caller gives them.
std::string SearchPage(const SearchPageData& d) {
  const bool detailed = catalog::HasSecondFile(d.view->level);
  std::string out = Head(d.catalog_name + " - search") + TopBar(d.catalog_name, "Belongings", false);
  out += "<main><form class=\"search\" method=\"get\" action=\"/\" role=\"search\">"
         "<input type=\"search\" name=\"q\" value=\"" +
         HtmlText(d.query) +
         "\" placeholder=\"Description, model, serial, mark, place, owner\" aria-label=\"Search\" "
         "autocomplete=\"off\" autocapitalize=\"characters\" enterkeyhint=\"search\">"
         "<button type=\"submit\" class=\"button primary\">Find</button></form>";
  if (d.by_location) {
    out += "<p class=\"summary\">" + std::to_string(d.found.size()) + " at <strong>" +
           HtmlText(d.location.empty() ? "(no location)" : d.location) + "</strong></p>";
  } else {
    out += "<p class=\"summary\">" + std::to_string(d.found.size()) +
           (d.query.empty() ? " entries" : (d.found.size() == 1 ? " entry found" : " entries found")) + "</p>";
  }
  out += "<ul class=\"results\">";
  // Bounds the page for a large catalog. The summary still gives the full number: with 250 found
  // it says 250, 200 cards follow, and a last line tells that more exist.
  constexpr std::size_t kShown = 200;
  for (std::size_t i = 0; i < d.found.size() && i < kShown; ++i) out += ResultCard(*d.found[i], *d.photos, detailed);
  out += "</ul>";
  if (d.found.size() > kShown)
    out += "<p class=\"summary\">The first " + std::to_string(kShown) + " are shown; type more to narrow it.</p>";
  return out + "</main>" + BottomBar() + Foot();
}

std::string LocationsPage(const std::string& catalog_name, catalog::Level level, const std::vector<LocationCount>& locations) {
  std::string out = Head(catalog_name + " - locations") + TopBar(catalog_name, "Locations", true) + "<main>";
  if (!catalog::HasSecondFile(level)) {
    out += "<p class=\"summary\">This catalog is kept at the INSURANCE level, which has no locations.</p>";
  } else {
    out += "<ul class=\"results\">";
    for (const LocationCount& l : locations) {
      // An empty location gives the link "/?location=" with nothing after it, so entries without a
      // location can be listed as well.
      out += "<li><a class=\"card\" href=\"/?location=" + UrlPart(l.location) + "\"><span class=\"description\">" +
             HtmlText(l.location.empty() ? "(no location)" : l.location) + "</span><span class=\"meta\">" +
             std::to_string(l.entries) + (l.entries == 1 ? " entry" : " entries") + "</span></a></li>";
    }
    out += "</ul>";
  }
  return out + "</main>" + BottomBar() + Foot();
}

// The upload form is built once and placed either above the fields, for an entry just saved, or
// below the photos. It must not appear twice, because its ids "photo-form" and "upload-list" have
// to be unique in the page.
std::string EntryPage(const EntryPageData& d) {
  const EntryDetail& e = *d.entry;
  std::string out = Head(d.catalog_name + " - entry " + std::to_string(e.number)) +
                    TopBar(d.catalog_name, "Entry " + std::to_string(e.number), true) + "<main>";
  for (const std::string& note : d.notes) out += "<p class=\"note\">" + HtmlText(note) + "</p>";
  if (e.deleted) out += "<p class=\"note warn\">This entry is marked deleted.</p>";
  // One pass over the attachments sorts them into two strings, since the photos and the other
  // files land in different parts of the page.
  std::string photos, others;
  for (const attachments::Attachment& a : d.attachments) {
    if (attachments::IsPhotoType(a.type)) {
      photos += PhotoTile(e.number, a.name);
    } else {
      others += "<li><a href=\"" + EntryLink(e.number) + "/file/" + UrlPart(a.name) + "\">" + HtmlText(a.name) +
                "</a> <span class=\"meta\">" + attachments::TypeName(a.type) + "</span></li>";
    }
  }
  const std::string form = PhotoForm(e.number, d.form_token);
  if (d.just_saved) out += form;
  out += "<dl class=\"fields\">";
  for (const ShownField& f : e.fields) {
    out += "<div><dt>" + HtmlText(ShownText(f.caption)) + "</dt><dd>" + Shown(f.text) + "</dd></div>";
  }
  out += "</dl><h2>Photos</h2><ul id=\"photos\" class=\"photos\">" + photos + "</ul>";
  if (photos.empty()) out += "<p class=\"summary\" id=\"no-photos\">No photos yet.</p>";
  if (!d.just_saved) out += form;
  if (!others.empty()) out += "<h2>Other attachments</h2><ul class=\"others\">" + others + "</ul>";
  return out + "</main>" + BottomBar() + Foot();
}

// After a refusal the caller passes the typed texts back in `typed` with the reason in `message`,
// so nothing has to be typed again. The input names are what the browser posts to /new.
std::string NewEntryPage(const NewEntryPageData& d) {
  namespace m = catalog::main_record;
  namespace s2 = catalog::second_record;
  std::string out = Head(d.catalog_name + " - new entry") + TopBar(d.catalog_name, "New entry", true) + "<main>";
  if (!d.message.empty()) out += "<p class=\"note warn\" role=\"alert\">" + HtmlText(d.message) + "</p>";
  out += "<form class=\"entry-form\" method=\"post\" action=\"/new\">" + TokenField(d.form_token);
  out += InputRow("description", "DESCRIPTION", d.typed.description, m::kDescription.width,
                  " required autocapitalize=\"characters\"");
  out += InputRow("model", "MODEL#", d.typed.model, m::kModel.width, " autocapitalize=\"characters\"");
  out += InputRow("serial", "SERIAL NUM.", d.typed.serial, m::kSerial.width, " autocapitalize=\"characters\"");
  out += InputRow("id_mark", "ID MARK", d.typed.id_mark, m::kIdMark.width, " autocapitalize=\"characters\"");
  out += InputRow("value", "VALUE $", d.typed.value, m::kValue.width, " inputmode=\"decimal\"");
  if (catalog::HasSecondFile(d.level)) {
    // Labels 2 and 3 are the catalog's own captions for these fields, the same ones kFormFields
    // uses when a text is refused.
    out += InputRow("owner", ShownText(d.labels[2]), d.typed.owner, s2::kLabel2Field.width,
                    " autocapitalize=\"characters\"");
    out += InputRow("location", ShownText(d.labels[3]), d.typed.location, s2::kLabel3Field.width,
                    " list=\"locations\" autocapitalize=\"characters\"");
    // The location input names this list by its id and offers the known locations as suggestions;
    // any other text can still be typed.
    out += "<datalist id=\"locations\">";
    for (const std::string& l : d.locations)
      if (!l.empty()) out += "<option value=\"" + HtmlText(l) + "\">";
    out += "</datalist>";
  }
  out += "<button type=\"submit\" class=\"button primary big\">Save, then add photos</button></form>";
  return out + "</main>" + BottomBar() + Foot();
}

// Has neither the catalog's name nor the navigation bars, so it can answer a phone that is not
// paired.
std::string MessagePage(const std::string& title, const std::string& text) {
  return Head(title) + "<main class=\"message\"><h1>" + HtmlText(title) + "</h1><p>" + HtmlText(text) + "</p></main>" +
         Foot();
}

}  // namespace phone
