// `utility serve`: the catalog's companion pages for a phone on the home
// network. The server listens where it is told (127.0.0.1 and a free port
// unless the user names another address), answers only paired phones
// (phone/pairing.h) and works on the catalog request by request
// (phone/phone_catalog.h), never keeping its lock in between.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "attachments/attachment_store.h"
#include "console/clock.h"
#include "console/files.h"
#include "console/user_error.h"
#include "catalog/catalog_names.h"
#include "phone/guarded_server.h"
#include "phone/listen_address.h"
#include "phone/pairing.h"
#include "phone/phone_catalog.h"
#include "phone/thumbnail_cache.h"
#include "phone/tls_identity.h"

namespace phone {

// The most one upload's body may be: one photo at the store's limit and
// room for the form around it.
std::uint64_t UploadBodyLimit();
// The most the new-entry form's body may be.
inline constexpr std::uint64_t kFormBodyLimit = 8 * 1024;

struct ServeOptions {
  ListenAddress listen;
  bool tls = false;
  std::string tls_identity_path;  // where --tls keeps its certificate
  GuardLimits limits;
};

// What the server tells the console. Called from the server's threads.
class ServerEvents {
 public:
  virtual ~ServerEvents() = default;
  // One line of the log (failed pairings, phones paired), safe for a terminal.
  virtual void Log(const std::string& line) = 0;
  // The pairing address changed (the old one was used or expired).
  virtual void PairingRenewed(const std::string& url) = 0;
};

// A server that cannot start, in one line.
struct ServeError : console::UserError {
  using console::UserError::UserError;
};

class PhoneServer {
 public:
  PhoneServer(console::FileSystem& files, const catalog::CatalogNames& names, console::Clock& clock,
              ServeOptions options, ServerEvents& events, Now now = SteadyClock::now);
  ~PhoneServer();
  PhoneServer(const PhoneServer&) = delete;
  PhoneServer& operator=(const PhoneServer&) = delete;

  // Listens and answers on threads of its own; ServeError when it cannot.
  void Start();
  // Stops listening, lets the requests under way end, closes all.
  void Stop();

  int port() const { return port_; }
  // "http://HOST:PORT" as a phone opens it.
  std::string base_url() const;
  // The address a phone opens to pair ("http://HOST:PORT/pair/TOKEN").
  std::string PairingUrl();
  // The certificate's SHA-256 with --tls, else "".
  const std::string& fingerprint() const { return identity_.fingerprint; }
  // How long no request came.
  SteadyClock::duration IdleFor() const;
  // A pairing token past its ten minutes is replaced (the console shows
  // the new address: ServerEvents::PairingRenewed). Called now and then.
  void RenewStalePairing();

 private:
  void Routes();
  struct Handlers;
  friend struct Handlers;

  PhoneCatalog catalog_;
  ServeOptions options_;
  ServerEvents& events_;
  Now now_;
  Pairing pairing_;
  attachments::PosixStoreDisk disk_;
  attachments::AttachmentStore store_;
  ThumbnailCache thumbnails_;
  TlsIdentity identity_;
  std::mutex folders_;  // taken while an entry's folder may be made or removed
  std::mutex notes_mutex_;
  std::map<std::string, std::vector<std::string>> notes_;  // by session: shown on the next entry page
  std::atomic<std::int64_t> last_request_;
  std::unique_ptr<GuardedServer> server_;
  std::thread listener_;
  int port_ = -1;
  std::string host_;
};

}  // namespace phone
