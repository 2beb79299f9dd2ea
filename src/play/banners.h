#pragma once

#include <functional>

#include "core/achievements.h"
#include "core/device_profiles.h"
#include "core/letter_code.h"
#include "platform/display/node.h"
#include "platform/loop/scope.h"

namespace quillomar {

// The large words in the middle of the screen: the count-in, the end of the level or the game,
// and the ring that announces an achievement.
class Banners {
 public:
  Banners(Scope& scope, Group& layer, const Screen& screen, Language language);

  void Layout();

  // `tick` is 0 to 3, for "3", "2", "1" and "GO".
  void ShowCountIn(int tick);
  void EndCountIn();

  // Each zooms its words up for three seconds.
  void ShowLevelComplete(std::function<void()> done);
  void ShowGameOver(std::function<void()> done);

  void Announce(Achievement achievement);
  // Called every running frame: turns the ring, and takes it away when its time is over.
  void TurnAchievement();
  // Until it turns again.
  void HideAchievement();

 private:
  struct Ending;

  void Zoom(const Ending& ending, std::function<void()> done);
  // No more than lets the text fit the screen.
  double Fitting(double scale) const;

  Scope& scope_;
  const Screen& screen_;
  Language language_;
  Handle<BitmapText> Txt_Achievement;
  Handle<BitmapText> Txt_CountIn;
  double BannerStartTime = 0;
};

}  // namespace quillomar
