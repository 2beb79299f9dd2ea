#pragma once

#include "drive/driver.h"
#include "play/play_views.h"

namespace quillomar {

// The game screen at its busiest: the net stays up, and is dealt into as fast as there is room.
class FullNet : public platform::Scene {
 public:
  // Changes to the scene, and returns once the net is full.
  static void Fill(Driver& game, bool explosions) {
    Shared& shared = game.application().shared();
    game.engine().scenes.Register("full net", [&shared, explosions] {
      return std::make_unique<FullNet>(shared, explosions);
    });
    game.GoTo("full net");
    game.Wait(40000);
  }

  FullNet(Shared& shared, bool explosions)
      : Scene(shared.engine.stage),
        level_(shared.game),
        dealer_(shared.RandomNumbers, 1, Language::kEnglish),
        views_(scope(), view(), shared, level_, dealer_) {
    views_.field.walls().Raise();
    views_.overlay.ShowPauseButton();
    scope().EachFrame([this, &shared] {
      views_.marquee.Show(shared.music.CurrentGameMessage);
      views_.backdrop.Update(true, shared.engine.random);
      views_.field.walls().Recolor(shared.engine.random);
    });
    scope().Every(200, [this] {
      if (views_.field.size() <= FallingField::MaxObjects) views_.field.DealNextObject(true);
    });
    // The next goes off as the last one's smoke clears.
    if (explosions) scope().Every(2000, [this] { views_.effects.Explosion({320, 480}); });
  }

 private:
  Level level_;
  Dealer dealer_;
  PlayViews views_;
};

}  // namespace quillomar
