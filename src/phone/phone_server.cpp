/*
 * Serves the catalog to paired phones over HTTP or TLS: search and entry pages, stored files,
 * photo uploads and new entries. Start binds the port and runs the listening loop on its own
 * thread; Stop ends the loop and joins that thread. A request first meets PreRouting, which checks
 * its session and announced body size, and then the handler that Routes tied to its path. The
 * handlers work on the one PhoneServer through a reference, and what a handler throws becomes a
 * 500 page in Failure. Notes about a saved entry wait in a map under notes_mutex_ until the phone
 * opens an entry page.
 */
#include "phone/phone_server.h"

#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <httplib.h>

#include <cerrno>
#include <cstring>

#include "attachments/content_type.h"
#include "attachments/safe_name.h"
#include "attachments/store_limits.h"
#include "console/device_error.h"
#include "console/terminal_text.h"
#include "catalog/catalog.h"
#include "catalog/record_fields.h"
#include "phone/assets.h"
#include "phone/catalog_search.h"
#include "phone/catalog_texts.h"
#include "phone/pages.h"
#include "phone/photo_upload.h"

namespace phone {

// The attachment limit plus 65,536 bytes for the multipart headers and fields around it. It bounds
// the whole body, so several photos in one upload share it.
std::uint64_t UploadBodyLimit() { return attachments::kMaxAttachmentBytes + 64 * 1024; }

namespace {

using httplib::Request;
using httplib::Response;
using HandlerResponse = httplib::Server::HandlerResponse;

constexpr const char* kSessionCookie = "bb_session";
// Upload hands this header's value to PhotoUpload; the new-entry form sends its token as the field
// form_token instead.
constexpr const char* kFormTokenHeader = "X-Form-Token";
constexpr const char* kHtml = "text/html; charset=utf-8";

// What every answer carries: the pages load only their own files, are
// never framed, and send no address (the pairing token is in one) on.
const httplib::Headers kDefaultHeaders = {
    {"Content-Security-Policy",
     "default-src 'none'; img-src 'self'; style-src 'self'; script-src 'self'; connect-src 'self'; "
     "form-action 'self'; frame-ancestors 'none'; base-uri 'none'"},
    {"X-Content-Type-Options", "nosniff"},
    {"X-Frame-Options", "DENY"},
    {"Referrer-Policy", "no-referrer"},
};

// Gives the first cookie of that name, or "" when there is none. "a=1; bb_session=x" is cut into
// "a=1" and " bb_session=x"; the second loses its blank, matches, and gives "x".
std::string CookieValue(const Request& req, const std::string& name) {
  const std::string header = req.get_header_value("Cookie");
  std::size_t at = 0;
  while (at < header.size()) {
    std::size_t end = header.find(';', at);
    if (end == std::string::npos) end = header.size();
    std::string pair = header.substr(at, end - at);
    const std::size_t first = pair.find_first_not_of(' ');
    // A piece made of blanks alone has no first character, and substr would throw on npos.
    pair = first == std::string::npos ? "" : pair.substr(first);
    // The "=" is part of the comparison, so a longer cookie name that merely begins with this one
    // does not match.
    if (pair.compare(0, name.size() + 1, name + "=") == 0) return pair.substr(name.size() + 1);
    at = end + 1;
  }
  return {};
}

void Page(Response& res, int status, const std::string& html) {
  res.status = status;
  // Pages hold catalog texts and form tokens, so the browser is told to keep no copy.
  res.set_header("Cache-Control", "no-store");
  res.set_content(html, kHtml);
}

void Refusal(Response& res, int status, const std::string& title, const std::string& text) {
  Page(res, status, MessagePage(title, text));
  // A refusal may come before the request's body was read; on a connection kept open, the rest of
  // that body would be taken for the next request.
  res.set_header("Connection", "close");
}

bool WantsJson(const Request& req) { return req.get_header_value("Accept").find("application/json") != std::string::npos; }

// A number of the path: whole decimal digits naming an entry, else 0.
std::uint32_t EntryOfPath(const std::string& digits) {
  // Ten digits are at most 9,999,999,999, which 64 bits hold, so stoull cannot overflow. It would
  // still throw on a text without digits; the route patterns let only digits through.
  if (digits.empty() || digits.size() > 10) return 0;
  const unsigned long long n = std::stoull(digits);
  // The range is checked before narrowing: 4294967297 cast first would turn into entry 1.
  return n >= 1 && n <= catalog::kLargestRecord.value() ? static_cast<std::uint32_t>(n) : 0;
}

// A name the store can have made: anything else names no attachment, so
// no path of a request reaches outside the entry's folder.
bool IsStoredName(const std::string& name) {
  // A name SafeName would change is refused, not cleaned, so a request cannot end at a file other
  // than the one it named.
  return !name.empty() && name[0] != '.' && attachments::SafeName(name) == name;
}

std::string ContentTypeOf(attachments::ContentType type) {
  switch (type) {
    case attachments::ContentType::kJpeg: return "image/jpeg";
    case attachments::ContentType::kPng: return "image/png";
    case attachments::ContentType::kPdf: return "application/pdf";
    case attachments::ContentType::kFile: break;
  }
  // Content of no known type goes out as plain bytes, which a browser saves instead of showing.
  return "application/octet-stream";
}

// Owns one descriptor and closes it once. A copy would close it a second time, so File shares a
// single object through a shared_ptr.
struct OpenFile {
  int fd = -1;
  ~OpenFile() {
    if (fd >= 0) ::close(fd);
  }
};

PhotoCounts CountPhotos(const attachments::AttachmentStore& store) {
  PhotoCounts counts;
  for (const auto& [entry, list] : store.ListAll()) {
    std::size_t photos = 0;
    // An entry whose attachments are all of other types still gets a count, of 0.
    for (const attachments::Attachment& a : list) photos += attachments::IsPhotoType(a.type) ? 1 : 0;
    counts[entry] = photos;
  }
  return counts;
}

std::string StoredJson(std::uint32_t entry, const std::vector<std::string>& stored) {
  std::string out = "{\"stored\":[";
  for (std::size_t i = 0; i < stored.size(); ++i) {
    const std::string base = "/entry/" + std::to_string(entry);
    // The paths must match the thumb and file routes in Routes. Each name is made fit for a URL
    // first and quoted for JSON second; the "name" member keeps it as stored.
    out += std::string(i ? "," : "") + "{\"name\":" + JsonText(stored[i]) + ",\"thumb\":" +
           JsonText(base + "/thumb/" + UrlPart(stored[i])) + ",\"file\":" + JsonText(base + "/file/" + UrlPart(stored[i])) +
           "}";
  }
  return out + "]}";
}

NewEntryTexts TypedTexts(const Request& req) {
  // httplib gives "" for a field that was not sent, so a missing field and a blank one look alike
  // from here on.
  NewEntryTexts t;
  t.description = req.get_param_value("description");
  t.model = req.get_param_value("model");
  t.serial = req.get_param_value("serial");
  t.id_mark = req.get_param_value("id_mark");
  t.value = req.get_param_value("value");
  t.owner = req.get_param_value("owner");
  t.location = req.get_param_value("location");
  return t;
}

}  // namespace

// The request handlers, with the server's parts at hand.
struct PhoneServer::Handlers {
  // Not owned: the server must outlive the handlers, which the lambdas stored in its own server_
  // keep alive.
  PhoneServer& s;

