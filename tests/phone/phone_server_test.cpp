// The server as a phone and an intruder meet it, over loopback: pairing,
// sessions, anti-forgery tokens, the pages, uploads and every refusal.
#include <gtest/gtest.h>

#include <dirent.h>

#include <fstream>
#include <set>
#include <thread>

#include "attachments/store_limits.h"
#include "attachments/thumbnail.h"
#include "catalog/catalog_records.h"
#include "console/durable_file.h"
#include "console/numbers.h"
#include "catalog/catalog_lock.h"
#include "kardo/search/search_test_support.h"
#include "phone_test_support.h"

namespace {

using namespace phone_testing;
using namespace std::chrono_literals;

// A file that is missing or cannot be opened gives an empty string and no error, so comparing it
// with a photo's bytes fails as it should.
std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Time is the server's steady clock, which the test moves by hand, so the waits of a second and of
// ten minutes cost nothing. The order matters: each failure starts a wait that has to be passed
// before the next token is looked at.
TEST(PhonePairing, OneUseTokenSlowedFailuresAndExpiry) {
  ServedCatalog served;
  httplib::Client client = served.Client();
  const std::string token = served.Token();
  ASSERT_EQ(token.size(), 32u) << "128 bits in hex";

  // The wrong token has the right length and only hex digits, so it is refused for its value and
  // not for its shape.
  auto wrong = client.Get("/pair/0123456789abcdef0123456789abcdef");
  ASSERT_TRUE(wrong);
  EXPECT_EQ(wrong->status, 401);
  EXPECT_FALSE(wrong->has_header("Set-Cookie"));
  // This attempt must not use the token up: the same one pairs successfully further down.
  auto too_soon = client.Get(("/pair/" + token).c_str());
  ASSERT_TRUE(too_soon);
  EXPECT_EQ(too_soon->status, 429) << "within a second of a failure not even the right token is looked at";

  // Just past the one second that follows a failure.
  served.steady.Move(1100ms);
  auto paired = client.Get(("/pair/" + token).c_str());
  ASSERT_TRUE(paired);
  EXPECT_EQ(paired->status, 303);
  const std::string cookie = paired->get_header_value("Set-Cookie");
  // HttpOnly keeps the cookie from scripts, SameSite=Strict keeps it off requests started by other
  // sites, and without Expires the browser drops it when its session ends.
  EXPECT_NE(cookie.find("HttpOnly"), std::string::npos) << cookie;
  EXPECT_NE(cookie.find("SameSite=Strict"), std::string::npos) << cookie;
  EXPECT_EQ(cookie.find("Expires"), std::string::npos) << "a session cookie: " << cookie;

  // No clock move is needed before this one, as a successful pairing starts no wait. The answer is
  // therefore 401 and not 429.
  auto again = client.Get(("/pair/" + token).c_str());
  ASSERT_TRUE(again);
  EXPECT_EQ(again->status, 401) << "a token is good for one pairing";
  EXPECT_NE(served.Token(), token) << "a new address is shown for the next phone";

  served.steady.Move(1100ms);
  // The token is read before the ten minutes pass, so it is at least that old when it is tried.
  const std::string next = served.Token();
  served.steady.Move(10min);
  auto expired = client.Get(("/pair/" + next).c_str());
  ASSERT_TRUE(expired);
  EXPECT_EQ(expired->status, 401) << "a token is good for ten minutes";

  // The three are the wrong token, the used one and the expired one.
  int refused_lines = 0;
  for (const std::string& line : served.events.lines()) refused_lines += line.rfind("Pairing refused", 0) == 0;
  EXPECT_EQ(refused_lines, 3) << "each failed pairing is logged (the one refused for coming too soon is not tried)";
}

TEST(PhoneSessions, NothingWithoutPairing) {
  ServedCatalog served;
  httplib::Client client = served.Client();
  const httplib::Headers forged = {{"Cookie", "bb_session=" + std::string(64, 'a')}};
  // Existing pages, missing ones and a climbing path all get the same 401, so an unpaired client
  // cannot tell which of them exist. Entry 3 is a lamp, which makes LAMP the word that would give
  // a leak away.
  for (const char* path : {"/", "/?q=lamp", "/locations", "/entry/3", "/entry/3/thumb/a.jpg", "/entry/3/file/a.jpg",
                           "/new", "/app.js", "/app.css", "/..%2fKARDO.DAT", "/nowhere"}) {
    for (const httplib::Headers& headers : {httplib::Headers{}, forged}) {
      auto res = client.Get(path, headers);
      ASSERT_TRUE(res) << path;
      EXPECT_EQ(res->status, 401) << path;
      EXPECT_EQ(res->body.find("LAMP"), std::string::npos) << path;
    }
  }
  // The form token is wrong too, yet the answer is 401 and not 403: the session is checked first.
  auto post = client.Post("/new", forged, "description=TV&form_token=x", "application/x-www-form-urlencoded");
  ASSERT_TRUE(post);
  EXPECT_EQ(post->status, 401);
  httplib::MultipartFormDataItems items = {{"photo", Photo(), "a.jpg", "image/jpeg"}};
  auto upload = client.Post("/entry/3/photos", forged, items);
  ASSERT_TRUE(upload);
  EXPECT_EQ(upload->status, 401);
  // Not even the attachment folder may have been made for a refused upload.
  EXPECT_FALSE(served.dir.Exists("KARDO.ATT"));
}

TEST(PhoneSessions, ForgedOrMissingFormTokensChangeNothing) {
  ServedCatalog served;
  const std::string phone = served.Pair();
  served.steady.Move(1100ms);
  const std::string other = served.Pair();
  const std::string own_token = served.FormToken(phone);
  const std::string others_token = served.FormToken(other);
  ASSERT_EQ(own_token.size(), 64u);
  ASSERT_NE(own_token, others_token);
  const std::string main_before = served.dir.Read("KARDO.DAT");
  httplib::Client client = served.Client();
  // No token at all, a token valid for the other phone, and the phone's own with its last
  // character replaced by one that is no hex digit. The second shows that a token belongs to one
  // session.
  for (const std::string& token : {std::string(), others_token, own_token.substr(0, 63) + "x"}) {
    auto post = client.Post("/new", {{"Cookie", phone}}, "description=FORGED&form_token=" + token,
                            "application/x-www-form-urlencoded");
    ASSERT_TRUE(post);
    EXPECT_EQ(post->status, 403) << "token '" << token << "'";
    auto upload = served.Upload(phone, token, 3, {{"a.jpg", Photo()}});
    ASSERT_TRUE(upload);
    EXPECT_EQ(upload->status, 403) << "token '" << token << "'";
  }
  // A photo part ahead of the token is refused before anything is stored.
  httplib::MultipartFormDataItems early = {{"photo", Photo(), "a.jpg", "image/jpeg"}, {"form_token", own_token, "", ""}};
  // The parts go out in the order of the vector, and both the session and the token are right.
  // Only the order is wrong: the token has to arrive before the first photo, so that nothing is
  // stored on trust.
  auto upload = client.Post("/entry/3/photos", {{"Cookie", phone}, {"Accept", "application/json"}}, early);
  ASSERT_TRUE(upload);
  EXPECT_EQ(upload->status, 403);
  EXPECT_EQ(served.dir.Read("KARDO.DAT"), main_before);
  EXPECT_TRUE(served.StoredNames(3).empty());
}

TEST(PhonePages, SearchWithoutCaseEntryPageAndLocations) {
  ServedCatalog served;
  const std::string phone = served.Pair();
  httplib::Client client = served.Client();
  auto found = client.Get("/?q=lAmP", {{"Cookie", phone}});
  ASSERT_TRUE(found);
  EXPECT_EQ(found->status, 200);
  // The closing quote belongs to the search text; without it /entry/1 would also be found in
  // /entry/11.
  for (const char* link : {"/entry/3\"", "/entry/4\"", "/entry/5\"", "/entry/11\"", "/entry/16\""})
    EXPECT_NE(found->body.find(link), std::string::npos) << link;
  EXPECT_NE(found->body.find("5 entries found"), std::string::npos);
  auto deleted = client.Get("/?q=RUG", {{"Cookie", phone}});
  ASSERT_TRUE(deleted);
  EXPECT_NE(deleted->body.find("0 entries found"), std::string::npos) << "entry 12 is marked deleted";
  auto entry = client.Get("/entry/3", {{"Cookie", phone}});
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->status, 200);
  EXPECT_NE(entry->body.find("accept=\"image/*\" capture=\"environment\" multiple"), std::string::npos);
  EXPECT_NE(entry->body.find(">LAMP<"), std::string::npos);
  EXPECT_NE(entry->get_header_value("Content-Security-Policy").find("default-src 'none'"), std::string::npos);
  // Zero, one past the last entry, a number too large for 32 bits and a negative one are all
  // answered as entries that do not exist.
  for (const char* path : {"/entry/0", "/entry/17", "/entry/99999999999", "/entry/-1"}) {
    auto none = client.Get(path, {{"Cookie", phone}});
    ASSERT_TRUE(none) << path;
    EXPECT_EQ(none->status, 404) << path;
  }
  auto locations = client.Get("/locations", {{"Cookie", phone}});
  ASSERT_TRUE(locations);
  // At this level the page has no locations to offer, but it still answers and names the level.
  EXPECT_NE(locations->body.find("INSURANCE level"), std::string::npos);
}

