#pragma once

#include "core/device_profiles.h"
#include "core/launch_settings.h"

namespace quillomar {

// The centres of the main menu's buttons and labels, which depend on the device and on which
// buttons it has.
struct MenuLayout {
  MenuLayout(const Screen& screen, const BuildSwitches& switches, const PlatformFlags& flags,
             bool uses_openfeint);

  Vec2 exit;
  Vec2 help;
  Vec2 statistics;
  Vec2 leaderboard;
  // The three game networks share a corner.
  Vec2 network;

  Vec2 number;
  Vec2 player;

  Vec2 sound;
  Vec2 music;
  Vec2 multiplayer;
  Vec2 play;
};

}  // namespace quillomar