  std::string Session(const Request& req) const { return CookieValue(req, kSessionCookie); }
  // "" stands for a session the pairing does not know; Paired tests for the same thing.
  std::string FormToken(const Request& req) const { return s.pairing_.FormTokenOf(Session(req)).value_or(""); }
  bool Paired(const Request& req) const { return s.pairing_.FormTokenOf(Session(req)).has_value(); }
  std::string CatalogName() const { return catalog::TrimRight(s.catalog_.names().short_name); }

  // The body a request may send, by its path.
  std::uint64_t BodyLimit(const Request& req) const {
    // Other methods take no body here: a GET announcing 5 bytes gets 413, one announcing 0 passes.
    if (req.method != "POST") return 0;
    if (req.path == "/new") return kFormBodyLimit;
    return UploadBodyLimit();
  }

  // 0 when the request may go on, else the status that refuses it (no
  // session, or a body announced larger than its path takes), before its
  // body is read.
  int Admission(const Request& req) const {
    // Pairing is the one path open without a session; even the stylesheet and script need one.
    // This test comes first, so an unpaired phone gets 401 whatever size it announces.
    if (req.path.rfind("/pair/", 0) != 0 && !Paired(req)) return 401;
    // A length equal to the limit passes; one byte more is refused.
    if (req.has_header("Content-Length") && req.get_header_value<std::uint64_t>("Content-Length") > BodyLimit(req))
      return 413;
    return 0;
  }