TEST(PhoneUploads, PhotosKeptWholeUnderSafeNamesWithThumbnails) {
  ServedCatalog served;
  const std::string phone = served.Pair();
  const std::string token = served.FormToken(phone);
  const std::string a = Photo(800, 600, 1), b = Photo(640, 480, 2);
  // The first name tries to climb out of the entry's folder and keeps only its last part. The
  // second loses its two control characters, which leaves sofa[2J.jpg.
  auto res = served.Upload(phone, token, 3, {{"../../KARDO.DAT", a}, {std::string("sofa\x01\x1b[2J.jpg"), b}});
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200) << res->body;
  EXPECT_EQ(served.StoredNames(3), (std::vector<std::string>{"KARDO.DAT", "sofa[2J.jpg"}));
  // The upload named like the catalog's main file lands in the entry's own folder, beside nothing
  // it could overwrite.
  EXPECT_EQ(FileBytes(served.dir / "KARDO.ATT/3/KARDO.DAT"), a);
  EXPECT_EQ(FileBytes(served.dir / "KARDO.ATT/3/sofa[2J.jpg"), b);
  // The bracket has to be percent-encoded in addresses, so [ appears as %5B in the answer, in the
  // page and in the requests below.
  EXPECT_NE(res->body.find("\"thumb\":\"/entry/3/thumb/sofa%5B2J.jpg\""), std::string::npos) << res->body;

  httplib::Client client = served.Client();
  auto thumb = client.Get("/entry/3/thumb/sofa%5B2J.jpg", {{"Cookie", phone}});
  ASSERT_TRUE(thumb);
  EXPECT_EQ(thumb->status, 200);
  EXPECT_EQ(thumb->get_header_value("Content-Type"), "image/jpeg");
  EXPECT_LT(thumb->body.size(), b.size());
  // The limit of 1000 is wider than the photo's 640, so this decoding shrinks nothing and the
  // width measured is the one the server sent.
  const attachments::Thumbnail decoded =
      attachments::ThumbnailOf(reinterpret_cast<const std::uint8_t*>(thumb->body.data()), thumb->body.size(), 1000);
  ASSERT_EQ(decoded.outcome, attachments::PhotoOutcome::kThumbnail);
  EXPECT_LE(cairo_image_surface_get_width(decoded.image.get()), phone::kPageThumbnailSide);
  auto full = client.Get("/entry/3/file/sofa%5B2J.jpg", {{"Cookie", phone}});
  ASSERT_TRUE(full);
  // The full photo comes back byte for byte; it is not encoded again on the way.
  EXPECT_EQ(full->body, b);
  auto page = client.Get("/entry/3", {{"Cookie", phone}});
  ASSERT_TRUE(page);
  EXPECT_NE(page->body.find("/entry/3/thumb/sofa%5B2J.jpg"), std::string::npos);
  EXPECT_NE(page->body.find("<a href=\"/entry/3/file/sofa%5B2J.jpg\"><img src=\"/entry/3/thumb/sofa%5B2J.jpg\""),
            std::string::npos)
      << "the thumbnail links the full photo";
}

