/*
 * Splits and checks the text of a listening address, and builds the URL a phone can reach. Parsing
 * takes numeric addresses and looks up no names. ReachableHost trades a wildcard for an
 * interface's IPv4 address, and BaseUrl joins scheme, host and port.
 */
#include "phone/listen_address.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace phone {
namespace {

bool IsAddress(const std::string& host, int family) {
  unsigned char buffer[sizeof(in6_addr)];
  return ::inet_pton(family, host.c_str(), buffer) == 1;
}

}  // namespace

std::optional<ListenAddress> ParseListenAddress(const std::string& text) {
  // The last colon, since an IPv6 host has colons of its own.
  const std::size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon + 1 >= text.size() || colon + 6 < text.size()) return std::nullopt;
  std::string host = text.substr(0, colon);
  const std::string port = text.substr(colon + 1);
  if (port.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const int number = std::stoi(port);
  if (number > 65535) return std::nullopt;
  // IPv6 needs its brackets: a bare "::1:80" leaves "::1", which fails as IPv4.
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
    if (!IsAddress(host, AF_INET6)) return std::nullopt;
  } else if (!IsAddress(host, AF_INET)) {
    return std::nullopt;
  }
  return ListenAddress{host, number};
}

std::string ReachableHost(const std::string& listened_host) {
  if (listened_host != "0.0.0.0" && listened_host != "::") return listened_host;
  std::string found = "127.0.0.1";
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return found;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP))
      continue;
    char host[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(a->ifa_addr)->sin_addr, host, sizeof host);
    found = host;
    break;
  }
  ::freeifaddrs(list);
  return found;
}

std::string BaseUrl(bool tls, const std::string& host, int port) {
  const std::string shown = host.find(':') != std::string::npos ? "[" + host + "]" : host;
  return std::string(tls ? "https" : "http") + "://" + shown + ":" + std::to_string(port);
}

}  // namespace phone
