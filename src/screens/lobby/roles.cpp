/*
 * Keeps one court in step on several devices. The host's copy decides: it takes paddle 1's target
 * from the first guest in its list, runs the ball and the scores, and sends out what changed. A
 * guest overwrites its copy with what arrives, through the Take overload for the type of message.
 */
#include "screens/lobby/roles.h"

#include <fmt/core.h>

#include <algorithm>

namespace quillomar {

using platform::Delivery;
using platform::Peer;

void HostRole::PlayerJoined(Peer guest) {
  if (guests_.empty()) court_.Serve(/*towards_paddle_1=*/false);
  guests_.push_back(guest);
  // The number is the guest's place in the list, so the push must come first. The serve above
  // precedes the state below, which thus carries a ball in play.
  SendWithPriority(guest, GuestNumber{static_cast<int>(guests_.size())});
  SendWithPriority(guest, court_.state);
  CountGuests();
}

void HostRole::PlayerDropped(Peer guest) {
  if (std::erase(guests_, guest) == 0) return;
  CountGuests();
  if (guests_.empty()) {
    court_.state.ball = {};
  } else {
    // The front guest may have moved up, so it is told it is number 1. If it had paddle 1 already,
    // the repeat changes nothing. The others keep their old numbers, as only 1 has an effect.
    SendWithPriority(guests_.front(), GuestNumber{1});
  }
}

void HostRole::Receive(Peer guest, std::string_view packet) {
  const auto target = ParseGuestMessage(packet);
  if (!target || guests_.empty() || guest != guests_.front()) return;
  court_.state.targets.first = *target;
  SendToAll(court_.state.targets);
}

void HostRole::MovePaddle(double x) {
  court_.state.targets.second = KeepPaddleInCourt(x);
  SendToAll(court_.state.targets);
}

void HostRole::Step(double seconds) {
  const Court::Event event = court_.Step(seconds);
  if (event == Court::Event::kNone) return;
  if (event != Court::Event::kBounce) {
    // A ball past paddle 1 scores for the second side, 4 becoming 5 unless the cap is reached, and
    // the next serve goes towards paddle 2, the side that scored.
    const bool past_paddle_1 = event == Court::Event::kPastPaddle1;
    int& score = past_paddle_1 ? court_.state.scores.second : court_.state.scores.first;
    score = std::min(score + 1, kHighestScore);
    court_.Serve(/*towards_paddle_1=*/!past_paddle_1);
  }
  SendToAll(court_.state.ball);
}

void HostRole::SendWithPriority(Peer guest, const HostMessage& message) const {
  send_(guest, ToNumbers(message), Delivery::kWithPriority);
}

void HostRole::SendToAll(const HostMessage& message) const {
  for (const Peer guest : guests_) send_(guest, ToNumbers(message), Delivery::kOnce);
}

void HostRole::CountGuests() { broadcast_text_ = fmt::format("{} Players", guests_.size()); }

void GuestRole::Receive(std::string_view packet) {
  if (const auto message = ParseHostMessage(packet)) {
    std::visit([this](const auto& each) { Take(each); }, *message);
  }
}

void GuestRole::MovePaddle(double x) {
  // Until the host's number 1 arrives, moves are dropped. Afterwards the paddle moves here at
  // once, without waiting for the host.
  if (!controls_paddle_1_) return;
  court_.state.targets.first = KeepPaddleInCourt(x);
  send_(OwnPaddleMessage(court_.state.targets.first));
}

void GuestRole::Take(const GuestNumber& guest) {
  if (guest.number == 1) controls_paddle_1_ = true;
}

void GuestRole::Take(const PaddleTargets& targets) {
  // The host's echo of this guest's own paddle lags behind the finger.
  if (!controls_paddle_1_) court_.state.targets.first = targets.first;
  court_.state.targets.second = targets.second;
}

}  // namespace quillomar