TEST(PhoneUploads, RefusalsLeaveNothing) {
  ServedCatalog served;
  const std::string phone = served.Pair();
  const std::string token = served.FormToken(phone);
  // The contents decide, not the .jpg name. In the third case the good photo comes first and has
  // to go again when the second is refused. The tiny file has a JPEG's first two bytes and nothing
  // more.
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> photos;
    int entry;
    int status;
  } cases[] = {
      {"text sent as a photo", {{"photo.jpg", "just words, no picture"}}, 3, 415},
      {"a PDF sent as a photo", {{"receipt.jpg", "%PDF-1.4 receipt"}}, 3, 415},
      {"one good photo and one that is not", {{"good.jpg", Photo()}, {"bad.jpg", "GIF89a........"}}, 3, 415},
      {"a file shorter than any photo", {{"tiny.jpg", "\xFF\xD8"}}, 3, 415},
      {"an entry never saved", {{"a.jpg", Photo()}}, 17, 404},
  };
  // One form token serves all the uploads, so it is not used up by a request, refused or not.
  for (const Case& c : cases) {
    auto res = served.Upload(phone, token, c.entry, c.photos);
    ASSERT_TRUE(res) << c.what;
    EXPECT_EQ(res->status, c.status) << c.what << ": " << res->body;
    EXPECT_NE(res->body.find("\"error\":"), std::string::npos) << c.what;
  }
  EXPECT_FALSE(served.dir.Exists("KARDO.ATT/3")) << "the entry's folder is not left behind either";
  EXPECT_FALSE(served.dir.Exists("KARDO.ATT/17"));
}

