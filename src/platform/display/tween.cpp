/*
 * Collects pointers to the node's fields with their start and end values, then interpolates them
 * in a step function run by the scope. Start values are read when Animate is called, not at the
 * first step.
 */
#include "platform/display/tween.h"

#include <cmath>
#include <vector>

namespace platform {
namespace {

struct Track {
  double* value;
  double from;
  double to;
};

std::vector<Track> TracksOf(Node& node, const Tween& tween) {
  std::vector<Track> tracks;
  const auto add = [&](double& value, std::optional<double> target) {
    if (target) tracks.push_back({&value, value, *target});
  };
  // A given position wins over both x and y.
  add(node.position.x, tween.position ? tween.position->x : tween.x);
  add(node.position.y, tween.position ? tween.position->y : tween.y);
  add(node.rotation, tween.rotation);
  add(node.scale.x, tween.scale);
  add(node.scale.y, tween.y_scale ? tween.y_scale : tween.scale);
  add(node.alpha, tween.alpha);
  return tracks;
}

}  // namespace

Task Animate(Scope& scope, Handle<Node> node, const Tween& tween, std::function<void()> done) {
  if (!node) return {};
  auto step = [node, tracks = TracksOf(*node, tween), easing = tween.easing](double t) {
    // The tracks point into the node, so the handle is tested before each write; false ends the
    // transition.
    if (!node) return false;
    for (const Track& track : tracks) {
      *track.value = std::lerp(track.from, track.to, Ease(easing, t));
    }
    return true;
  };
  return scope.Transition(tween.ms, std::move(step), std::move(done));
}

Task AnimateAndRemove(Scope& scope, Handle<Node> node, const Tween& tween) {
  return Animate(scope, node, tween, [node] { node.Remove(); });
}

}  // namespace platform
