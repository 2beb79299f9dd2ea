#pragma once

#include <string>
#include <vector>

namespace quillomar {

// Such as "http://127.0.0.1:8650", with an IPv6 host in brackets.
std::string UrlOf(const std::string& host, int port);

// Where others can reach a service that listens on `host`. A service on every address is reached
// at each of the machine's own addresses of that kind: of IPv4 for 0.0.0.0, of both for ::. The
// loopback address is one of them only when there is no other.
std::vector<std::string> UrlsToHandOut(const std::string& host, int port);

}  // namespace quillomar
