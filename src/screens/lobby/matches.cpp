/*
 * Ties the lobby's two roles to a LAN link. Packets and connection changes arrive from the link
 * and go to the role, whose messages leave through the same link, while a frame callback steps the
 * court by one frame's time. The host also announces itself with a text that its role rewrites as
 * guests come and go. In both classes the link is built before the role that sends through it.
 */
#include "screens/lobby/matches.h"

#include <utility>

#include "platform/log.h"

namespace quillomar {

using platform::Endpoint;
using platform::Peer;

HostedMatch::HostedMatch(platform::Engine& engine, const platform::Discovery& discovery,
                         Court& court)
    : link_(engine.loop, discovery.local_host()),
      role_(court, std::bind_front(&platform::LanLink::Send, &link_)),
      scope_(engine.loop) {
  // With no port to announce, the match still gets its role and listeners, but no announcer, and
  // Announce does nothing.
  if (const auto port = link_.Serve()) {
    const platform::DeviceInfo& device = engine.device;
    announcer_.emplace(engine.loop, engine.http, discovery,
                       device.user_name.empty() ? device.model : device.user_name, *port);
  } else {
    platform::Warn("there is no network to host a game on");
  }
  Announce();

  scope_.Listen(link_.connected, [this](Peer guest) {
    role_.PlayerJoined(guest);
    Announce();
  });
  scope_.Listen(link_.dropped, [this](Peer guest) {
    role_.PlayerDropped(guest);
    Announce();
  });
  scope_.Listen(link_.received, std::bind_front(&HostRole::Receive, &role_));
  scope_.Every(HostRole::kFullStateMs, [this] { role_.SendFullState(); });
  scope_.EachFrame([this] { role_.Step(1.0 / scope_.loop().frame_rate()); },
                   platform::Phase::kPhysics);
}

void HostedMatch::Announce() {
  if (announcer_) announcer_->SetBroadcastText(role_.broadcast_text());
}

JoinedMatch::JoinedMatch(platform::Loop& loop, Endpoint server, Court& court,
                         std::function<void()> ended)
    : link_(loop, server.loopback() ? Endpoint::kThisMachine : Endpoint::kAnyHost),
      host_(link_.Connect(server)),
      role_(court,
            [this](const platform::LanMessage& message) {
              link_.Send(host_, message, platform::Delivery::kOnce);
            }),
      scope_(loop) {
  scope_.Listen(link_.received, [this](Peer, std::string_view packet) { role_.Receive(packet); });
  // `ended` may destroy this match, so nothing here touches a member after the call.
  scope_.Listen(link_.dropped, [ended = std::move(ended)](Peer) { ended(); });
  scope_.EachFrame([&court, &loop] { court.Step(1.0 / loop.frame_rate()); },
                   platform::Phase::kPhysics);
}

}  // namespace quillomar
