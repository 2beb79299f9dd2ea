#pragma once

#include <memory>
#include <utility>

namespace platform {

// Expires when the scope that handed it out ends.
using Lifetime = std::weak_ptr<const void>;

// What timers, transitions and listeners have in common.
struct Registration {
  Lifetime owner;
  bool finished = false;
  bool paused = false;

  bool alive() const { return !finished && !owner.expired(); }
  bool running() const { return alive() && !paused; }
};

// Names a timer, transition or listener so that it can be ended before its scope is. Dropping a
// Task cancels nothing, and an empty or spent one is harmless.
class Task {
 public:
  Task() = default;
  explicit Task(std::weak_ptr<Registration> registration)
      : registration_(std::move(registration)) {}

  bool alive() const {
    const auto registration = registration_.lock();
    return registration && registration->alive();
  }
  void Cancel() const {
    if (const auto registration = registration_.lock()) registration->finished = true;
  }
  void SetPaused(bool paused) const {
    if (const auto registration = registration_.lock()) registration->paused = paused;
  }

 private:
  std::weak_ptr<Registration> registration_;
};

}  // namespace platform
