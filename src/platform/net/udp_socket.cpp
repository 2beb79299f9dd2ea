/*
 * Wraps a non-blocking IPv4 datagram socket and reads endpoints from text. Endpoints are kept in
 * the machine's byte order, and are swapped to and from network order where they meet the system
 * calls.
 */
#include "platform/net/udp_socket.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <charconv>

namespace platform {
namespace {

constexpr size_t kMaxDatagramBytes = 1500;

sockaddr_in AddressOf(Endpoint endpoint) {
  return {
      .sin_family = AF_INET, .sin_port = htons(endpoint.port), .sin_addr = {htonl(endpoint.host)}};
}

}  // namespace

std::optional<Endpoint> Endpoint::Parse(const std::string& text, uint16_t default_port) {
  const size_t colon = text.find(':');
  in_addr address{};
  // Without a colon the length is npos, which takes the whole text.
  if (inet_pton(AF_INET, text.substr(0, colon).c_str(), &address) != 1) return std::nullopt;
  Endpoint endpoint{ntohl(address.s_addr), default_port};
  if (colon != std::string::npos) {
    const char* end = text.data() + text.size();
    const auto parsed = std::from_chars(text.data() + colon + 1, end, endpoint.port);
    // Refuses an empty port, one over 65535, and one with anything after it, such as "80x".
    if (parsed.ec != std::errc() || parsed.ptr != end) return std::nullopt;
  }
  // Also reached when the text names no port and the default is 0.
  if (endpoint.port == 0) return std::nullopt;
  return endpoint;
}

UdpSocket::UdpSocket()
    : descriptor_(socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
  const int on = 1;
  // Without this option the system refuses to send to a broadcast address.
  setsockopt(descriptor_, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
}

UdpSocket::~UdpSocket() {
  if (descriptor_ >= 0) close(descriptor_);
}

bool UdpSocket::Bind(Endpoint local) const {
  const sockaddr_in address = AddressOf(local);
  return bind(descriptor_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

void UdpSocket::Send(Endpoint receiver, std::string_view bytes) const {
  const sockaddr_in address = AddressOf(receiver);
  sendto(descriptor_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&address),
         sizeof address);
}

std::optional<UdpSocket::Datagram> UdpSocket::Receive() const {
  std::array<char, kMaxDatagramBytes> buffer;
  sockaddr_in sender{};
  socklen_t sender_size = sizeof sender;
  const ssize_t size = recvfrom(descriptor_, buffer.data(), buffer.size(), 0,
                                reinterpret_cast<sockaddr*>(&sender), &sender_size);
  // Negative also when nothing is waiting. A size of 0 is a real, empty datagram and is returned.
  if (size < 0) return std::nullopt;
  return Datagram{{ntohl(sender.sin_addr.s_addr), ntohs(sender.sin_port)},
                  {buffer.data(), static_cast<size_t>(size)}};
}

}  // namespace platform
