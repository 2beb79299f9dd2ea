/*
 * Spins nodes away, and builds a two-picture switch on that. In SwapTo the end of the spin out
 * starts the spin in; `tapped` is called before the first and `halfway` between them.
 */
#include "ui/spin_switch.h"

#include "platform/display/image.h"
#include "platform/display/tween.h"

namespace quillomar {
namespace {

constexpr double kTiny = 0.1;

}  // namespace

Task SpinOut(Scope& scope, Handle<Node> node, std::function<void()> done, double ms) {
  return Animate(scope, node,
                 {.ms = ms, .rotation = node->rotation + 360, .scale = kTiny, .alpha = 0},
                 [node, done = std::move(done)] {
                   // The tween ends at kTiny. Full size is restored before `done`, so that `done`
                   // may set a scale of its own.
                   node->SetScale(1);
                   done();
                 });
}

SpinSwitch::SpinSwitch(Scope& scope, Group& parent, const std::string& on_picture,
                       const std::string& off_picture, double size)
    : scope_(scope),
      on_(parent.Add<Image>(on_picture, size)),
      off_(parent.Add<Image>(off_picture, size)) {
  Hide();
  scope.Listen(on_->tapped, [this] { SwapTo(false); });
  scope.Listen(off_->tapped, [this] { SwapTo(true); });
}

void SpinSwitch::Show(bool on) {
  Hide();
  picture(on)->Show();
  picture(on)->ToFront();
}

void SpinSwitch::Hide() {
  // The spins are cancelled first, or they would go on changing the values reset below.
  spinning_out_.Cancel();
  spinning_in_.Cancel();
  for (const Handle<Image>& each : {on_, off_}) {
    each->Hide();
    each->SetScale(1);
    each->rotation = 0;
  }
}

void SpinSwitch::MoveTo(Vec2 position) { on_->position = off_->position = position; }

void SpinSwitch::SwapTo(bool on) {
  // The second tap of a double tap lands on the picture that is already going.
  if (spinning_out_.alive()) return;
  // A tap during the spin in is accepted, and the picture leaves from the size and angle it has
  // reached.
  spinning_in_.Cancel();
  if (tapped) tapped(on);
  spinning_out_ = SpinOut(scope_, picture(!on), [this, on] {
    if (halfway) halfway(on);
    // A picture that has spun in rests at 360. Without this reset its next spin in, which also
    // ends at 360, could show no turn.
    on_->rotation = off_->rotation = 0;
    picture(on)->SetScale(kTiny);
    spinning_in_ =
        Animate(scope_, picture(on), {.ms = kSpinMs, .rotation = 360, .scale = 1, .alpha = 1});
  });
}

}  // namespace quillomar
