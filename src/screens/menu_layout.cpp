#include "screens/menu_layout.h"

#include <algorithm>

#include "platform/services/adverts.h"

namespace quillomar {

MenuLayout::MenuLayout(const Screen& screen, const BuildSwitches& switches,
                       const PlatformFlags& flags, bool uses_openfeint) {
  const double left = screen.btnSize / 2;
  const double top = left + (switches.ShowAds ? platform::Adverts::kBannerHeight : 0);
  const double right = screen.screenW - left;
  const double bottom = screen.screenH - left;
  const double middle = screen.screenW / 2;
  // Of a pair of buttons, either side of the middle.
  const double spread = screen.portrait() ? screen.btnSize / 1.5 : screen.btnSize;

  exit = help = {left, top};
  statistics = {middle, top};
  leaderboard = network = {right, top};
  if (!switches.SocialSupport) {
    if (flags.isApple || !screen.portrait()) statistics.x = right;
  } else if (flags.isApple) {
    statistics.x = middle - spread;
    leaderboard.x = middle + spread;
  } else if (uses_openfeint) {
    leaderboard.x = middle + spread;
  }

  sound = {left, bottom};
  music = {switches.MultiplayerVersion ? middle - spread : middle, bottom};
  multiplayer = {middle + spread, bottom};
  play = {right, bottom};

  // A television may cut off the edges of the picture.
  if (flags.isOUYA) {
    const double overscan = screen.btnSize / 3;
    for (Vec2* place : {&statistics, &help}) place->y += overscan;
    for (Vec2* place : {&sound, &music, &play}) place->y -= overscan;
  }

  // The labels give way only to buttons that have been moved in.
  const double clearance = 0.75 * screen.btnSize;
  number = {middle, std::max(0.25 * screen.screenH, statistics.y + clearance)};
  player = {middle, std::min(0.75 * screen.screenH, music.y - clearance)};
}

}  // namespace quillomar
