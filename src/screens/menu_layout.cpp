#include "screens/menu_layout.h"

namespace quillomar {

MenuLayout::MenuLayout(const Screen& screen, const BuildSwitches& switches,
                       const PlatformFlags& flags, bool uses_openfeint) {
  const double left = screen.btnSize / 2;
  const double top = left;
  const double right = screen.screenW - left;
  const double bottom = screen.screenH - top;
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
}

}  // namespace quillomar
