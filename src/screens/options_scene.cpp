/*
 * Shows one play button that leads to the main menu, and places it anew whenever the device turns.
 */
#include "screens/options_scene.h"

#include "platform/display/image.h"
#include "ui/device_events.h"

namespace quillomar {
namespace {

constexpr Vec2 kButtonSize{118, 44};

}  // namespace

OptionsScene::OptionsScene(Shared& shared) : Scene(shared.engine.stage) {
  const auto button = view().Add<Image>("play.png", kButtonSize);
  const auto lay_out = [button, &screen = shared.screen] {
    // Half a button in from the screen's far edges: 480 by 320 gives (421, 298).
    button->position = screen.size() - kButtonSize / 2;
  };
  lay_out();
  OnTurn(scope(), shared.engine.input, lay_out);
  scope().Listen(button->tapped,
                 [&scenes = shared.engine.scenes] { scenes.GoTo("mainmenu", Effect::kFlip); });
}

}  // namespace quillomar
