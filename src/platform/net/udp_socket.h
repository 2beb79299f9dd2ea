#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// An IPv4 address and a port, both in this machine's byte order.
struct Endpoint {
  static constexpr uint32_t kAnyHost = 0;
  static constexpr uint32_t kThisMachine = 0x7F000001;
  static constexpr uint32_t kBroadcast = 0xFFFFFFFF;

  uint32_t host = kAnyHost;
  uint16_t port = 0;

  // Reads "192.168.1.255" or "192.168.1.255:8651". Names are refused, since looking one up would
  // hold up the frame.
  static std::optional<Endpoint> Parse(const std::string& text, uint16_t default_port = 0);

  bool loopback() const { return host >> 24 == kThisMachine >> 24; }

  friend bool operator==(const Endpoint&, const Endpoint&) = default;
};

// Sends and receives datagrams, broadcasts included, and never waits.
class UdpSocket {
 public:
  struct Datagram {
    Endpoint sender;
    std::string bytes;
  };

  UdpSocket();
  UdpSocket(const UdpSocket&) = delete;
  UdpSocket& operator=(const UdpSocket&) = delete;
  ~UdpSocket();

  // False if the port is taken, and then another may be tried.
  bool Bind(Endpoint local) const;
  // A datagram that cannot be sent is lost, as it might have been on the way.
  void Send(Endpoint receiver, std::string_view bytes) const;
  std::optional<Datagram> Receive() const;

 private:
  int descriptor_;
};

}  // namespace platform
