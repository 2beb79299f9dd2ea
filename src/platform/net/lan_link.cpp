/*
 * Carries messages between a server and its guests over one ENet host, driven by the frame loop.
 * Poll first drains ENet into a list of events and then emits them as signals, while messages sent
 * during a frame are queued and leave with the flush at its end. ENet knows peers by pointer and
 * callers know them by handle; peers_ joins the two from the start of a connection until its
 * disconnect event. ENet's clock is set from the loop's before the host is serviced or flushed.
 */
#include "platform/net/lan_link.h"

#include <enet/enet.h>
#include <fcntl.h>

#include <algorithm>

namespace platform {
namespace {

constexpr size_t kChannels = 1;
constexpr enet_uint32 kSilenceMs = 5000;
// These three bound what a hostile peer can cost in memory and in time.
constexpr size_t kMaxPacketBytes = 1024;
constexpr size_t kMaxWaitingBytes = 64 * kMaxPacketBytes;
constexpr int kMaxEventsPerFrame = 256;

ENetAddress AddressOf(Endpoint endpoint) {
  return {ENET_HOST_TO_NET_32(endpoint.host), endpoint.port};
}

// With the shortest and longest wait equal, a peer is given up once a reliable packet has gone
// unacknowledged for five seconds, whatever its round-trip time.
void SetPatience(ENetPeer* peer) { enet_peer_timeout(peer, 1, kSilenceMs, kSilenceMs); }

// ENet takes a slow answer for a crowded line and starts to throw packets away. Here it is a slow
// frame, and the packets are too few to crowd anything.
void NeverThrottle(ENetPeer* peer) {
  enet_peer_throttle_configure(peer, ENET_PEER_PACKET_THROTTLE_INTERVAL,
                               ENET_PEER_PACKET_THROTTLE_SCALE, 0);
}

}  // namespace

LanLink::LanLink(Loop& loop, uint32_t local_host) : scope_(loop) {
  const ENetAddress address = AddressOf({local_host, ENET_PORT_ANY});
  if (enet_initialize() == 0) host_ = enet_host_create(&address, kMaxPeers, kChannels, 0, 0);
  // Nothing is scheduled without a host, so Poll and the flush can use host_ unchecked.
  if (host_ == nullptr) return;
  // Keeps a program started by this process from inheriting the socket and holding its port.
  fcntl(host_->socket, F_SETFD, FD_CLOEXEC);
  host_->maximumPacketSize = kMaxPacketBytes;
  host_->maximumWaitingData = kMaxWaitingBytes;
  host_->duplicatePeers = 0;  // Turns every caller away, until Serve.
  scope_.EachFrame([this] { Poll(); }, Phase::kCompletions);
  scope_.EachFrame(
      [this] {
        SetClock();
        enet_host_flush(host_);
      },
      Phase::kEnd);
}

LanLink::~LanLink() {
  if (host_ == nullptr) return;
  SetClock();
  // Sends the notice at once and raises no event, so it has to come before the host is destroyed.
  for (const auto& [peer, handle] : peers_) enet_peer_disconnect_now(peer, 0);
  enet_host_destroy(host_);
  enet_deinitialize();
}

std::optional<uint16_t> LanLink::Serve() {
  if (host_ == nullptr) return std::nullopt;
  // The limit is on peers from one address, so this lets all the guests play from the same
  // machine.
  host_->duplicatePeers = kMaxPeers;
  return host_->address.port;
}

Peer LanLink::Connect(Endpoint server) {
  const Peer handle = NewHandle();
  const ENetAddress address = AddressOf(server);
  ENetPeer* peer = host_ != nullptr ? enet_host_connect(host_, &address, kChannels, 0) : nullptr;
  if (peer == nullptr) {
    // Put off, so that the caller has the handle before it hears that it was dropped.
    scope_.After(0, [this, handle] { dropped.Emit(handle); });
  } else {
    SetPatience(peer);
    peers_[peer] = handle;
  }
  return handle;
}

void LanLink::Send(Peer peer, const LanMessage& message, Delivery delivery) {
  // The map is keyed by ENet's pointer, so a handle is found by a search, short with so few peers.
  // A message to a peer that has gone is dropped silently.
  const auto found = std::ranges::find(peers_, peer, [](const auto& each) { return each.second; });
  if (found == peers_.end()) return;
  const std::string bytes = EncodeMessage(message);
  const enet_uint32 flags = delivery == Delivery::kWithPriority ? ENET_PACKET_FLAG_RELIABLE : 0;
  ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
  // ENet owns the packet only if the send succeeds; otherwise it is still ours to free.
  if (packet != nullptr && enet_peer_send(found->first, 0, packet) < 0) enet_packet_destroy(packet);
}

// ENet has one clock for the whole process, on which 0 means "never".
void LanLink::SetClock() const {
  // The step through 64 bits makes the time wrap after 2^32 ms, about 49 days; converting a double
  // straight to a type too small for it is undefined.
  enet_time_set(static_cast<enet_uint32>(static_cast<uint64_t>(scope_.loop().now()) + 1));
}

std::vector<LanLink::Event> LanLink::Collect() {
  std::vector<Event> events;
  ENetEvent event;
  SetClock();
  for (int i = 0; i < kMaxEventsPerFrame && enet_host_service(host_, &event, 0) > 0; ++i) {
    if (event.type == ENET_EVENT_TYPE_CONNECT) {
      SetPatience(event.peer);
      NeverThrottle(event.peer);
      // A peer that we called has had its handle since Connect; only a guest gets a new one here.
      if (!peers_.contains(event.peer)) peers_[event.peer] = NewHandle();
      events.push_back({Event::Type::kConnected, peers_[event.peer]});
    } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
      const ENetPacket& packet = *event.packet;
      events.push_back({Event::Type::kReceived,
                        peers_[event.peer],
                        {packet.data, packet.data + packet.dataLength}});
      enet_packet_destroy(event.packet);
    } else if (const auto gone = peers_.extract(event.peer)) {
      events.push_back({Event::Type::kDropped, gone.mapped()});
    }
  }
  return events;
}

void LanLink::Poll() {
  const Lifetime alive = scope_.lifetime();
  for (const Event& event : Collect()) {
    if (event.type == Event::Type::kConnected) {
      connected.Emit(event.peer);
    } else if (event.type == Event::Type::kDropped) {
      dropped.Emit(event.peer);
    } else {
      received.Emit(event.peer, event.packet);
    }
    // The listener may have destroyed this link. The events are a local copy, and no member may be
    // touched from here on.
    if (alive.expired()) return;
  }
}

}  // namespace platform
