/*
 * Turns court messages into flat lists of doubles and back. The first number is the kind and the
 * rest are the fields, whose order in the Write overloads must match the indexes the readers use.
 * ToNumbers picks the overload by the type held in the variant. ParseHostMessage decodes a packet
 * and checks its kind and length before it reads the body.
 */
#include "screens/lobby/messages.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/net/lan_link.h"

namespace quillomar {
namespace {

using platform::LanMessage;
using Numbers = std::span<const double>;

// The kinds of message. There is no 3.
constexpr double kNumbering = 1;
constexpr double kFullState = 2;
constexpr double kPaddles = 4;
constexpr double kBall = 5;

LanMessage Write(const GuestNumber& guest) { return {kNumbering, 1.0 * guest.number}; }

// Nine numbers: the kind, two targets, four for the ball and two scores. Multiplying by 1.0 makes
// the integer scores doubles, since a braced list of doubles does not accept the narrowing.
LanMessage Write(const CourtState& state) {
  const auto& [targets, ball, scores] = state;
  return {kFullState,      targets.first,   targets.second,     ball.position.x,    ball.position.y,
          ball.velocity.x, ball.velocity.y, 1.0 * scores.first, 1.0 * scores.second};
}

LanMessage Write(const PaddleTargets& targets) { return {kPaddles, targets.first, targets.second}; }

LanMessage Write(const Ball& ball) {
  return {kBall, ball.position.x, ball.position.y, ball.velocity.x, ball.velocity.y};
}

// Refuses a bad number instead of clamping it, because 0 clamped to 1 would hand the guest paddle
// 1. A fraction such as 2.5 is refused too.
std::optional<HostMessage> ReadGuestNumber(double number) {
  const bool valid =
      number >= 1 && number <= platform::LanLink::kMaxPeers && number == std::floor(number);
  if (!valid) return std::nullopt;
  return GuestNumber{static_cast<int>(number)};
}

PaddleTargets ReadTargets(Numbers numbers) {
  return {KeepPaddleInCourt(numbers[0]), KeepPaddleInCourt(numbers[1])};
}

Ball ReadBall(Numbers numbers) {
  return KeepBallInCourt({{numbers[0], numbers[1]}, {numbers[2], numbers[3]}});
}

// Clamps before the cast, since converting a double beyond the range of int is undefined. A score
// of -5 becomes 0.
int ReadScore(double number) {
  return static_cast<int>(std::clamp<double>(number, 0, kHighestScore));
}

}  // namespace

LanMessage ToNumbers(const HostMessage& message) {
  return std::visit([](const auto& each) { return Write(each); }, message);
}

LanMessage OwnPaddleMessage(double target) { return {kPaddles, target}; }

std::optional<HostMessage> ParseHostMessage(std::string_view packet) {
  const auto message = platform::DecodeMessage(packet);
  if (!message) return std::nullopt;
  const double kind = message->front();
  const Numbers body = Numbers(*message).subspan(1);
  if (kind == kNumbering && body.size() == 1) return ReadGuestNumber(body[0]);
  if (kind == kPaddles && body.size() == 2) return ReadTargets(body);
  if (kind == kBall && body.size() == 4) return ReadBall(body);
  if (kind == kFullState && body.size() == 8) {
    // Targets are at 0 and 1, the ball at 2 to 5, the scores at 6 and 7. ReadBall is handed six
    // numbers here and reads the first four.
    return CourtState{
        ReadTargets(body), ReadBall(body.subspan(2)), {ReadScore(body[6]), ReadScore(body[7])}};
  }
  return std::nullopt;
}

std::optional<double> ParseGuestMessage(std::string_view packet) {
  // Since a guest has only one thing to say, the kind does not matter.
  const auto message = platform::DecodeMessage(packet);
  if (!message || message->size() != 2) return std::nullopt;
  return KeepPaddleInCourt(message->back());
}

}  // namespace quillomar
