#include "service/addresses.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

namespace quillomar {
namespace {

// Which kinds of address a listener on `host` takes, when it takes every one of them.
struct EveryAddress {
  bool ipv4 = false;
  bool ipv6 = false;
};

EveryAddress EveryAddressOf(const std::string& host) {
  in_addr ipv4{};
  in6_addr ipv6{};
  if (inet_pton(AF_INET, host.c_str(), &ipv4) == 1) return {.ipv4 = ipv4.s_addr == INADDR_ANY};
  if (inet_pton(AF_INET6, host.c_str(), &ipv6) == 1 && IN6_IS_ADDR_UNSPECIFIED(&ipv6)) {
    return {.ipv4 = true, .ipv6 = true};
  }
  return {};
}

// Nothing for an address that others cannot use: one of another kind, or one of IPv6 that is
// only good on its own link and would need the interface's name too.
std::string Numeric(const sockaddr* place, const EveryAddress& wanted) {
  std::array<char, INET6_ADDRSTRLEN> text{};
  if (place->sa_family == AF_INET && wanted.ipv4) {
    const auto& address = reinterpret_cast<const sockaddr_in*>(place)->sin_addr;
    return inet_ntop(AF_INET, &address, text.data(), text.size()) ? text.data() : "";
  }
  if (place->sa_family == AF_INET6 && wanted.ipv6) {
    const auto& address = reinterpret_cast<const sockaddr_in6*>(place)->sin6_addr;
    if (IN6_IS_ADDR_LINKLOCAL(&address) || IN6_IS_ADDR_V4MAPPED(&address)) return "";
    return inet_ntop(AF_INET6, &address, text.data(), text.size()) ? text.data() : "";
  }
  return "";
}

}  // namespace

std::string UrlOf(const std::string& host, int port) {
  const bool is_ipv6 = host.find(':') != std::string::npos;
  return fmt::format("http://{}:{}", is_ipv6 ? "[" + host + "]" : host, port);
}

std::vector<std::string> UrlsToHandOut(const std::string& host, int port) {
  const EveryAddress wanted = EveryAddressOf(host);
  ifaddrs* found = nullptr;
  if ((!wanted.ipv4 && !wanted.ipv6) || getifaddrs(&found) != 0) return {UrlOf(host, port)};
  const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> interfaces(found, freeifaddrs);

  // IPv4 first, being the shorter to type.
  std::vector<std::string> ipv4;
  std::vector<std::string> ipv6;
  std::vector<std::string> loopback;
  for (const ifaddrs* each = found; each; each = each->ifa_next) {
    if (!each->ifa_addr || !(each->ifa_flags & IFF_UP)) continue;
    const std::string address = Numeric(each->ifa_addr, wanted);
    if (address.empty()) continue;
    auto& list = each->ifa_flags & IFF_LOOPBACK         ? loopback
                 : each->ifa_addr->sa_family == AF_INET ? ipv4
                                                        : ipv6;
    const std::string url = UrlOf(address, port);
    if (std::ranges::find(list, url) == list.end()) list.push_back(url);
  }
  std::vector<std::string> others = std::move(ipv4);
  others.insert(others.end(), ipv6.begin(), ipv6.end());
  if (!others.empty()) return others;
  if (!loopback.empty()) return loopback;
  return {UrlOf(host, port)};
}

}  // namespace quillomar
