#pragma once

#include <functional>
#include <optional>

#include "platform/display/node.h"
#include "platform/loop/scope.h"

namespace platform {

enum class Easing { kLinear, kOutQuad };

constexpr double Ease(Easing easing, double t) {
  return easing == Easing::kOutQuad ? t * (2 - t) : t;
}

// Where a transition takes a node. What is not given is left alone.
struct Tween {
  double ms = 0;
  std::optional<double> x;
  std::optional<double> y;
  std::optional<Vec2> position;
  std::optional<double> rotation;
  std::optional<double> scale;
  // Overrides `scale` for the vertical axis.
  std::optional<double> y_scale;
  std::optional<double> alpha;
  Easing easing = Easing::kLinear;
};

// Moves a node from its present values. If the node is removed on the way, the transition ends
// and `done` is not called.
Task Animate(Scope& scope, Handle<Node> node, const Tween& tween, std::function<void()> done = {});

// The same, and removes the node at the end.
Task AnimateAndRemove(Scope& scope, Handle<Node> node, const Tween& tween);

}  // namespace platform
