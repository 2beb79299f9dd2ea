#pragma once

#include <functional>

#include "core/platform_names.h"
#include "platform/display/node.h"
#include "platform/loop/scope.h"

namespace quillomar {

inline constexpr double kSpinMs = 300;

// A full turn while the node shrinks and fades away. It ends hidden and at full size again.
Task SpinOut(Scope& scope, Handle<Node> node, std::function<void()> done, double ms = kSpinMs);

// The on and the off picture of a switch, stacked in one place. A tap on the one that is shown
// spins it out and the other in. It starts hidden.
class SpinSwitch {
 public:
  // Receives the state that the tap asks for.
  using Listener = std::function<void(bool on)>;

  SpinSwitch(Scope& scope, Group& parent, const std::string& on_picture,
             const std::string& off_picture, double size);
  SpinSwitch(const SpinSwitch&) = delete;
  SpinSwitch& operator=(const SpinSwitch&) = delete;

  // At the tap, and when the tapped picture has gone.
  Listener tapped;
  Listener halfway;

  // Both end a spin that is under way. The picture shown comes to the front.
  void Show(bool on);
  void Hide();
  void MoveTo(Vec2 position);

  const Handle<Image>& picture(bool on) const { return on ? on_ : off_; }

 private:
  void SwapTo(bool on);

  Scope& scope_;
  Handle<Image> on_;
  Handle<Image> off_;
  Task spinning_out_;
  Task spinning_in_;
};

}  // namespace quillomar