  // Knows the two statuses Admission refuses with: whatever is not 401 gets the 413 page.
  void Refuse(const Request& req, Response& res, int status) const {
    if (status == 401) {
      Refusal(res, 401, "Not paired",
              "Open the pairing address that UTILITY shows on the computer (or scan its code) to use this page.");
    } else {
      Refusal(res, 413, "Too large",
              "That is more than a page sends: a photo may be at most " + std::string(attachments::kMaxAttachmentText) + ".");
    }
    (void)req;
  }

  HandlerResponse PreRouting(const Request& req, Response& res) {
    // Set before the admission test, so a refused request also restarts the time IdleFor measures.
    s.last_request_ = SteadyClock::now().time_since_epoch().count();
    if (const int refused = Admission(req)) {
      Refuse(req, res, refused);
      // Handled tells httplib the answer is complete: no route runs and the body stays unread.
      return HandlerResponse::Handled;
    }
    return HandlerResponse::Unhandled;
  }

  // Called when a client sends "Expect: 100-continue" and waits before sending its body. 100
  // invites the body; another status is sent as the final answer, which spares the phone a useless
  // upload.
  int ExpectContinue(const Request& req, Response& res) {
    if (const int refused = Admission(req)) {
      Refuse(req, res, refused);
      return refused;
    }
    return 100;
  }

  void Pair(const Request& req, Response& res) {
    const PairingAnswer answer = s.pairing_.Pair(req.matches[1]);
    switch (answer.outcome) {
      case PairingOutcome::kPaired: {
        // HttpOnly keeps scripts from reading the session, and SameSite=Strict keeps the browser
        // from sending it with requests that other sites start. With no lifetime given, the cookie
        // ends with the browser's session.
        std::string cookie = std::string(kSessionCookie) + "=" + answer.session + "; Path=/; HttpOnly; SameSite=Strict";
        // Only under TLS: browsers do not return a Secure cookie over plain HTTP, and the phone
        // would seem unpaired on its next request.
        if (s.options_.tls) cookie += "; Secure";
        res.set_header("Set-Cookie", cookie);
        res.set_header("Cache-Control", "no-store");
        res.set_redirect("/", 303);
        s.events_.Log("A phone paired from " + console::TerminalSafe(req.remote_addr) + ".");
        // Asked for after the pairing, so the program can show the address that is good for the
        // next phone.
        s.events_.PairingRenewed(s.PairingUrl());
        return;
      }
      case PairingOutcome::kRefused:
        s.events_.Log("Pairing refused for " + console::TerminalSafe(req.remote_addr) +
                      ": a wrong, used or expired pairing address.");
        Refusal(res, 401, "Not paired",
                "This pairing address is wrong, used or expired. Open the address UTILITY shows now.");
        return;
      case PairingOutcome::kTooSoon:
        // Unlike a wrong address, a try made too soon is not logged, so rapid repeats add no
        // lines.
        Refusal(res, 429, "Too many tries", "Pairing was refused a moment ago; wait a second and try again.");
        res.set_header("Retry-After", "1");
        return;
    }
  }

  void Search(const Request& req, Response& res) {
    const CatalogView view = s.catalog_.Read();
    const PhotoCounts photos = CountPhotos(s.store_);
    SearchPageData data;
    data.catalog_name = CatalogName();
    // The page data only points at view and photos; both must live until SearchPage returns.
    data.view = &view;
    data.photos = &photos;
    // The parameter's presence decides, not its text: an empty location still lists by location,
    // and when both are sent q is ignored.
    if (req.has_param("location")) {
      data.by_location = true;
      data.location = req.get_param_value("location");
      data.found = EntriesAt(view, data.location);
    } else {
      data.query = req.get_param_value("q");
      data.found = FindEntries(view, data.query);
    }
    Page(res, 200, SearchPage(data));
  }