TEST(PhoneUploads, TooLargeRefusedBeforeItIsRead) {
  ServedCatalog served;
  const std::string phone = served.Pair();
  const std::string token = served.FormToken(phone);
  // Announced: answered at once, while the body has not been sent at all.
  RawConnection announced(served.server->port());
  // A raw socket is used because an ordinary client would send the whole body. Here only the
  // headers go out.
  ASSERT_TRUE(announced.connected());
  // One byte over the limit is the smallest length that has to be refused.
  announced.Send("POST /entry/3/photos HTTP/1.1\r\nHost: x\r\nCookie: " + phone +
                 "\r\nContent-Type: multipart/form-data; boundary=b\r\nContent-Length: " +
                 std::to_string(phone::UploadBodyLimit() + 1) + "\r\n\r\n");
  EXPECT_EQ(StatusOf(announced.ReadFor(5000)), 413);

  // Not announced (chunked): cut as the photo passes the store's limit.
  RawConnection chunked(served.server->port());
  // The token comes first and the photo starts with real JPEG bytes, so neither a missing token
  // nor a wrong type can end the request before its size does.
  const std::string head = "--b\r\nContent-Disposition: form-data; name=\"form_token\"\r\n\r\n" + token +
                           "\r\n--b\r\nContent-Disposition: form-data; name=\"photo\"; filename=\"big.jpg\"\r\n"
                           "Content-Type: image/jpeg\r\n\r\n" + Photo();
  // A chunk is its length in hex, a line end, the data and another line end. The empty chunk that
  // would end the body is never sent, so the server has to stop by itself.
  auto chunk = [](const std::string& data) {
    char size[20];
    std::snprintf(size, sizeof size, "%zx\r\n", data.size());
    return size + data + "\r\n";
  };
  chunked.Send("POST /entry/3/photos HTTP/1.1\r\nHost: x\r\nCookie: " + phone +
               "\r\nAccept: application/json\r\nContent-Type: multipart/form-data; boundary=b\r\n"
               "Transfer-Encoding: chunked\r\n\r\n" + chunk(head));
  const std::string mebibyte(1024 * 1024, 'x');
  // Sent until the server stops reading: past the limit by no more than
  // what the sockets' buffers hold.
  const std::size_t most = attachments::kMaxAttachmentBytes + 64 * mebibyte.size();
  std::size_t sent = head.size();
  while (sent < most && chunked.Send(chunk(mebibyte))) sent += mebibyte.size();
  // The loop ends when a send fails or when this many bytes are out. Staying below the bound shows
  // that it was the failed send.
  EXPECT_LT(sent, most) << "the server stopped reading";
  EXPECT_EQ(StatusOf(chunked.ReadAll()), 413);
  EXPECT_TRUE(served.StoredNames(3).empty());
}

TEST(PhoneRequests, ClimbingPathsReachNothing) {
  ServedCatalog served;
  const std::string phone = served.Pair();
  // The file lies in the catalog's directory, two levels above KARDO.ATT/3, which is where the
  // paths with two climbing steps would lead.
  served.dir.Write("SECRET.TXT", "not for phones");
  // A real photo is stored first, so that the entry's folder exists and paths such as ../3/a.jpg
  // have something they could reach.
  ASSERT_EQ(served.Upload(phone, served.FormToken(phone), 3, {{"a.jpg", Photo()}})->status, 200);
  httplib::Client client = served.Client();
  // The steps up are written plainly, with the slash encoded and with the dots encoded; one path
  // adds a NUL after a real name and one is absolute.
  for (const char* path : {"/..%2fSECRET.TXT", "/../SECRET.TXT", "/entry/3/file/..%2f..%2fSECRET.TXT",
                           "/entry/3/file/..%2F..%2FKARDO.DAT", "/entry/3/file/%2e%2e", "/entry/3/file/.",
                           "/entry/3/thumb/..%2f3%2fa.jpg", "/entry/3/file/a.jpg%00", "/entry/3/../../SECRET.TXT",
                           "/entry/3%2f..%2f..%2fSECRET.TXT/file/a.jpg", "/entry/3/file/%2fetc%2fpasswd"}) {
    auto res = client.Get(path, {{"Cookie", phone}});
    ASSERT_TRUE(res) << path;
    EXPECT_TRUE(res->status == 404 || res->status == 400) << path << ": " << res->status;
    EXPECT_EQ(res->body.find("not for phones"), std::string::npos) << path;
    // The password file of a Unix system has a line starting with this, so its absence shows that
    // the absolute path was not followed.
    EXPECT_EQ(res->body.find("root:"), std::string::npos) << path;
  }
}

