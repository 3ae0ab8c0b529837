// Function 9: `utility serve` from the menu. The address to listen on is
// asked (Enter: 127.0.0.1 and a free port), then the pairing address and
// its code are shown, with the server's log beside the code, until ESC,
// the idle minutes, or a request to end. UTILITY's own lock of the catalog
// is handed over meanwhile: the server takes it per request.
#include <chrono>
#include <deque>
#include <memory>
#include <mutex>

#include "console/keys.h"
#include "console/wake_up.h"
#include "phone/catalog_texts.h"
#include "phone/listen_address.h"
#include "phone/pairing_text.h"
#include "phone/server_control.h"
#include "phone/qr_code.h"
#include "utility/screen_parts.h"
#include "utility/screens.h"
#include "utility/verb_screen_parts.h"

namespace utility {
namespace {

constexpr int kAddressRow = 3;
constexpr int kCodeRow = 5;
constexpr int kLogColumn = 42;
constexpr int kLogRows = 18;
constexpr auto kIdleLimit = std::chrono::minutes(30);
// How long the screen sleeps when neither a key nor the server wakes it:
// the idle limit and the pairing's age are looked at this often.
constexpr auto kCheckInterval = std::chrono::seconds(1);

// What the server tells, kept for the screen's loop to draw; each news
// wakes the loop from its key read.
class ScreenEvents : public phone::ServerEvents {
 public:
  void Log(const std::string& line) override {
    {
      std::lock_guard lock(mutex_);
      log_.push_back(line);
      if (log_.size() > kLogRows) log_.pop_front();
      changed_ = true;
    }
    news_.Notify();
  }
  void PairingRenewed(const std::string& url) override {
    {
      std::lock_guard lock(mutex_);
      url_ = url;
      changed_ = true;
    }
    news_.Notify();
  }
  console::WakeUp& news() { return news_; }
  // True, with what to draw, when something changed since the last call.
  bool Take(std::string& url, std::deque<std::string>& log) {
    std::lock_guard lock(mutex_);
    if (!changed_) return false;
    changed_ = false;
    url = url_;
    log = log_;
    return true;
  }

 private:
  std::mutex mutex_;
  std::string url_;
  std::deque<std::string> log_;
  bool changed_ = false;
  console::WakeUp news_;
};

// A line of the log (UTF-8) as the screen's code page 437, in its width.
std::string Shown(const std::string& line, std::size_t width) {
  std::string shown;
  for (char c : line) shown += static_cast<unsigned char>(c) < 0x80 ? c : '?';
  shown.resize(width, ' ');
  return shown;
}

void DrawPairing(Utility& u, const std::string& url, const std::deque<std::string>& log) {
  ClearRows(u, kAddressRow, 24);
  u.con.At(kAddressRow, 1, "Open this address on the phone, or scan the code:");
  u.con.At(kAddressRow + 1, 1, url.substr(0, 79));
  int row = kCodeRow + 1;
  for (const std::string& line : phone::QrRows(url)) u.con.At(row++, 2, line);
  row = kCodeRow + 1;
  for (const std::string& line : log) u.con.At(row++, kLogColumn, Shown(line, 80 - kLogColumn));
}

Step Serve(Utility& u, const phone::ListenAddress& listen) {
  ScreenEvents events;
  phone::ServeOptions options;
  options.listen = listen;
  std::unique_ptr<phone::ServerControl> server;
  try {
    server = phone::MakePhoneServer(u.files, u.state.names, u.clock, options, events);
    server->Start();
  } catch (const phone::ServeError& error) {
    ShowLinesAndWait(u, kMessageRow, {Shown(error.what(), 79)});
    return Step::kMenu;
  }
  events.PairingRenewed(server->PairingUrl());
  events.Log("Serving; ESC stops it.");
  DrawLegend(u, {{1, " ESC - STOP SERVING "}});
  std::string url;
  std::deque<std::string> log;
  for (;;) {
    if (events.Take(url, log)) DrawPairing(u, url, log);
    const console::Key key = u.con.keys().ReadWithin(kCheckInterval, events.news());
    if (!key.empty() && IsLeaveKey(key.text)) break;
    if (server->IdleFor() >= kIdleLimit) break;
    server->RenewStalePairing();
  }
  server->Stop();
  return Step::kMenu;
}

}  // namespace

Step PhoneScreen(Utility& u) {
  DrawScreen(u, " PHONE ");
  u.con.At(5, 1, "A phone on the home network opens the catalog's pages by an address shown here.");
  u.con.At(6, 1, "127.0.0.1 serves this computer only; type 0.0.0.0:8080 (or this computer's");
  u.con.At(7, 1, "network address and a port) for a phone.");
  u.con.At(9, 1, "Listen on ADDRESS:PORT (Enter: 127.0.0.1 and a free port): ");
  u.con.Locate(9, 60);
  DrawLegend(u, {{1, " ESC - MENU "}});
  u.con.ShowCursor();
  const std::string typed = u.con.LineInput(21);
  if (typed == "\x1b") return Step::kMenu;
  const std::optional<phone::ListenAddress> listen =
      typed.empty() ? phone::ListenAddress{} : phone::ParseListenAddress(typed);
  if (!listen) {
    ShowLinesAndWait(u, 11, {"Not an address: type it as ADDRESS:PORT, such as 0.0.0.0:8080."});
    return Step::kMenu;
  }
  CatalogHandedOver handed_over(u);
  return Serve(u, *listen);
}

}  // namespace utility
