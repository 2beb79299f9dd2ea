#pragma once

#include <optional>
#include <string_view>
#include <variant>

#include "platform/net/lan_message.h"
#include "screens/lobby/court.h"

namespace quillomar {

struct GuestNumber {
  int number;

  friend bool operator==(const GuestNumber&, const GuestNumber&) = default;
};

using PaddleTargets = BySide<double>;

// What a host tells its guests. On the network it is a list of numbers that begins with its kind.
using HostMessage = std::variant<GuestNumber, CourtState, PaddleTargets, Ball>;

platform::LanMessage ToNumbers(const HostMessage& message);
// All that a guest ever says is where it wants its paddle.
platform::LanMessage OwnPaddleMessage(double target);

// Both take any bytes at all. A packet that is too short or too long for its kind, or holds a
// number that is not finite, gives nothing; all else is brought within the court's bounds.
std::optional<HostMessage> ParseHostMessage(std::string_view packet);
std::optional<double> ParseGuestMessage(std::string_view packet);

}  // namespace quillomar