  void LocationList(const Request&, Response& res) {
    const CatalogView view = s.catalog_.Read();
    Page(res, 200, LocationsPage(CatalogName(), view.level, Locations(view)));
  }

  void Entry(const Request& req, Response& res) {
    const std::uint32_t entry = EntryOfPath(req.matches[1]);
    const std::optional<EntryDetail> detail = s.catalog_.ReadEntry(entry);
    if (!detail) return Refusal(res, 404, "No such entry", "The catalog holds no entry of that number.");
    EntryPageData data;
    data.catalog_name = CatalogName();
    data.entry = &*detail;
    data.attachments = s.store_.List(entry);
    data.form_token = FormToken(req);
    // SaveEntry's redirect adds this parameter; its value is not looked at.
    data.just_saved = req.has_param("saved");
    {
      // The notes are taken out and erased under one lock, so they show once and a reload finds
      // none. The block ends here so that the page is built without holding the lock.
      std::lock_guard lock(s.notes_mutex_);
      auto notes = s.notes_.find(Session(req));
      if (notes != s.notes_.end()) {
        data.notes = std::move(notes->second);
        s.notes_.erase(notes);
      }
    }
    Page(res, 200, EntryPage(data));
  }

  // The path of a stored attachment the request names, or "".
  std::string AttachmentPath(const Request& req) const {
    const std::uint32_t entry = EntryOfPath(req.matches[1]);
    const std::string name = req.matches[2];
    // Both parts are checked before PathOf makes a path of them.
    if (entry == 0 || !IsStoredName(name)) return {};
    const std::string path = s.store_.PathOf(entry, name);
    struct stat st{};
    // lstat does not follow a symbolic link, so a link is not a regular file here and names
    // nothing.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return path;
  }

  void Thumbnail(const Request& req, Response& res) {
    const std::string path = AttachmentPath(req);
    std::shared_ptr<const std::string> jpeg = path.empty() ? nullptr : s.thumbnails_.Of(path);
    // No such file, no thumbnail and an empty one all end in the same 404.
    if (!jpeg || jpeg->empty()) return Refusal(res, 404, "No photo", "There is no readable photo of that name.");
    // The phone may reuse the picture for ten minutes without asking; "private" keeps shared
    // caches from storing it.
    res.set_header("Cache-Control", "private, max-age=600");
    res.set_content(*jpeg, "image/jpeg");
  }

  void File(const Request& req, Response& res) {
    const std::string path = AttachmentPath(req);
    auto file = std::make_shared<OpenFile>();
    // O_NOFOLLOW refuses a link put in the file's place since AttachmentPath looked, and the fstat
    // below tests the very file that will be sent. An empty path leaves fd at -1 and gives 404.
    if (!path.empty()) file->fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st{};
    if (file->fd < 0 || ::fstat(file->fd, &st) != 0 || !S_ISREG(st.st_mode))
      return Refusal(res, 404, "No attachment", "The entry has no attachment of that name.");
    std::uint8_t probe[attachments::kTypeProbeBytes] = {};
    // The type is told from the first bytes, not the name; a failed read counts as zero bytes.
    const ssize_t got = ::pread(file->fd, probe, sizeof probe, 0);
    const attachments::ContentType type = attachments::TypeOfContent(probe, got > 0 ? static_cast<std::size_t>(got) : 0);
    // What is not a photo is sent as a download, so the browser does not open it as a page of this
    // server.
    if (!attachments::IsPhotoType(type)) {
      res.set_header("Content-Disposition", "attachment; filename*=UTF-8''" + UrlPart(std::string(req.matches[2])));
    }
    res.set_header("Cache-Control", "private, max-age=600");
    // The length is fixed from fstat. httplib calls the lambda until that much is sent, and its
    // copy of `file` keeps the descriptor open after this handler has returned.
    res.set_content_provider(
        static_cast<std::size_t>(st.st_size), ContentTypeOf(type),
        [file](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
          char buffer[64 * 1024];
          // At most 65,536 bytes a call: 150,000 bytes go as 65,536, 65,536 and 18,928 when each
          // read is full. Reading at the given offset also serves requests for a part of the file.
          const ssize_t n = ::pread(file->fd, buffer, std::min(length, sizeof buffer), static_cast<off_t>(offset));
          // The file became shorter than announced or the read failed; false breaks off the
          // transfer, since the promised length cannot be met.
          if (n <= 0) return false;
          sink.write(buffer, static_cast<std::size_t>(n));
          return true;
        });
  }