TEST(PhoneRequests, SlowClientsAreCut) {
  phone::GuardLimits limits;
  // Both limits are shortened to a second so that the test does not have to wait for the usual
  // ones.
  limits.headers = 1000ms;
  limits.body_grace = 1000ms;
  ServedCatalog served("catalog-small", limits);
  const std::string phone = served.Pair();
  // Sends one byte, then waits up to 300 ms for an answer, and stops at the first answer or failed
  // send. If there was none, it reads what is left. It returns the time taken and the answer.
  const auto cut_within = [](RawConnection& raw, const std::string& slow_bytes) {
    const auto start = std::chrono::steady_clock::now();
    std::string answer;
    for (char c : slow_bytes) {
      if (!raw.Send(std::string(1, c))) break;
      answer = raw.ReadFor(300);
      if (!answer.empty()) break;
    }
    if (answer.empty()) answer = raw.ReadAll();
    return std::make_pair(std::chrono::steady_clock::now() - start, answer);
  };
  // Headers a byte at a time: the connection ends at the headers' time
  // (1 s here), long before the request is whole.
  RawConnection headers(served.server->port());
  const std::string request = "GET / HTTP/1.1\r\nHost: x\r\nCookie: " + phone + "\r\n\r\n";
  // Each byte arrives well within a second of the last, so a limit on silence alone would never
  // cut this client. The limit has to cover the headers as a whole.
  const auto [header_time, header_answer] = cut_within(headers, request);
  EXPECT_EQ(header_answer.find("200 OK"), std::string::npos);
  EXPECT_LT(header_time, 4s) << "cut at the headers' time, not after " << request.size() * 300 << " ms";

  // A body that never finishes: cut once it falls behind the pace.
  RawConnection body(served.server->port());
  body.Send("POST /entry/3/photos HTTP/1.1\r\nHost: x\r\nCookie: " + phone +
            "\r\nAccept: application/json\r\nContent-Type: multipart/form-data; boundary=b\r\n"
            "Content-Length: 90000\r\n\r\n--b\r\n");
  // Sixty bytes at 300 ms each would take 18 s and still be far short of the 90000 announced, so
  // an end within 6 s is the server's doing.
  const auto [body_time, body_answer] = cut_within(body, std::string(60, 'C'));
  EXPECT_EQ(body_answer.find("200 OK"), std::string::npos) << body_answer;
  EXPECT_LT(body_time, 6s);
  EXPECT_TRUE(served.StoredNames(3).empty());
  // A new client with the same session shows that the cut connections have not used up the
  // workers.
  httplib::Client client = served.Client();
  auto res = client.Get("/", {{"Cookie", phone}});
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200) << "the server goes on answering";
}

TEST(PhoneRequests, AMegabyteOfHeadersIsRefused) {
  ServedCatalog served;
  const std::string phone = served.Pair();
  RawConnection raw(served.server->port());
  // The session is valid, so this request would be answered with 200 if its headers were accepted.
  // It is made of many short headers; the second connection sends a single line of a mebibyte.
  std::string request = "GET / HTTP/1.1\r\nHost: x\r\nCookie: " + phone + "\r\n";
  while (request.size() < 1024 * 1024) request += "X-Filler-" + std::to_string(request.size()) + ": " + std::string(100, 'a') + "\r\n";
  raw.Send(request + "\r\n");
  const std::string answer = raw.ReadFor(10000);
  EXPECT_NE(StatusOf(answer), 200) << answer.substr(0, 200);
  RawConnection line(served.server->port());
  line.Send("GET / HTTP/1.1\r\nX-Long: " + std::string(1024 * 1024, 'a') + "\r\n\r\n");
  EXPECT_NE(StatusOf(line.ReadFor(10000)), 200);
  httplib::Client client = served.Client();
  auto res = client.Get("/", {{"Cookie", phone}});
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
}

std::size_t ThreadsOfThisProcess() {
  std::size_t n = 0;
  // On Linux this directory holds one subdirectory for each thread of the process. The server runs
  // inside the test's process, so its threads are counted with the test's own.
  for (const auto& item : std::filesystem::directory_iterator("/proc/self/task")) n += item.is_directory() ? 1 : 0;
  return n;
}

