#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/loop/task.h"

namespace platform {

template <class Signature>
class Signal;

// An event that listeners subscribe to through Scope::Listen. Listeners run in the order in which
// they subscribed; one added during a dispatch first hears the next. Where they return bool, the
// first true ends the dispatch: the event has been handled.
template <class Result, class... Args>
class Signal<Result(Args...)> {
 public:
  using Listener = std::function<Result(Args...)>;

  Task Connect(const Lifetime& owner, Listener listener) {
    std::erase_if(slots_, [](const auto& slot) { return !slot->alive(); });
    slots_.push_back(std::make_shared<Slot>(Slot{{.owner = owner}, std::move(listener)}));
    return Task(slots_.back());
  }

  bool has_listeners() const {
    return std::ranges::any_of(slots_, [](const auto& slot) { return slot->alive(); });
  }

  Result Emit(Args... args) const {
    // The copy lets a listener subscribe, cancel, or even destroy this signal.
    for (const auto& slot : std::vector(slots_)) {
      if (!slot->running()) continue;
      if constexpr (std::is_void_v<Result>) {
        slot->listener(args...);
      } else if (slot->listener(args...)) {
        return true;
      }
    }
    return Result();
  }

 private:
  struct Slot : Registration {
    Listener listener;
  };

  std::vector<std::shared_ptr<Slot>> slots_;
};

}  // namespace platform
