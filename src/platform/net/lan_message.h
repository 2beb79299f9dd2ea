#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What a server and its guests say to each other is a list of numbers.
using LanMessage = std::vector<double>;

enum class Delivery {
  // Goes out a single time, and may be lost.
  kOnce,
  // Is repeated until the peer has acknowledged it.
  kWithPriority,
};

// Each number is an IEEE 754 double, lowest byte first.
std::string EncodeMessage(const LanMessage& message);
// Nothing unless the packet is a list of one or more finite numbers.
std::optional<LanMessage> DecodeMessage(std::string_view packet);

}  // namespace platform
