#pragma once

#include <vector>

#include "core/platform_names.h"
#include "platform/display/node.h"
#include "platform/loop/scope.h"

namespace quillomar {

// The scale, from 0.9 to 1.1, that every pulsing button has at this time of the game's clock.
double bouncescale(double now_ms);

// Makes buttons swell and shrink together, and sway in step if they like. While something else is
// changing a button's scale, such as its spin away, the pulse leaves it alone.
class Pulse {
 public:
  enum class Motion { kPulse, kPulseAndSway };

  explicit Pulse(Scope& scope);
  Pulse(const Pulse&) = delete;
  Pulse& operator=(const Pulse&) = delete;

  void Add(Handle<Node> node, Motion motion = Motion::kPulseAndSway);

 private:
  struct Entry {
    Handle<Node> node;
    Motion motion;
    Vec2 last_scale;
  };

  void Update(double now_ms);

  std::vector<Entry> entries_;
};

}  // namespace quillomar
