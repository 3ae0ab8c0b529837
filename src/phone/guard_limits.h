// What one connection to the phone's server may cost (see
// guarded_server.h), apart from the server itself, so that the console
// sets them without httplib.
#pragma once

#include <chrono>
#include <cstddef>

namespace phone {

struct GuardLimits {
  std::size_t workers = 16;
  std::size_t queued = 64;
  // The request line and headers: at most this many bytes, within this
  // time from the connection's start (or from the first byte of a next
  // request on the same connection), the TLS handshake included.
  std::size_t header_bytes = 32 * 1024;
  std::chrono::milliseconds headers{10000};
  // A body: after this grace it must have come at least at this pace.
  std::chrono::milliseconds body_grace{15000};
  std::size_t body_bytes_per_second = 16 * 1024;
  // Silence within a request, writing an answer, and waiting for a next
  // request on the same connection.
  std::chrono::milliseconds read_wait{5000};
  std::chrono::milliseconds write_wait{10000};
  std::chrono::milliseconds keep_alive_wait{3000};
  std::size_t requests_a_connection = 100;
};

}  // namespace phone
