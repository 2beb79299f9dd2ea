#pragma once

#include "core/platform_names.h"

namespace quillomar {

// The shared game has measures of its own, so that devices of any size agree on every position.
inline constexpr Vec2 kCourtSize{560, 720};
inline constexpr Vec2 kPaddleSize{140, 32};
inline constexpr double kBallRadius = 24;
// In court units a second, along either axis.
inline constexpr double kFastestBall = 900;
inline constexpr int kHighestScore = 9999;

struct Ball {
  Vec2 position = kCourtSize / 2;
  Vec2 velocity;

  friend bool operator==(const Ball&, const Ball&) = default;
};

// Paddle 1 guards the top of the court and is the first guest's; paddle 2 is the host's.
template <class T>
struct BySide {
  T first;
  T second;

  friend bool operator==(const BySide&, const BySide&) = default;
};

// All that the host and its guests keep in step.
struct CourtState {
  // The x that each paddle is heading for.
  BySide<double> targets{kCourtSize.x / 2, kCourtSize.x / 2};
  Ball ball;
  BySide<int> scores{0, 0};

  friend bool operator==(const CourtState&, const CourtState&) = default;
};

double KeepPaddleInCourt(double x);
Ball KeepBallInCourt(const Ball& ball);

// Two paddles and a ball. Every device moves them by the same rules between the host's messages,
// but only the host counts a ball that has got past a paddle.
class Court {
 public:
  enum class Event { kNone, kBounce, kPastPaddle1, kPastPaddle2 };

  CourtState state;

  // Where the paddles' centres are now.
  const BySide<Vec2>& paddles() const { return paddles_; }

  Event Step(double seconds);
  // Puts the ball in the middle and sends it towards a paddle.
  void Serve(bool towards_paddle_1);

 private:
  static constexpr double kPaddleInset = 56;

  bool BounceOffWalls();
  // `away` is the sign of the vertical direction in which that paddle faces.
  bool BounceOffPaddle(Vec2 paddle, double away);

  BySide<Vec2> paddles_{{kCourtSize.x / 2, kPaddleInset},
                        {kCourtSize.x / 2, kCourtSize.y - kPaddleInset}};
};

}  // namespace quillomar
