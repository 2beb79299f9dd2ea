#pragma once

#include "core/shared.h"
#include "ui/screen_frame.h"

namespace quillomar {

// The game's name and version, a thank-you text that rolls by without end, and the tip buttons.
class CreditsScene : public platform::Scene {
 public:
  explicit CreditsScene(Shared& shared);

  void Enter() override;
  void Exit() override;

 private:
  void AddTipButtons();
  void LayOut();

  Shared& shared_;
  ScreenFrame frame_;
  Handle<Rectangle> spacer_;
  Handle<BitmapText> thanks_;
};

}  // namespace quillomar
