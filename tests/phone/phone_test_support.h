// A phone server on 127.0.0.1 over a copy of a fixture catalog, with a
// clock the test moves, and the requests a phone makes.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "attachments/jpeg_encoder.h"
#include "attachments/surface.h"
#include "console/clock.h"
#include "console/files.h"
#include "catalog/catalog_names.h"
#include "phone/phone_server.h"
#include "support/temp_dir.h"

namespace phone_testing {

using testing_support::TempDir;

// The server's lines, kept for the test to read.
class KeptEvents : public phone::ServerEvents {
 public:
  void Log(const std::string& line) override {
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
  }
  void PairingRenewed(const std::string& url) override {
    std::lock_guard lock(mutex_);
    urls_.push_back(url);
  }
  std::vector<std::string> lines() {
    std::lock_guard lock(mutex_);
    return lines_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_, urls_;
};

// A steady clock the test moves by hand.
struct MovedClock {
  std::atomic<std::int64_t> offset_ms{0};
  phone::SteadyClock::time_point Now() const {
    return phone::SteadyClock::now() + std::chrono::milliseconds(offset_ms.load());
  }
  void Move(std::chrono::milliseconds by) { offset_ms += by.count(); }
};

// A JPEG of four coloured quarters, `width` x `height`, different for each `seed`.
inline std::string Photo(int width = 320, int height = 240, int seed = 0) {
  attachments::Surface s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  cairo_t* cr = cairo_create(s.get());
  for (int q = 0; q < 4; ++q) {
    cairo_set_source_rgb(cr, ((q + seed) % 3) / 2.0, ((q * 7 + seed) % 5) / 4.0, ((q * 3 + seed) % 4) / 3.0);
    cairo_rectangle(cr, (q % 2) * width / 2.0, (q / 2) * height / 2.0, width / 2.0, height / 2.0);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  cairo_surface_flush(s.get());
  return attachments::EncodeJpeg(s.get(), 90);
}

class ServedCatalog {
 public:
  explicit ServedCatalog(const std::string& fixture = "catalog-small", phone::GuardLimits limits = {})
      : files_(console::FileNaming{dir.str(), {}}) {
    dir.CopyFrom(std::filesystem::path(BB_FIXTURES_DIR) / fixture);
    phone::ServeOptions options;
    options.limits = limits;
    options.tls_identity_path = (dir / phone::kTlsIdentityFileName).string();
    server = std::make_unique<phone::PhoneServer>(files_, catalog::DeriveCatalogNames("KARDO.DAT"), clock_, options,
                                                  events, [this] { return steady.Now(); });
    server->Start();
  }
  ~ServedCatalog() { server->Stop(); }

  httplib::Client Client() const {
    httplib::Client client("127.0.0.1", server->port());
    client.set_read_timeout(20, 0);
    return client;
  }

  // The token of the pairing address shown now.
  std::string Token() const {
    const std::string url = server->PairingUrl();
    return url.substr(url.rfind('/') + 1);
  }

  // Pairs a phone: its session cookie ("bb_session=...").
  std::string Pair() {
    httplib::Client client = Client();
    auto res = client.Get(("/pair/" + Token()).c_str());
    EXPECT_TRUE(res && res->status == 303) << (res ? res->status : -1);
    if (!res) return {};
    const std::string cookie = res->get_header_value("Set-Cookie");
    return cookie.substr(0, cookie.find(';'));
  }

  // The anti-forgery token of the session, as the entry page carries it.
  std::string FormToken(const std::string& cookie, int entry = 1) {
    httplib::Client client = Client();
    auto res = client.Get(("/entry/" + std::to_string(entry)).c_str(), {{"Cookie", cookie}});
    if (!res) return {};
    const std::string marker = "name=\"form_token\" value=\"";
    const std::size_t at = res->body.find(marker);
    return at == std::string::npos ? "" : res->body.substr(at + marker.size(), 64);
  }

  httplib::Result Upload(const std::string& cookie, const std::string& token, int entry,
                         const std::vector<std::pair<std::string, std::string>>& photos) {
    httplib::MultipartFormDataItems items = {{"form_token", token, "", ""}};
    for (const auto& [name, bytes] : photos) items.push_back({"photo", bytes, name, "image/jpeg"});
    httplib::Client client = Client();
    return client.Post(("/entry/" + std::to_string(entry) + "/photos").c_str(),
                       {{"Cookie", cookie}, {"Accept", "application/json"}}, items);
  }

  std::vector<std::string> StoredNames(int entry) const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& item : std::filesystem::directory_iterator(dir / ("KARDO.ATT/" + std::to_string(entry)), ec))
      names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  TempDir dir;
  MovedClock steady;
  KeptEvents events;
  std::unique_ptr<phone::PhoneServer> server;

 private:
  console::PosixFileSystem files_;
  console::FixedClock clock_{console::DateTime{2026, 3, 14, 9, 26, 53}};
};

// A plain TCP connection to the server, for requests no client library
// would send (a body that never ends, a megabyte of headers).
class RawConnection {
 public:
  explicit RawConnection(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    timeval wait{20, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  }
  ~RawConnection() { ::close(fd_); }
  bool connected() const { return connected_; }
  // False once the server has closed its side.
  bool Send(const std::string& bytes) {
    return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }
  // Everything until the server closes (or 20 seconds pass).
  std::string ReadAll() {
    std::string got;
    char buffer[4096];
    for (ssize_t n; (n = ::recv(fd_, buffer, sizeof buffer, 0)) > 0;) got.append(buffer, static_cast<std::size_t>(n));
    return got;
  }
  // What has come within `ms` milliseconds.
  std::string ReadFor(int ms) {
    timeval wait{ms / 1000, (ms % 1000) * 1000};
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    std::string got;
    char buffer[4096];
    const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
    if (n > 0) got.assign(buffer, static_cast<std::size_t>(n));
    return got;
  }

 private:
  int fd_;
  bool connected_ = false;
};

inline int StatusOf(const std::string& answer) {
  if (answer.compare(0, 9, "HTTP/1.1 ") != 0) return 0;
  return std::stoi(answer.substr(9, 3));
}

}  // namespace phone_testing
