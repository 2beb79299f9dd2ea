#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/loop/scope.h"
#include "platform/net/lan_message.h"
#include "platform/net/udp_socket.h"

struct _ENetHost;  // NOLINT(bugprone-reserved-identifier): ENet's own names.
struct _ENetPeer;  // NOLINT(bugprone-reserved-identifier)

namespace platform {

// Names the other end of a connection. No handle is used twice, so a stale one is harmless.
enum class Peer : int {};

// One end of LAN play: a server with its guests, or a client with its one server. It reports in
// Phase::kCompletions, and a listener may destroy it. Repeats and time-outs follow the game's
// clock, so that a game whose frames are run by hand neither loses a peer while it stands still
// nor keeps one that has gone.
class LanLink {
 public:
  static constexpr size_t kMaxPeers = 16;

  // The port is any free one.
  LanLink(Loop& loop, uint32_t local_host);
  // Tells the peers, so that they need not wait for a time-out.
  ~LanLink();

  Signal<void(Peer)> connected;
  // Also ends an attempt to connect that has failed.
  Signal<void(Peer)> dropped;
  // The packet is as it came off the network: see DecodeMessage.
  Signal<void(Peer, std::string_view packet)> received;

  // Lets guests in, and returns the port that they can connect to; nothing if there is no network.
  std::optional<uint16_t> Serve();
  Peer Connect(Endpoint server);
  void Send(Peer peer, const LanMessage& message, Delivery delivery);

 private:
  struct Event {
    enum class Type { kConnected, kDropped, kReceived };

    Type type;
    Peer peer;
    std::string packet;
  };

  Peer NewHandle() { return static_cast<Peer>(++last_handle_); }
  void SetClock() const;
  std::vector<Event> Collect();
  void Poll();

  _ENetHost* host_ = nullptr;
  int last_handle_ = 0;
  std::map<_ENetPeer*, Peer> peers_;
  Scope scope_;
};

}  // namespace platform
