#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/engine.h"
#include "platform/net/lan_discovery.h"
#include "platform/net/lan_link.h"
#include "screens/lobby/roles.h"

namespace quillomar {

// The host role put on the network, for as long as it lives.
class HostedMatch {
 public:
  HostedMatch(platform::Engine& engine, const platform::Discovery& discovery, Court& court);

  HostRole& role() { return role_; }

 private:
  void Announce();

  platform::LanLink link_;
  HostRole role_;
  std::optional<platform::ServerAnnouncer> announcer_;
  Scope scope_;
};

// The guest role connected to a server, for as long as it lives.
class JoinedMatch {
 public:
  // `ended` is called when the connection fails or is lost, and may destroy the match.
  JoinedMatch(platform::Loop& loop, platform::Endpoint server, Court& court,
              std::function<void()> ended);

  GuestRole& role() { return role_; }

 private:
  platform::LanLink link_;
  platform::Peer host_;
  GuestRole role_;
  Scope scope_;
};

}  // namespace quillomar
