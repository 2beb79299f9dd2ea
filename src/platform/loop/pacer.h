#pragma once

#include <chrono>
#include <cstdint>

namespace platform {

// Keeps the frame-counted clock in step with real time. A slow machine runs several frames for
// each one it draws; after a long stall the lost time is given up instead of raced through.
class Pacer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int kMaxCatchUp = 5;

  Pacer(int frame_rate, Clock::time_point start);

  // How many frames to run now.
  int TakeDueFrames(Clock::time_point now);
  Clock::time_point next_frame() const { return next_frame_; }

 private:
  Clock::duration period_;
  Clock::time_point next_frame_;
};

}  // namespace platform