  void UploadAnswer(const Request& req, Response& res, std::uint32_t entry, const UploadOutcome& outcome) {
    if (outcome.status != 200) {
      // What is left of a refused body is never read.
      s.server_->StopReading(req);
      res.set_header("Connection", "close");
    }
    // The page's script asks for JSON; a plain form post gets a page or a redirect.
    if (WantsJson(req)) {
      res.status = outcome.status;
      res.set_header("Cache-Control", "no-store");
      res.set_content(outcome.status == 200 ? StoredJson(entry, outcome.stored)
                                            : "{\"error\":" + JsonText(outcome.message) + "}",
                      "application/json");
      return;
    }
    if (outcome.status != 200) return Refusal(res, outcome.status, "No photos added", outcome.message);
    // 303 makes the browser fetch the entry with GET, so a reload does not send the photos again.
    res.set_redirect("/entry/" + std::to_string(entry), 303);
  }

  void Upload(const Request& req, Response& res, const httplib::ContentReader& reader) {
    const std::uint32_t entry = EntryOfPath(req.matches[1]);
    // Read through the catalog's opening, so that a save a stop cut off is
    // undone before the number is trusted.
    if (entry == 0 || !s.catalog_.ReadEntry(entry)) {
      return UploadAnswer(req, res, entry, {404, "the catalog holds no entry of that number; nothing was added", {}});
    }
    if (!req.is_multipart_form_data())
      return UploadAnswer(req, res, entry, {400, "photos come as a form upload", {}});
    const std::string session = Session(req);
    // The upload gets callbacks instead of answers, because the entry can be deleted and the
    // session can change while the body is still arriving.
    PhotoUpload upload(
        s.store_, entry, [this](std::uint32_t n) { return s.catalog_.Holds(n); },
        [this, session](const std::string& token) { return s.pairing_.FormTokenMatches(session, token); },
        req.get_header_value(kFormTokenHeader), s.folders_);
    // The stream gives up a body that comes too slowly (guarded_server.h).
    const bool whole = reader(
        [&](const httplib::MultipartFormData& part) { return upload.StartPart(part.name, part.filename); },
        [&](const char* data, std::size_t size) { return upload.Data(data, size); });
    UploadOutcome outcome;
    // The reader gives false both when a callback refused and when the body broke off. A status
    // other than 200 means the upload has its own reason, which is kept; otherwise the body was
    // cut short and Broken gives the outcome.
    if (!whole) {
      outcome = upload.outcome().status != 200 ? upload.outcome() : upload.Broken();
    } else {
      outcome = upload.Finish();
    }
    if (outcome.status == 200) {
      s.events_.Log(std::to_string(outcome.stored.size()) + (outcome.stored.size() == 1 ? " photo" : " photos") +
                    " added to entry " + std::to_string(entry) + ".");
    }
    UploadAnswer(req, res, entry, outcome);
  }

  // Reads the catalog afresh for the empty form as well as for one shown again after a failed
  // save, so level, labels and known locations are current.
  NewEntryPageData NewEntryForm(const Request& req) {
    const CatalogView view = s.catalog_.Read();
    NewEntryPageData data;
    data.catalog_name = CatalogName();
    data.level = view.level;
    data.labels = view.labels;
    data.form_token = FormToken(req);
    for (const LocationCount& l : Locations(view)) data.locations.push_back(l.location);
    return data;
  }

  void NewEntry(const Request& req, Response& res) { Page(res, 200, NewEntryPage(NewEntryForm(req))); }

