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
#include "phone/server_control.h"
#include "phone/thumbnail_cache.h"
#include "phone/tls_identity.h"

namespace phone {

// The most one upload's body may be: one photo at the store's limit and
// room for the form around it.
std::uint64_t UploadBodyLimit();
// The most the new-entry form's body may be.
inline constexpr std::uint64_t kFormBodyLimit = 8 * 1024;

class PhoneServer : public ServerControl {
 public:
  PhoneServer(console::FileSystem& files, const catalog::CatalogNames& names, console::Clock& clock,
              ServeOptions options, ServerEvents& events, Now now = SteadyClock::now);
  ~PhoneServer() override;
  PhoneServer(const PhoneServer&) = delete;
  PhoneServer& operator=(const PhoneServer&) = delete;

  void Start() override;
  void Stop() override;

  int port() const { return port_; }
  // "http://HOST:PORT" as a phone opens it.
  std::string base_url() const;
  std::string PairingUrl() override;
  const std::string& fingerprint() const override { return identity_.fingerprint; }
  SteadyClock::duration IdleFor() const override;
  void RenewStalePairing() override;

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
  std::atomic<bool> listener_done_{false};
  int port_ = -1;
  std::string host_;
};

}  // namespace phone
