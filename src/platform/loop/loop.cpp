/*
 * Advances the frame counter and runs the frame's work in a fixed order. Timers and transitions
 * measure time in frames. Dead entries are erased only after each walk, so indices hold while
 * callbacks run.
 */
#include "platform/loop/loop.h"

#include <algorithm>
#include <cmath>

namespace platform {

int64_t Loop::FramesIn(double ms) const {
  // The small allowance keeps rounding error from costing an extra frame: 50 ms at 60 frames a
  // second is 3.
  return static_cast<int64_t>(std::ceil(ms * frame_rate_ / 1000 - 1e-6));
}

void Loop::RunFrame() {
  ++frame_;
  listeners(Phase::kInput).Emit();
  listeners(Phase::kCompletions).Emit();
  RunTimers();
  RunTransitions();
  listeners(Phase::kPhysics).Emit();
  listeners(Phase::kListeners).Emit();
  listeners(Phase::kEnd).Emit();
}

// Callbacks may append to the list, so both walks go by index and stop at its length on entry.
void Loop::RunTimers() {
  for (size_t i = 0, count = timers_.size(); i < count; ++i) {
    Timer& timer = *timers_[i];
    if (!timer.running() || timer.due_frame > frame_) continue;
    ++timer.fired;
    timer.finished = timer.fired == timer.times;
    // Counting from the start keeps rounding from piling up: 25 ms at 60 frames a second fires on
    // frames 2, 3 and 5 after it.
    timer.due_frame = timer.start_frame + FramesIn(timer.interval_ms * (timer.fired + 1));
    timer.callback();
  }
  std::erase_if(timers_, [](const auto& timer) { return !timer->alive(); });
}

void Loop::RunTransitions() {
  for (size_t i = 0, count = transitions_.size(); i < count; ++i) {
    Transition& transition = *transitions_[i];
    if (!transition.running() || transition.start_frame == frame_) continue;
    ++transition.elapsed;
    if (!transition.step(static_cast<double>(transition.elapsed) / transition.frames)) {
      transition.finished = true;
    } else if (transition.elapsed == transition.frames) {
      transition.finished = true;
      if (transition.done) transition.done();
    }
  }
  std::erase_if(transitions_, [](const auto& transition) { return !transition->alive(); });
}

}  // namespace platform