  void SaveEntry(const Request& req, Response& res) {
    const std::string session = Session(req);
    // The browser sends the cookie by itself, so the cookie alone does not show that the form came
    // from this session's page; the token does. It is checked before the catalog is touched.
    if (!s.pairing_.FormTokenMatches(session, req.get_param_value("form_token")))
      return Refusal(res, 403, "Not saved", "The form is not this session's; reload the page and type it again.");
    const NewEntryTexts typed = TypedTexts(req);
    const SaveOutcome outcome = s.catalog_.SaveNewEntry(typed);
    if (outcome.kind == SaveOutcome::Kind::kSaved) {
      std::vector<std::string> notes = {"Entry " + std::to_string(outcome.entry) + " saved. Now add its photos."};
      notes.insert(notes.end(), outcome.warnings.begin(), outcome.warnings.end());
      {
        std::lock_guard lock(s.notes_mutex_);
        // Stored before the redirect, because the phone's next request collects them. Older notes
        // of the session not yet shown are replaced.
        s.notes_[session] = std::move(notes);
      }
      s.events_.Log("Entry " + std::to_string(outcome.entry) + " saved from a phone.");
      res.set_redirect("/entry/" + std::to_string(outcome.entry) + "?saved=1", 303);
      return;
    }
    NewEntryPageData data = NewEntryForm(req);
    // The typed texts go back into the form, so a failed save costs the user no typing.
    data.typed = typed;
    data.message = outcome.message;
    // 409 when another program holds the catalog, 422 when a text cannot be stored, 500 when the
    // disk refused.
    const int status = outcome.kind == SaveOutcome::Kind::kCatalogInUse ? 409
                       : outcome.kind == SaveOutcome::Kind::kRefused    ? 422
                                                                        : 500;
    Page(res, status, NewEntryPage(data));
  }

