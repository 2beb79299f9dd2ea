/*
 * Turns elapsed real time into a number of frames to run.
 */
#include "platform/loop/pacer.h"

namespace platform {

Pacer::Pacer(int frame_rate, Clock::time_point start)
    : period_(Clock::duration(std::chrono::seconds(1)) / frame_rate), next_frame_(start) {}

int Pacer::TakeDueFrames(Clock::time_point now) {
  if (now < next_frame_) return 0;
  // With a 20 ms period, being 50 ms late gives 2 + 1 = 3 frames.
  const int64_t due = (now - next_frame_) / period_ + 1;
  if (due > kMaxCatchUp) {
    next_frame_ = now + period_;
    return kMaxCatchUp;
  }
  next_frame_ += due * period_;
  return static_cast<int>(due);
}

}  // namespace platform
