// The phone's server as UTILITY reaches it: made in the phone's module
// (console/program_module.h), so that the programs load cpp-httplib,
// OpenSSL's TLS and libqrencode only when a phone is served, and never
// include httplib. phone_server.h is the server itself.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "catalog/catalog_names.h"
#include "console/clock.h"
#include "console/files.h"
#include "console/user_error.h"
#include "phone/guard_limits.h"
#include "phone/listen_address.h"
#include "phone/pairing.h"
#include "phone/qr_code.h"

namespace phone {

// The file in the data directory that keeps --tls's key and certificate.
inline constexpr const char* kTlsIdentityFileName = "PHONE-TLS.PEM";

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

// A server that cannot start (or whose module is missing), in one line.
struct ServeError : console::UserError {
  using console::UserError::UserError;
};

// What the console does with a server.
class ServerControl {
 public:
  virtual ~ServerControl() = default;
  // Listens and answers on threads of its own; ServeError when it cannot.
  virtual void Start() = 0;
  // Stops listening, lets the requests under way end, closes all.
  virtual void Stop() = 0;
  // The address a phone opens to pair ("http://HOST:PORT/pair/TOKEN").
  virtual std::string PairingUrl() = 0;
  // The certificate's SHA-256 with --tls, else "".
  virtual const std::string& fingerprint() const = 0;
  // How long no request came.
  virtual SteadyClock::duration IdleFor() const = 0;
  // A pairing token past its ten minutes is replaced (the console shows
  // the new address: ServerEvents::PairingRenewed). Called now and then.
  virtual void RenewStalePairing() = 0;
};

// A server on the catalog `names` in `files`, not yet started. ServeError
// when the phone's module cannot be loaded.
std::unique_ptr<ServerControl> MakePhoneServer(console::FileSystem& files, const catalog::CatalogNames& names,
                                               console::Clock& clock, const ServeOptions& options,
                                               ServerEvents& events);

// What the phone's module gives: the server and the QR code's rows
// (phone/qr_code.h), under the name kPhoneCallsSymbol.
struct PhoneCalls {
  decltype(&MakePhoneServer) make_server;
  decltype(&QrRows) qr_rows;
};
inline constexpr const char* kPhoneCallsSymbol = "bb_phone_calls";

}  // namespace phone
