/*
 * Moves the paddles and the ball of the lobby's game by one time step. Step lets the paddles catch
 * up with their targets, moves the ball, turns it back at paddles and walls, and only then clamps
 * it and reports what happened. Scores are left to the caller.
 */
#include "screens/lobby/court.h"

#include <algorithm>

namespace quillomar {
namespace {

constexpr double kPaddleSpeed = 2400;
constexpr Vec2 kServeVelocity{140, 260};
constexpr double kSpeedUpPerReturn = 1.08;
// The sideways speed of a ball that is returned with the very end of a paddle.
constexpr double kEdgeSpeed = 420;

// A step of 1/60 s allows 40 units, so a target 100 away is reached in moves of 40, 40 and 20. The
// time must not be negative, or the bounds of std::clamp would be reversed.
void Follow(Vec2& paddle, double target, double seconds) {
  paddle.x += std::clamp(target - paddle.x, -kPaddleSpeed * seconds, kPaddleSpeed * seconds);
}

}  // namespace

double KeepPaddleInCourt(double x) {
  return std::clamp(x, kPaddleSize.x / 2, kCourtSize.x - kPaddleSize.x / 2);
}

Ball KeepBallInCourt(const Ball& ball) {
  return {{std::clamp(ball.position.x, kBallRadius, kCourtSize.x - kBallRadius),
           std::clamp(ball.position.y, 0.0, kCourtSize.y)},
          {std::clamp(ball.velocity.x, -kFastestBall, kFastestBall),
           std::clamp(ball.velocity.y, -kFastestBall, kFastestBall)}};
}

Court::Event Court::Step(double seconds) {
  Follow(paddles_.first, state.targets.first, seconds);
  Follow(paddles_.second, state.targets.second, seconds);

  Ball& ball = state.ball;
  ball.position = ball.position + ball.velocity * seconds;
  const bool returned = BounceOffPaddle(paddles_.first, 1) || BounceOffPaddle(paddles_.second, -1);
  // The walls are tried first in this condition, so a return from a paddle does not skip them.
  // They need the position from before KeepBallInCourt, which pulls the ball back to where no wall
  // is hit.
  const bool bounced = BounceOffWalls() || returned;
  ball = KeepBallInCourt(ball);
  // The clamp stops y at exactly 0 or 720, so these tests include equality.
  if (ball.position.y <= 0) return Event::kPastPaddle1;
  if (ball.position.y >= kCourtSize.y) return Event::kPastPaddle2;
  return bounced ? Event::kBounce : Event::kNone;
}

void Court::Serve(bool towards_paddle_1) {
  state.ball = {.velocity = kServeVelocity * (towards_paddle_1 ? -1 : 1)};
}

bool Court::BounceOffWalls() {
  auto& [position, velocity] = state.ball;
  const bool hit =
      velocity.x < 0 ? position.x < kBallRadius : position.x > kCourtSize.x - kBallRadius;
  if (hit) velocity.x = -velocity.x;
  return hit;
}

bool Court::BounceOffPaddle(Vec2 paddle, double away) {
  auto& [position, velocity] = state.ball;
  // The reach is 188 x 80. A hit 47 to the right of the paddle's centre is halfway to its end and
  // gives a sideways speed of 420 x 47 / 94 = 210.
  const Rect reach = Rect::Around(paddle, kPaddleSize + Vec2{kBallRadius, kBallRadius} * 2);
  if (velocity.y * away >= 0 || !reach.Contains(position)) return false;
  velocity = {kEdgeSpeed * (position.x - paddle.x) / (reach.width / 2),
              -velocity.y * kSpeedUpPerReturn};
  return true;
}

}  // namespace quillomar
