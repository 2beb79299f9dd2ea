/*
 * Turns a list of doubles into bytes and back, eight to a number, by shifts, so the format is the
 * same whatever the machine's byte order.
 */
#include "platform/net/lan_message.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace platform {

std::string EncodeMessage(const LanMessage& message) {
  std::string packet;
  for (const double number : message) {
    const auto bits = std::bit_cast<uint64_t>(number);
    for (size_t i = 0; i < sizeof bits; ++i) packet += static_cast<char>(bits >> (8 * i));
  }
  return packet;
}

std::optional<LanMessage> DecodeMessage(std::string_view packet) {
  if (packet.empty() || packet.size() % sizeof(double) != 0) return std::nullopt;
  LanMessage message;
  for (; !packet.empty(); packet.remove_prefix(sizeof(double))) {
    uint64_t bits = 0;
    for (size_t i = 0; i < sizeof bits; ++i) {
      // Without the cast to an unsigned byte, a negative char would be sign-extended and set all
      // the higher bits.
      bits |= uint64_t{static_cast<uint8_t>(packet[i])} << (8 * i);
    }
    message.push_back(std::bit_cast<double>(bits));
    if (!std::isfinite(message.back())) return std::nullopt;
  }
  return message;
}

}  // namespace platform
