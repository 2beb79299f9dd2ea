#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/loop/loop.h"
#include "platform/loop/signal.h"
#include "platform/loop/task.h"

namespace platform {

// Owns callbacks. Whatever is registered on a scope never runs once the scope has ended, so a
// callback may safely capture anything that lives as long as its scope does.
class Scope {
 public:
  static constexpr int kForever = -1;

  explicit Scope(Loop& loop) : loop_(loop) {}
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

  // Ends the scope for good; what is registered afterwards never runs either.
  void End() { alive_.reset(); }
  // Cancels everything registered so far, and carries on.
  void Clear();

  Loop& loop() const { return loop_; }
  Lifetime lifetime() const { return alive_; }

  // Timers fire on the first frame at or after their time, and at most once a frame.
  Task After(double ms, std::function<void()> callback);
  Task Every(double ms, std::function<void()> callback, int times = kForever);

  Task EachFrame(std::function<void()> listener, Phase phase = Phase::kListeners);

  // Calls `step` every frame with the progress, which ends at exactly 1, and then `done`. A step
  // that returns false abandons the transition.
  Task Transition(double ms, std::function<bool(double)> step, std::function<void()> done = {});

  template <class Signature>
  Task Listen(Signal<Signature>& signal, typename Signal<Signature>::Listener listener) {
    return signal.Connect(lifetime(), std::move(listener));
  }

  // Wraps a callback for a facility to keep: the result does nothing once this scope has ended.
  template <class Callback>
  auto Guard(Callback callback) const {
    return [owner = lifetime(), callback = std::move(callback)](auto&&... args) {
      if (!owner.expired()) callback(std::forward<decltype(args)>(args)...);
    };
  }

 private:
  Loop& loop_;
  std::shared_ptr<const void> alive_ = std::make_shared<char>();
};

}  // namespace platform
