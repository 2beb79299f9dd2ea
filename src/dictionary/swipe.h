#pragma once

#include <cmath>
#include <optional>

#include "platform/input/events.h"

namespace quillomar {

// Turns a finger's sideways travel into steps through a list, which moves with the finger.
class Swipe {
 public:
  explicit Swipe(double step_length) : step_length_(step_length) {}

  // 1 for a step forwards, -1 for a step back, and otherwise 0. The latest finger down counts.
  int Follow(const platform::Touch& touch) {
    if (touch.phase == platform::TouchPhase::kBegan) start_ = touch;
    if (touch.phase != platform::TouchPhase::kMoved || !start_ || start_->id != touch.id) return 0;
    const double travel = touch.position.x - start_->position.x;
    if (std::abs(travel) <= step_length_) return 0;
    start_ = touch;
    return travel < 0 ? 1 : -1;
  }

 private:
  double step_length_;
  // Where the present step began.
  std::optional<platform::Touch> start_;
};

}  // namespace quillomar
