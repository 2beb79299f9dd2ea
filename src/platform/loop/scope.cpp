/*
 * Puts timers, listeners and transitions on the loop's own lists, each carrying the scope's
 * lifetime token, so that dropping the token disables them without a search.
 */
#include "platform/loop/scope.h"

#include <algorithm>

namespace platform {

void Scope::Clear() {
  // A new token makes the ones handed out expire. An ended scope has none and must stay ended.
  if (alive_) alive_ = std::make_shared<char>();
}

Task Scope::After(double ms, std::function<void()> callback) {
  return Every(ms, std::move(callback), 1);
}

Task Scope::Every(double ms, std::function<void()> callback, int times) {
  if (times == 0) return {};
  // Always at least one frame ahead: 0 ms is due on the next frame.
  const int64_t due = loop_.frame() + std::max<int64_t>(1, loop_.FramesIn(ms));
  loop_.timers_.push_back(std::make_shared<Loop::Timer>(
      Loop::Timer{{.owner = lifetime()}, std::move(callback), ms, loop_.frame(), due, times}));
  return Task(loop_.timers_.back());
}

Task Scope::EachFrame(std::function<void()> listener, Phase phase) {
  return Listen(loop_.listeners(phase), std::move(listener));
}

Task Scope::Transition(double ms, std::function<bool(double)> step, std::function<void()> done) {
  const int64_t frames = std::max<int64_t>(1, loop_.FramesIn(ms));
  loop_.transitions_.push_back(std::make_shared<Loop::Transition>(Loop::Transition{
      {.owner = lifetime()}, std::move(step), std::move(done), loop_.frame(), frames}));
  return Task(loop_.transitions_.back());
}

}  // namespace platform
