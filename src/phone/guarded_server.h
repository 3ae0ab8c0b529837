// httplib's server with bounds on what a connection may cost: a fixed
// number of worker threads with a bounded queue in front of them (further
// connections wait in the kernel's backlog until a worker is free), and
// every byte of a request read through a stream that keeps the request to
// its times and sizes: the request line and headers within a size and a
// time (httplib itself would read headers without end), a body at least
// at a steady pace, so that a client sending a byte at a time, or
// nothing, loses its connection instead of holding a worker. With TLS the
// same stream reads and writes through OpenSSL.
#pragma once

#include <httplib.h>
#include <openssl/ssl.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <cstddef>
#include <memory>

#include "phone/guard_limits.h"

namespace phone {

struct SslContextRelease {
  void operator()(SSL_CTX* context) const { SSL_CTX_free(context); }
};
using SslContext = std::unique_ptr<SSL_CTX, SslContextRelease>;

class GuardedServer : public httplib::Server {
 public:
  // `tls` null: plain HTTP.
  GuardedServer(GuardLimits limits, SslContext tls);
  bool is_valid() const override { return true; }

  // The request's connection reads nothing more: a handler that refused a
  // body stops it there (httplib would read the rest of a refused chunked
  // body to its end).
  void StopReading(const httplib::Request& req);
  // After a bind: room in the kernel's backlog for connections that wait
  // for a worker (httplib listens with a backlog of five).
  void WidenBacklog();

 private:
  bool process_and_close_socket(socket_t sock) override;

  GuardLimits limits_;
  SslContext tls_;
  std::mutex streams_mutex_;
  std::map<std::string, std::atomic<bool>*> reading_;  // by peer "address port": the flag of its stream
};

// A TLS server context of the certificate and key (TLS 1.2 and later).
SslContext ServerContext(X509* certificate, EVP_PKEY* key);

}  // namespace phone