  void Failure(const Request&, Response& res, std::exception_ptr failure) {
    std::string text = "The catalog cannot be read just now.";
    try {
      // An exception_ptr does not tell its type; throwing it again lets the catch clauses sort it.
      // Anything but a DeviceError keeps the general text.
      std::rethrow_exception(failure);
    } catch (const console::DeviceError& error) {
      text = "The catalog's files cannot be read (code " + std::to_string(error.code()) + ").";
    } catch (...) {
    }
    Refusal(res, 500, "Not available", text);
  }
};

// Members are built in the order the class declares them: catalog_ must come before store_, which
// takes its folder from it. last_request_ starts at the present, so idle time counts from
// construction.
PhoneServer::PhoneServer(console::FileSystem& files, const catalog::CatalogNames& names, console::Clock& clock,
                         ServeOptions options, ServerEvents& events, Now now)
    : catalog_(files, names, clock),
      options_(std::move(options)),
      events_(events),
      now_(now),
      pairing_(now),
      store_(catalog_.AttachmentRoot(), disk_),
      last_request_(SteadyClock::now().time_since_epoch().count()) {}

// Destroying a std::thread that is still joinable ends the program, and the listening thread uses
// this object.
PhoneServer::~PhoneServer() { Stop(); }

void PhoneServer::Routes() {
  // Each lambda holds a share of the one Handlers object, so it lives as long as any route does.
  auto h = std::make_shared<Handlers>(Handlers{*this});
  httplib::Server& svr = *server_;
  svr.set_default_headers(kDefaultHeaders);
  svr.set_pre_routing_handler([h](const Request& req, Response& res) { return h->PreRouting(req, res); });
  svr.set_expect_100_continue_handler([h](const Request& req, Response& res) { return h->ExpectContinue(req, res); });
  svr.set_exception_handler(
      [h](const Request& req, Response& res, std::exception_ptr e) { h->Failure(req, res, std::move(e)); });
  // The pattern also takes an empty token, so Pair answers that case too.
  svr.Get("/pair/([^/]*)", [h](const Request& req, Response& res) { h->Pair(req, res); });
  svr.Get("/", [h](const Request& req, Response& res) { h->Search(req, res); });
  svr.Get("/locations", [h](const Request& req, Response& res) { h->LocationList(req, res); });
  // The same ten-digit bound as EntryOfPath; a longer number matches no route.
  svr.Get("/entry/([0-9]{1,10})", [h](const Request& req, Response& res) { h->Entry(req, res); });
  svr.Get("/entry/([0-9]{1,10})/thumb/([^/]+)", [h](const Request& req, Response& res) { h->Thumbnail(req, res); });
  svr.Get("/entry/([0-9]{1,10})/file/([^/]+)", [h](const Request& req, Response& res) { h->File(req, res); });
  // Taking a ContentReader makes httplib hand over the body piece by piece instead of collecting
  // it before the handler runs.
  svr.Post("/entry/([0-9]{1,10})/photos", [h](const Request& req, Response& res, const httplib::ContentReader& reader) {
    h->Upload(req, res, reader);
  });
  svr.Get("/new", [h](const Request& req, Response& res) { h->NewEntry(req, res); });
  svr.Post("/new", [h](const Request& req, Response& res) { h->SaveEntry(req, res); });
  svr.Get("/app.css", [](const Request&, Response& res) {
    // "no-cache" lets the browser keep a copy but makes it ask before using it, so changed assets
    // show at once.
    res.set_header("Cache-Control", "no-cache");
    res.set_content(std::string(StyleSheet()), "text/css; charset=utf-8");
  });
  svr.Get("/app.js", [](const Request&, Response& res) {
    res.set_header("Cache-Control", "no-cache");
    res.set_content(std::string(Script()), "text/javascript; charset=utf-8");
  });
}

// The order matters: the certificate is ready before the server is made, limits and routes are set
// before the port is bound, and the loop starts last. Failures found on the way are thrown as
// ServeError, before the thread exists.
void PhoneServer::Start() {
  SslContext tls;
  if (options_.tls) {
    try {
      identity_ = LoadOrMakeIdentity(options_.tls_identity_path);
    } catch (const TlsError& error) {
      throw ServeError(std::string("the certificate for --tls: ") + error.what());
    }
    tls = ServerContext(identity_.certificate.get(), identity_.key.get());
    if (!tls) throw ServeError("the certificate for --tls cannot be used (remove " + options_.tls_identity_path + ")");
  }
  server_ = std::make_unique<GuardedServer>(options_.limits, std::move(tls));
  server_->set_payload_max_length(static_cast<std::size_t>(UploadBodyLimit()));
  Routes();
  host_ = options_.listen.host;
  // Cleared so that an old error is not reported as the reason the binding failed.
  errno = 0;
  // Port 0 lets the system choose one; port_ then holds the real number. Both branches leave -1 on
  // failure.
  if (options_.listen.port == 0) {
    port_ = server_->bind_to_any_port(host_);
  } else {
    port_ = server_->bind_to_port(host_, options_.listen.port) ? options_.listen.port : -1;
  }
  if (port_ <= 0) {
    const std::string reason = errno ? std::strerror(errno) : "the address cannot be used";
    throw ServeError("cannot listen on " + BaseUrl(false, host_, options_.listen.port).substr(7) + ": " + reason);
  }
  server_->WidenBacklog();
  listener_ = std::thread([this] {
    server_->listen_after_bind();
    // Set when the loop ends for whatever reason, so the wait below also ends if listening fails
    // at once.
    listener_done_ = true;
  });
  // httplib's stop() does nothing until the listening loop runs, and the
  // loop would then run on for good: Start returns only once a stop will
  // be heard (or the loop has ended already).
  while (!server_->is_running() && !listener_done_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void PhoneServer::Stop() {
  // Stopping comes first, since join waits for the loop to end. Without a server or a running
  // thread both steps do nothing, so Stop may be called again or after a failed Start.
  if (server_) server_->stop();
  if (listener_.joinable()) listener_.join();
}

// Uses the port actually bound, so the address is good only after Start.
std::string PhoneServer::base_url() const { return BaseUrl(options_.tls, ReachableHost(host_), port_); }

std::string PhoneServer::PairingUrl() { return base_url() + "/pair/" + pairing_.CurrentToken(); }

SteadyClock::duration PhoneServer::IdleFor() const {
  // Rebuilds the duration from the stored tick count. The steady clock is used on both sides, so
  // setting the computer's time does not change the result.
  return SteadyClock::now().time_since_epoch() - SteadyClock::duration(last_request_.load());
}

void PhoneServer::RenewStalePairing() {
  bool renewed = false;
  // The address is built from the token returned here, so the event announces the very token this
  // call renewed. A token that is still good raises no event.
  const std::string token = pairing_.CurrentToken(&renewed);
  if (renewed) events_.PairingRenewed(base_url() + "/pair/" + token);
}

std::unique_ptr<ServerControl> MakePhoneServer(console::FileSystem& files, const catalog::CatalogNames& names,
                                               console::Clock& clock, const ServeOptions& options,
                                               ServerEvents& events) {
  // Only builds the server; nothing listens until Start is called.
  return std::make_unique<PhoneServer>(files, names, clock, options, events);
}

}  // namespace phone
