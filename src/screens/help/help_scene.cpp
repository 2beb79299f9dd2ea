/*
 * Adds the credits button, halfway up the left edge, to the shared help book, then lays the frame
 * out to place it.
 */
#include "screens/help/help_scene.h"

namespace quillomar {

HelpScene::HelpScene(Shared& shared) : Scene(shared.engine.stage), book_(*this, shared) {
  book_.frame().AddButton(
      "btncredits.png",
      [](const Screen& screen) {
        return Vec2{BottomLeft(screen).x, screen.centre().y};
      },
      [&shared] { shared.engine.scenes.GoTo("credit", Effect::kZoomOutIn); },
      Pulse::Motion::kPulse);
  book_.frame().LayOut();
}

}  // namespace quillomar
