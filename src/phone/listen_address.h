// Where the server listens, and the address a phone opens.
#pragma once

#include <optional>
#include <string>

namespace phone {

struct ListenAddress {
  std::string host = "127.0.0.1";  // IPv4 dotted, or IPv6 without brackets
  int port = 0;                    // 0: a free port
};

// "ADDRESS:PORT" ("0.0.0.0:8080", "192.168.1.20:0", "[::1]:8080"); nothing
// for anything else (a name, a port past 65535).
std::optional<ListenAddress> ParseListenAddress(const std::string& text);

// The host a phone puts in the address: the one listened on, or for the
// wildcard (0.0.0.0, ::) the machine's first address that is not loopback
// (127.0.0.1 when there is none).
std::string ReachableHost(const std::string& listened_host);

// "http://HOST:PORT" (IPv6 in brackets).
std::string BaseUrl(bool tls, const std::string& host, int port);

}  // namespace phone