TEST(PhoneRequests, HundredConnectionsAtOnceOnBoundedThreads) {
  phone::GuardLimits limits;
  // Eight workers and sixteen places in the queue hold 24 connections, far fewer than the hundred
  // opened below.
  limits.workers = 8;
  limits.queued = 16;
  limits.headers = 1000ms;
  ServedCatalog served("catalog-small", limits);
  const std::string phone = served.Pair();
  // Counted with the server already running, so its own threads are part of the figure.
  const std::size_t before = ThreadsOfThisProcess();
  std::atomic<std::size_t> most_threads{0};
  std::atomic<bool> watching{true};
  std::thread watcher([&] {
    while (watching) {
      // Only this thread writes the maximum, so reading it and storing it in two steps loses
      // nothing. It is a sample taken about every 20 ms.
      most_threads = std::max<std::size_t>(most_threads, ThreadsOfThisProcess());
      std::this_thread::sleep_for(20ms);
    }
  });
  // A hundred connections that say nothing hold every worker and the
  // queue until their headers are overdue; a phone behind them waits.
  {
    // The block closes the idle connections before the hundred phones start.
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < 100; ++i) idle.push_back(std::make_unique<RawConnection>(served.server->port()));
    httplib::Client client = served.Client();
    // The wait is long on purpose: if every silent connection holds one of the eight workers for
    // its full second, a hundred of them take about 13 s to clear.
    client.set_connection_timeout(60, 0);
    client.set_read_timeout(60, 0);
    auto res = client.Get("/?q=lamp", {{"Cookie", phone}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
  }
  // A hundred phones at once: every one answered in its turn.
  std::atomic<int> ok{0};
  std::vector<std::thread> phones;
  for (int i = 0; i < 100; ++i) {
    phones.emplace_back([&] {
      httplib::Client client = served.Client();
      client.set_connection_timeout(60, 0);
      auto res = client.Get("/?q=lamp", {{"Cookie", phone}});
      if (res && res->status == 200) ++ok;
    });
  }
  for (std::thread& t : phones) t.join();
  // Cleared before the join, because the watcher's loop ends on nothing else.
  watching = false;
  watcher.join();
  EXPECT_EQ(ok.load(), 100);
  // The phones' own hundred threads and the watcher aside, no thread came.
  EXPECT_LE(most_threads.load(), before + 100 + 1);
}

TEST(PhoneUploads, TwoPhonesOnOneEntryKeepEveryPhoto) {
  ServedCatalog served;
  // Each phone has a session of its own, and the form token goes with that session's cookie.
  struct Phone {
    std::string cookie, token;
  };
  std::vector<Phone> phones;
  for (int i = 0; i < 2; ++i) {
    Phone p;
    p.cookie = served.Pair();
    p.token = served.FormToken(p.cookie);
    phones.push_back(p);
    served.steady.Move(1100ms);
  }
  std::vector<std::string> sent;
  // The sixteen photos differ by their seed, so a lost or mixed one can be told from the rest.
  for (int i = 0; i < 16; ++i) sent.push_back(Photo(200, 150, i));
  std::atomic<int> ok{0};
  std::vector<std::thread> threads;
  for (int p = 0; p < 2; ++p) {
    threads.emplace_back([&, p] {
      // Phone 0 sends the even photos and phone 1 the odd ones, eight each.
      for (int i = p; i < 16; i += 2) {
        // All of them carry the same file name, so the server has to find a free name for each,
        // even while the other phone is looking for one too.
        auto res = served.Upload(phones[static_cast<std::size_t>(p)].cookie, phones[static_cast<std::size_t>(p)].token,
                                 5, {{"image.jpg", sent[static_cast<std::size_t>(i)]}});
        if (res && res->status == 200) ++ok;
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(ok.load(), 16);
  const std::vector<std::string> names = served.StoredNames(5);
  ASSERT_EQ(names.size(), 16u);
  // A multiset ignores the names and the order but counts copies: one photo stored twice in place
  // of another would still fail.
  std::multiset<std::string> stored, expected(sent.begin(), sent.end());
  for (const std::string& name : names) stored.insert(FileBytes(served.dir / "KARDO.ATT/5" / name));
  EXPECT_EQ(stored, expected) << "every photo whole, none lost or mixed";
}

TEST(PhoneCatalogLock, KardoHoldingTheCatalogStopsNewEntriesNotPhotos) {
  ServedCatalog served;
  const std::string phone = served.Pair();
  const std::string token = served.FormToken(phone);
  // The test plays KARDO here: it takes the catalog's lock through a file system object of its own
  // on the same directory.
  console::PosixFileSystem files(console::FileNaming{served.dir.str(), {}});
  catalog::CatalogLock kardo;
  ASSERT_TRUE(kardo.Take(files, "KARDO.DAT"));
  const std::string main_before = served.dir.Read("KARDO.DAT");
  httplib::Client client = served.Client();
  auto post = client.Post("/new", {{"Cookie", phone}}, "description=GARDEN+CHAIR&value=40&form_token=" + token,
                          "application/x-www-form-urlencoded");
  ASSERT_TRUE(post);
  // The refusal comes back as the form with the typed texts in it, so nothing has to be entered
  // again. In the posted body + stands for a blank.
  EXPECT_EQ(post->status, 409);
  EXPECT_NE(post->body.find("KARDO has the catalog open; close it to add entries"), std::string::npos);
  EXPECT_NE(post->body.find("value=\"GARDEN CHAIR\""), std::string::npos) << "what was typed is kept";
  EXPECT_EQ(served.dir.Read("KARDO.DAT"), main_before);
  auto photo = served.Upload(phone, token, 3, {{"lamp.jpg", Photo()}});
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->status, 200) << "photos touch only the attachment folder";
  auto search = client.Get("/?q=lamp", {{"Cookie", phone}});
  ASSERT_TRUE(search);
  EXPECT_EQ(search->status, 200) << "reading goes on beside KARDO";

  kardo.Release();
  // The same body and the same token as in the refused attempt: once the lock is released the
  // entry is saved, as number 17.
  auto saved = client.Post("/new", {{"Cookie", phone}}, "description=GARDEN+CHAIR&value=40&form_token=" + token,
                           "application/x-www-form-urlencoded");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->status, 303);
  EXPECT_EQ(saved->get_header_value("Location"), "/entry/17?saved=1");
  catalog::CatalogLock after;
  EXPECT_TRUE(after.Take(files, "KARDO.DAT")) << "the server keeps no lock between requests";
}

TEST(PhoneCatalogLock, AnEntryDeletedWhileItsPhotosArriveKeepsThem) {
  ServedCatalog served;
  const std::string phone = served.Pair();
  const std::string token = served.FormToken(phone);
  // KARDO marks entry 5 deleted between the upload's check and its end.
  console::PosixFileSystem files(console::FileNaming{served.dir.str(), {}});
  // The changed record is made ready here, so the thread below has only to write it.
  auto main = files.OpenRecords("KARDO.DAT", catalog::main_record::kLength);
  std::string record = main->Read(5);
  console::PutInt16(record, catalog::main_record::kStatus, catalog::kStatusDeleted);
  std::thread kardo([&] {
    std::this_thread::sleep_for(50ms);
    main->Write(5, record);
  });
  const std::string big = Photo(3000, 2000, 7);
  // The photo has to be kept whenever the deletion lands, as a deleted entry still takes its
  // photos.
  auto res = served.Upload(phone, token, 5, {{"chair.jpg", big}});
  // Joined before the page is asked for, so that the deletion is certainly in the file by then.
  kardo.join();
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(FileBytes(served.dir / "KARDO.ATT/5/chair.jpg"), big);
  auto page = served.Client().Get("/entry/5", {{"Cookie", phone}});
  ASSERT_TRUE(page);
  EXPECT_NE(page->body.find("marked deleted"), std::string::npos);
}

// A stop that comes at once after the start (a SIGTERM just after the
// pairing lines) ends the server: the listening loop is running by then.
TEST(PhoneServerLife, AStopRightAfterTheStartEndsIt) {
  TempDir dir;
  dir.CopyFrom(std::filesystem::path(BB_FIXTURES_DIR) / "catalog-small");
  console::PosixFileSystem files(console::FileNaming{dir.str(), {}});
  console::FixedClock clock;
  KeptEvents events;
  // The gap between start and stop is short and its timing varies, so the same thing is tried two
  // hundred times, each with a new server on the same directory.
  for (int round = 0; round < 200; ++round) {
    phone::PhoneServer server(files, catalog::DeriveCatalogNames("KARDO.DAT"), clock, phone::ServeOptions{}, events);
    server.Start();
    // Read while the server is still running, to know where to knock after the stop.
    const int port = server.port();
    server.Stop();
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(std::chrono::seconds(1));
    // The result is false only when no answer came at all; even a 401 would count as still
    // answering.
    EXPECT_FALSE(client.Get("/")) << "round " << round << ": still answering after its stop";
  }
}

TEST(PhoneTls, SelfSignedCertificateKeptPrivateAndShownByFingerprint) {
  TempDir dir;
  dir.CopyFrom(std::filesystem::path(BB_FIXTURES_DIR) / "catalog-small");
  console::PosixFileSystem files(console::FileNaming{dir.str(), {}});
  console::FixedClock clock;
  KeptEvents events;
  phone::ServeOptions options;
  options.tls = true;
  // The path lies outside the loop, so the second server finds the certificate that the first one
  // made.
  options.tls_identity_path = (dir / phone::kTlsIdentityFileName).string();
  std::string first;
  for (int run = 0; run < 2; ++run) {
    phone::PhoneServer server(files, catalog::DeriveCatalogNames("KARDO.DAT"), clock, options, events);
    server.Start();
    EXPECT_EQ(server.PairingUrl().rfind("https://127.0.0.1:", 0), 0u);
    httplib::SSLClient client("127.0.0.1", server.port());
    // No authority has signed the certificate, so the usual check would refuse it; the fingerprint
    // is what a person can compare.
    client.enable_server_certificate_verification(false);
    auto res = client.Get("/");
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    // Encryption does not stand in for pairing: without a session the answer is the same as over
    // plain HTTP.
    EXPECT_EQ(res->status, 401);
    // Ninety-five characters are 32 bytes of two hex digits each with 31 separators between them,
    // 64 + 31.
    EXPECT_EQ(server.fingerprint().size(), 95u) << server.fingerprint();
    if (run == 0) first = server.fingerprint();
    EXPECT_EQ(server.fingerprint(), first) << "the certificate made on first use is used again";
    server.Stop();
  }
  const auto perms = std::filesystem::status(dir / phone::kTlsIdentityFileName).permissions();
  // Masking with all compares every permission bit, so any right for the group or for others
  // fails, as would a missing right of the owner.
  EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(console::LeftBehindStagedFiles(dir.str()), std::vector<std::string>{}) << "made beside its name, then named";
}

}  // namespace

namespace {

using namespace phone_testing;

// The served catalog rewritten at DETAIL: three entries with owners and
// locations (the server reads the files anew for each request).
void MakeDetailCatalog(ServedCatalog& served) {
  std::vector<search_testing::Item> items(3);
  items[0] = search_testing::Item{.description = "SOFA", .value = "900", .owner = "ANN", .location = "LIVING ROOM"};
  items[1] = search_testing::Item{.description = "DESK", .value = "250", .owner = "BOB", .location = "STUDY"};
  items[2] = search_testing::Item{.description = "LAMP", .value = "40", .owner = "ANN", .location = "STUDY"};
  std::string header(14 * 15, '\0'), main, second;
  console::PutInt16(header, 0, 3);
  console::PutDouble(header, 2, 3);
  console::PutSingle(header, 14 * 4 + 2, 3);
  // Both files are built in the same order, since the nth record of each belongs to entry n.
  for (const auto& item : items) {
    main += search_testing::MainBytes(item);
    second += search_testing::SecondBytes(item);
  }
  served.dir.Write("KARDO.INV", header);
  served.dir.Write("KARDO.DAT", main);
  served.dir.Write("KARDO.DA2", second);
  served.dir.Write("KARDO.BMS", "");
  // The fixture's indexes describe the entries that were just replaced and would no longer fit.
  // Removing a file that is not there is no error.
  for (const char* index : {"KARDOX01.NDX", "KARDOX02.NDX", "KARDOX03.NDX"}) std::filesystem::remove(served.dir / index);
}

TEST(PhonePages, DetailLevelOwnersLocationsAndTheNewEntryForm) {
  ServedCatalog served;
  MakeDetailCatalog(served);
  const std::string phone = served.Pair();
  const std::string token = served.FormToken(phone);
  httplib::Client client = served.Client();
  // ANN owns entries 1 and 3, and the query is in small letters.
  auto by_owner = client.Get("/?q=ann", {{"Cookie", phone}});
  ASSERT_TRUE(by_owner);
  EXPECT_NE(by_owner->body.find("2 entries found"), std::string::npos) << "OWNER is searched";
  auto locations = client.Get("/locations", {{"Cookie", phone}});
  ASSERT_TRUE(locations);
  // The link and the count are checked as one text, so the count of 2 is certain to belong to
  // STUDY, where entries 2 and 3 are.
  EXPECT_NE(locations->body.find("/?location=STUDY\"><span class=\"description\">STUDY</span><span class=\"meta\">2 entries"),
            std::string::npos)
      << locations->body;
  auto study = client.Get("/?location=STUDY", {{"Cookie", phone}});
  ASSERT_TRUE(study);
  EXPECT_NE(study->body.find("/entry/2\""), std::string::npos);
  EXPECT_NE(study->body.find("/entry/3\""), std::string::npos);
  EXPECT_EQ(study->body.find("/entry/1\""), std::string::npos);
  auto form = client.Get("/new", {{"Cookie", phone}});
  ASSERT_TRUE(form);
  EXPECT_NE(form->body.find("name=\"location\""), std::string::npos);
  EXPECT_NE(form->body.find("<option value=\"LIVING ROOM\">"), std::string::npos) << "the locations already used";

  const auto post = [&](const std::string& body) {
    // The body has to be form-encoded by the caller. The token comes last here, which this form
    // allows, unlike the photo upload.
    return client.Post("/new", {{"Cookie", phone}}, body + "&form_token=" + token, "application/x-www-form-urlencoded");
  };
  auto too_long = post("description=" + std::string(41, 'A') + "&location=HALL");
  ASSERT_TRUE(too_long);
  EXPECT_EQ(too_long->status, 422);
  EXPECT_NE(too_long->body.find("DESCRIPTION holds at most 40 characters (41 typed); nothing was saved"),
            std::string::npos);
  EXPECT_NE(too_long->body.find("value=\"HALL\""), std::string::npos) << "what was typed is kept";
  // The three encoded bytes are the euro sign in UTF-8, which code page 437 cannot hold.
  auto euro = post("description=LAMP&owner=%E2%82%AC");
  ASSERT_TRUE(euro);
  EXPECT_EQ(euro->status, 422);
  EXPECT_NE(euro->body.find("OWNER(s): &quot;€&quot; cannot be stored"), std::string::npos);
  // Three records of 200 bytes: neither refusal has added a fourth.
  EXPECT_EQ(served.dir.Read("KARDO.DAT").size(), 600u) << "nothing saved";

  auto saved = post("description=RUG&value=1%2C500&owner=BOB&location=HALL");
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->status, 303);
  EXPECT_EQ(saved->get_header_value("Location"), "/entry/4?saved=1");
  auto page = client.Get("/entry/4?saved=1", {{"Cookie", phone}});
  ASSERT_TRUE(page);
  EXPECT_NE(page->body.find("Entry 4 saved. Now add its photos."), std::string::npos);
  // The save itself answers only with a redirect, so the warning about the value has to reach this
  // page.
  EXPECT_NE(page->body.find("VALUE &quot;1,500&quot; was kept as typed; searches and totals read it as 1"),
            std::string::npos);
  EXPECT_LT(page->body.find("id=\"photo-form\""), page->body.find("class=\"fields\""))
      << "straight on to the photos: their form comes first";
  // The same entry asked for without saved=1 shows no note.
  auto again = client.Get("/entry/4", {{"Cookie", phone}});
  ASSERT_TRUE(again);
  EXPECT_EQ(again->body.find("Entry 4 saved"), std::string::npos) << "the note is shown once";
}

}  // namespace
