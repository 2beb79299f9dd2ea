#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/loop/scope.h"
#include "platform/net/http_client.h"
#include "platform/net/udp_socket.h"

namespace platform {

// Where servers and clients look for one another.
struct Discovery {
  // Each server on a machine takes the first free one of this many ports, and clients ask them all.
  static constexpr int kPorts = 8;

  // As a rule a broadcast address. A loopback address keeps all play on this machine.
  Endpoint address;
  // The base address of the matchmaker, or empty for none.
  std::string matchmaker;

  // What servers and clients bind their sockets to.
  uint32_t local_host() const {
    return address.loopback() ? Endpoint::kThisMachine : Endpoint::kAnyHost;
  }
};

// What a server says of itself.
struct ServerCard {
  // Of each of the three texts.
  static constexpr size_t kMaxTextBytes = 64;

  // The same by whichever way the server is found.
  std::string id;
  std::string name;
  std::string broadcast_text;
  uint16_t port = 0;
};

struct FoundServer {
  ServerCard card;
  Endpoint address;
  bool through_matchmaker = false;
};

// Both take bytes off the network. The texts come back cut to size and free of control characters.
std::optional<FoundServer> ParseServerAnswer(std::string_view datagram, uint32_t sender);
std::vector<FoundServer> ParseMatchmakerList(std::string_view body);

// Makes a server known for as long as it lives: it answers scans of the local network, and keeps
// renewing the server's entry at the matchmaker.
class ServerAnnouncer {
 public:
  ServerAnnouncer(Loop& loop, HttpClient& http, Discovery discovery, const std::string& name,
                  uint16_t port);
  ~ServerAnnouncer();

  // The matchmaker first hears of the server with its first text.
  void SetBroadcastText(const std::string& text);

 private:
  void AnswerScans();
  void TellMatchmaker(const std::string& operation);

  HttpClient& http_;
  Discovery discovery_;
  ServerCard card_;
  UdpSocket socket_;
  Scope scope_;
};

// Looks for servers for as long as it lives, and reports each again whenever it answers. The
// listener must not destroy it.
class ServerScanner {
 public:
  using Listener = std::function<void(const FoundServer&)>;

  ServerScanner(Loop& loop, HttpClient& http, Discovery discovery, Listener found);

 private:
  void Scan();
  void AskMatchmaker();
  void ReadAnswers();

  HttpClient& http_;
  Discovery discovery_;
  Listener found_;
  bool asking_matchmaker_ = false;
  UdpSocket socket_;
  Scope scope_;
};

}  // namespace platform
