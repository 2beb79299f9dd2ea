#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/net/lan_link.h"
#include "screens/lobby/court.h"
#include "screens/lobby/messages.h"

namespace quillomar {

// The host's side of the shared game: it numbers the guests, moves paddle 2, counts the scores,
// and tells every guest what has changed. The ball rests while there is nobody to play against.
class HostRole {
 public:
  using Send = std::function<void(platform::Peer, const platform::LanMessage&, platform::Delivery)>;
  // How often SendFullState is to be called. It makes up for the messages that get lost.
  static constexpr double kFullStateMs = 2000;

  HostRole(Court& court, Send send) : court_(court), send_(std::move(send)) {}

  void PlayerJoined(platform::Peer guest);
  void PlayerDropped(platform::Peer guest);
  void Receive(platform::Peer guest, std::string_view packet);

  void MovePaddle(double x);
  void Step(double seconds);
  void SendFullState() const { SendToAll(court_.state); }

  // What scanning devices show beside the host's name.
  const std::string& broadcast_text() const { return broadcast_text_; }

 private:
  void SendWithPriority(platform::Peer guest, const HostMessage& message) const;
  void SendToAll(const HostMessage& message) const;
  void CountGuests();

  Court& court_;
  Send send_;
  // In the order of joining. The first has paddle 1.
  std::vector<platform::Peer> guests_;
  std::string broadcast_text_ = "1 Player";
};

// A guest's side of one connection: it shows what the host says, and moves paddle 1 once the host
// has numbered it 1.
class GuestRole {
 public:
  using Send = std::function<void(const platform::LanMessage&)>;

  GuestRole(Court& court, Send send) : court_(court), send_(std::move(send)) {}

  void Receive(std::string_view packet);
  void MovePaddle(double x);

  bool controls_paddle_1() const { return controls_paddle_1_; }

 private:
  void Take(const GuestNumber& guest);
  void Take(const CourtState& state) { court_.state = state; }
  void Take(const PaddleTargets& targets);
  void Take(const Ball& ball) { court_.state.ball = ball; }

  Court& court_;
  Send send_;
  bool controls_paddle_1_ = false;
};

}  // namespace quillomar
