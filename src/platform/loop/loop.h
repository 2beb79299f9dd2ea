#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/loop/signal.h"
#include "platform/loop/task.h"

namespace platform {

// The stations of a frame, in order. Timers and then transitions run between kCompletions and
// kPhysics.
enum class Phase { kInput, kCompletions, kPhysics, kListeners, kEnd };

// The frame-counted clock and everything that it drives. Nothing here looks at real time, so the
// same input gives the same frames on any machine. Work is registered through a Scope.
class Loop {
 public:
  explicit Loop(int frame_rate) : frame_rate_(frame_rate) {}
  Loop(const Loop&) = delete;
  Loop& operator=(const Loop&) = delete;

  void RunFrame();

  int frame_rate() const { return frame_rate_; }
  int64_t frame() const { return frame_; }
  // Milliseconds since launch.
  double now() const { return static_cast<double>(frame_) * 1000 / frame_rate_; }
  // The fewest whole frames that last at least `ms`.
  int64_t FramesIn(double ms) const;

 private:
  friend class Scope;

  struct Timer : Registration {
    std::function<void()> callback;
    double interval_ms;
    int64_t start_frame;
    int64_t due_frame;
    int times;
    int64_t fired = 0;
  };
  struct Transition : Registration {
    std::function<bool(double)> step;
    std::function<void()> done;
    int64_t start_frame;
    int64_t frames;
    int64_t elapsed = 0;
  };

  void RunTimers();
  void RunTransitions();
  Signal<void()>& listeners(Phase phase) { return phases_[static_cast<size_t>(phase)]; }

  int frame_rate_;
  int64_t frame_ = 0;
  std::array<Signal<void()>, static_cast<size_t>(Phase::kEnd) + 1> phases_;
  std::vector<std::shared_ptr<Timer>> timers_;
  std::vector<std::shared_ptr<Transition>> transitions_;
};

// Whether `ms` have passed between two readings of Loop::now(). A frame is no whole number of
// milliseconds, and without this allowance rounding would decide on which frame things happen.
inline bool HasPassed(double ms, double since, double now) { return now - since >= ms - 1e-3; }

}  // namespace platform
